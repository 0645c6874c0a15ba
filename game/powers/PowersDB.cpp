/*
 * Exposes the catalogue's list of powers to the content loader and has it checked by the same rule
 * as the controller's own offer list, with faults reported under "powers".
 */
#include "game/powers/PowersDB.h"

#include <string>

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"

namespace game {

void PowersDB::Describe(engine::TypeBuilder& t) {
    t.Field("powers", &PowersDB::powers);
    t.Validate(&PowersDB::Validate);
}

void PowersDB::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& db = static_cast<const PowersDB&>(self);
    engine::FieldPath field(loader, "powers");
    PowerCatalogue::ValidateList(db.powers, loader);
}

} // namespace game
