/*
 * Tests values of power templates and reports each failure to the loader under the field's name.
 * The checks keep nothing between calls, so their order affects only the order of the reports.
 */
#include "game/powers/PowerChecks.h"

#include <cmath>
#include <string>

#include "engine/registry/FieldLoader.h"

namespace game {

namespace {
std::string Number(float value) {
    // to_string gives six decimals: 2 starts as "2.000000", shrinks to "2." and then loses the
    // point.
    std::string text = std::to_string(value);
    // 0.500000 reads better as 0.5.
    while (text.size() > 1 && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}
} // namespace

void PowerChecks::Fail(const char* field, const std::string& reason) {
    engine::FieldPath path(_loader, field);
    _loader.Fail(reason);
}

void PowerChecks::AtLeast(const char* field, float value, float minimum) {
    // NaN compares false with everything, so without isfinite it would pass the minimum.
    if (!std::isfinite(value) || value < minimum) {
        Fail(field, "must be at least " + Number(minimum) + ", found " + Number(value));
    }
}

void PowerChecks::AtLeast(const char* field, int value, int minimum) {
    if (value < minimum) {
        Fail(field, "must be at least " + std::to_string(minimum) + ", found " + std::to_string(value));
    }
}

void PowerChecks::Table(const char* field, const std::vector<float>& table, int improvementsCount) {
    if (static_cast<int>(table.size()) < improvementsCount) {
        Fail(field, "holds " + std::to_string(table.size()) + " entries but improvementsCount is " +
                        std::to_string(improvementsCount) + ": one entry per improvement is needed");
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!std::isfinite(table[i]) || table[i] < 0.0f) {
            // Fail adds the index below this path, so a bad third entry is reported under the
            // field and then "2".
            engine::FieldPath path(_loader, field);
            Fail(std::to_string(i).c_str(), "must be at least 0, found " + Number(table[i]));
        }
    }
}

void PowerChecks::Assigned(const char* field, bool assigned) {
    if (!assigned) {
        Fail(field, "must be assigned");
    }
}

} // namespace game
