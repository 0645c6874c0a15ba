#pragma once

#include <climits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class TypeBuilder;
} // namespace engine

namespace game {

class PlayerController;

// The fixed bar at the top: the player's level, XP against the requirement, and an XP fill that
// glides to each new value. It outlives the levels: each attempt's player starts it again from
// empty, and a new level or requirement is shown at once even when the XP stays the same (the start
// grant leaves it at 0).
class LevelBarUI : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> currentXpText;
    engine::Ref<engine::Image> xpFillImage;
    int lastXp = 0;
    float speed = 1.0f;
    float elapsed = 0.0f;
    float time = 1.0f;

    void Update() override;
    void UpdateXpBar();

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Ref<PlayerController> _shownPlayer;
    int _shownLevel = INT_MIN;
    int _shownNeeded = INT_MIN;
};

} // namespace game
