/*
 * Picks a random clip from a set, and fails the load of a set that has none.
 */
#include "game/ui/shell/SoundSet.h"

#include "engine/core/Random.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

const engine::AudioClip* SoundSet::GetSound() const {
    if (soundsElements.empty()) {
        return nullptr;
    }
    // The result indexes the vector directly, so this relies on Range leaving out its upper bound:
    // three clips give 0, 1 or 2. The empty case has to return before this, as it has no valid
    // index.
    const int index = engine::Random::Range(0, static_cast<int>(soundsElements.size()));
    return soundsElements[static_cast<std::size_t>(index)].get();
}

void SoundSet::Describe(engine::TypeBuilder& t) {
    t.Field("tag", &SoundSet::tag);
    t.Field("soundsElements", &SoundSet::soundsElements);
    t.Field("isOnePlayShoot", &SoundSet::isOnePlayShoot);
    t.Field("volume", &SoundSet::volume).InRange(0, 1);
    t.Validate(&SoundSet::Validate);
}

void SoundSet::Validate(engine::Object& self, engine::FieldLoader& loader) {
    if (static_cast<SoundSet&>(self).soundsElements.empty()) {
        engine::FieldPath path(loader, "soundsElements");
        loader.Fail("a sound set needs at least one clip");
    }
}

} // namespace game
