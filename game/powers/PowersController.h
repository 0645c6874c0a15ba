#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldHook.h"

namespace engine {
class CanvasGroup;
class FieldLoader;
class Object;
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

class Power;
class PowersDB;

// The level-up choice. When the level system opens a choice it pauses play, shows the panel and
// offers up to three powers: drawn at random from the catalogue (at the first level-up only powers
// that deal damage) or the fixed list in order. The chosen card ends the choice: play resumes and
// the panel fades out. The cards are the choice panel's, made and removed as these hooks say.
class PowersController : public engine::Component {
public:
    inline static engine::WorldHook<> OnOfferBegun;
    inline static engine::WorldHook<Power&> OnPowerOffered;
    inline static engine::WorldHook<> OnOfferMade;
    inline static engine::WorldHook<> OnChoiceEnded;

    engine::Ref<engine::CanvasGroup> powersCanvasGroup;
    bool isRandomChoices = false;
    // The fixed offer list; evolved powers leave it. Must not be empty for any offer, in both modes.
    std::vector<engine::Ref<Power>> powers;
    engine::Ref<PowersDB> powersDB;

    // Seconds of real time the panel takes to fade in or out: the game is paused meanwhile.
    static constexpr float kFadeSeconds = 1.0f;
    // Draws of one random offer.
    static constexpr int kMaxDraws = 49;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    void BeginChoosePower();
    void EndChoosePower();
    void StopAllActions();
    void ResumeActions();
    void OfferAtRandom(int limit);
    void OfferInOrder(int limit);
    void Offer(Power& candidate);
    void FadePanel(bool show);

    int _cardsOut = 0; // offered since the last choice ended
};

} // namespace game
