#include "game/powers/PowerChecks.h"

#include <string>

#include "engine/registry/FieldLoader.h"

namespace game {

void PowerChecks::Table(const char* field, const std::vector<float>& table, int improvementsCount) {
    if (static_cast<int>(table.size()) < improvementsCount) {
        engine::FieldPath path(_loader, field);
        _loader.Fail("holds " + std::to_string(table.size()) + " entries but improvementsCount is " +
                     std::to_string(improvementsCount) + ": one entry per improvement is needed");
    }
}

void PowerChecks::Assigned(const char* field, bool assigned) {
    if (!assigned) {
        engine::FieldPath path(_loader, field);
        _loader.Fail("must be assigned");
    }
}

} // namespace game
