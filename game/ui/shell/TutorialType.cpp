/*
 * Steps through a hint's pictures in a loop, handing out each with its time in seconds, and checks
 * at load that the lists fit together.
 */
#include "game/ui/shell/TutorialType.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void TutorialType::GetSprite(std::string& sprite, float& time, std::string& _text) {
    // Steps before reading: with three pictures the index runs -1, 0, 1, 2, 0.
    index += 1;
    // The cast keeps the comparison signed. With no pictures it is 0 > -1, and the index stays 0.
    if (index > static_cast<int>(sprites.size()) - 1) {
        index = 0;
    }
    const auto at = static_cast<std::size_t>(index);
    sprite = at < sprites.size() ? sprites[at] : std::string();
    // Frames become seconds: 15 gives 0.5. A missing time gives 0 instead of reading past the end.
    time = at < times.size() ? times[at] / 30.0f : 0.0f;
    _text = text;
}

void TutorialType::Describe(engine::TypeBuilder& t) {
    t.Field("sprites", &TutorialType::sprites);
    t.Field("times", &TutorialType::times).AtLeast(0).Unit("frames at 30/s");
    t.Field("text", &TutorialType::text);
    t.Validate(&TutorialType::Validate);
}

// An empty hint, or pictures without their times, would stall or spin; refused at load.
void TutorialType::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& type = static_cast<TutorialType&>(self);
    if (type.sprites.empty()) {
        engine::FieldPath path(loader, "sprites");
        loader.Fail("a hint needs at least one picture");
    }
    // More times than pictures is accepted.
    if (type.times.size() < type.sprites.size()) {
        engine::FieldPath path(loader, "times");
        loader.Fail("every picture needs its time (" + std::to_string(type.sprites.size()) + " pictures, " +
                    std::to_string(type.times.size()) + " times)");
    }
}

} // namespace game
