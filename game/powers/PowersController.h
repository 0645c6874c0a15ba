#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class FieldLoader;
class Object;
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

class Power;
class PowerLoader;
class PowersDB;

// The level-up choice. When the level system opens a choice it pauses play, shows the panel and
// makes up to three cards: drawn at random from the catalogue (at the first level-up only powers
// that deal damage) or the fixed list in order. The chosen card ends the choice: play resumes, the
// panel fades out and the cards go.
class PowersController : public engine::Component {
public:
    // Cards are made under it; its layout places them.
    engine::Ref<engine::SceneObject> choicesParent;
    engine::Ref<PowerLoader> powerLoaderTemplate;
    engine::Ref<engine::CanvasGroup> powersCanvasGroup;
    bool isRandomChoices = false;
    // The fixed offer list; evolved powers leave it. Must not be empty for any offer, in both modes.
    std::vector<engine::Ref<Power>> powers;
    engine::Ref<PowersDB> powersDB;

    // Seconds of real time the panel takes to fade in or out: the game is paused meanwhile.
    // The cards grow from this share of their size as the panel comes up.
    static constexpr float kCardStartScale = 0.85f;
    static constexpr float kCardGrowSeconds = 0.25f;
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
    void MakeCard(Power& candidate);
    void FadePanel(bool show);
    void TraceOffer(std::size_t firstCard) const;
    std::vector<engine::SceneObject*> Cards() const;
};

} // namespace game
