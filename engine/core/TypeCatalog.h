#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class CloneMap;
class Component;
class Object;

// What copying a tree needs to know about types, which only the type registry (a layer above the
// core) knows: an empty component of an original's registered type and the copy of its authored
// fields. The registry installs itself as the catalog when it is first used.
class TypeCatalog {
public:
    virtual ~TypeCatalog() = default;

    // A new component of the original's concrete type, with the per-frame callbacks that type
    // overrides; null when the type is not registered.
    virtual std::unique_ptr<Component> NewComponentLike(const Component& original,
                                                        std::uint8_t& callbacks) const = 0;
    // Copies every authored field of the original's type; references through `map`.
    virtual void CopyFields(const Object& original, Object& copy, const CloneMap& map) const = 0;

    // Null until a catalog is installed.
    static const TypeCatalog* Installed();

protected:
    static void Install(const TypeCatalog& catalog);
};

} // namespace engine
