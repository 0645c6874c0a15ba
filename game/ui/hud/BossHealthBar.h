#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
class TypeBuilder;
} // namespace engine

namespace game {

class EnemyBase;

// The health bar of the level's elite enemy across the top of the screen, with its title; shown
// while such an enemy is registered with the level and alive, hidden otherwise.
class BossHealthBar : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> label;

    void Start() override;
    void Update() override;

    // The first live elite among the level's registered enemies, or none.
    static EnemyBase* LiveElite();

    static void Describe(engine::TypeBuilder& t);

private:
    void SetShown(bool shown, const EnemyBase* boss);

    bool _shown = false;
};

} // namespace game
