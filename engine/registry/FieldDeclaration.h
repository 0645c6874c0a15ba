#pragma once

#include <cstddef>
#include <string>

#include "engine/registry/FieldNumbers.h"
#include "engine/registry/TypeInfo.h"

namespace engine {

// What TypeBuilder::Field returns: the unit and limits of the field just declared, as in
//   t.Field("radius", &SphereCollider::_radius).AtLeast(0).Unit("wu");
// Content outside the limits is refused at load, with the limit in the message.
template <class M> class FieldDeclaration {
public:
    FieldDeclaration(TypeInfo& info, std::size_t index) : _info(info), _index(index) {}

    FieldDeclaration& AtLeast(double lowest) { return Lowest(lowest, false); }
    FieldDeclaration& Above(double lowest) { return Lowest(lowest, true); }
    FieldDeclaration& AtMost(double highest) { return Highest(highest, false); }
    FieldDeclaration& Below(double highest) { return Highest(highest, true); }
    FieldDeclaration& InRange(double lowest, double highest) { return AtLeast(lowest).AtMost(highest); }
    FieldDeclaration& Unit(std::string unit) {
        limits().unit = std::move(unit);
        return *this;
    }

private:
    FieldDeclaration& Lowest(double value, bool excluded) {
        static_assert(FieldNumbers<M>::numeric, "only numeric fields declare limits");
        limits().lowest = value;
        limits().lowestExcluded = excluded;
        return *this;
    }
    FieldDeclaration& Highest(double value, bool excluded) {
        static_assert(FieldNumbers<M>::numeric, "only numeric fields declare limits");
        limits().highest = value;
        limits().highestExcluded = excluded;
        return *this;
    }
    FieldLimits& limits() { return _info.fields[_index].limits; }

    TypeInfo& _info;
    std::size_t _index;
};

} // namespace engine
