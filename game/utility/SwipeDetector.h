#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class TypeBuilder;
}

// The game's own lighter swipe detector, apart from the input module's: it reports a unit step
// per swipe, and while a finger drags it can report several.
namespace game::utility {

class SwipeDetector : public engine::Component {
public:
    // Wait for the finger to lift before deciding; otherwise a drag reports as it goes.
    bool detectSwipeAfterRelease = false;
    float SWIPE_THRESHOLD = 20.0f;
    // Raised with (0, 1), (0, -1), (1, 0) or (-1, 0).
    engine::Ref<engine::EventChannel<engine::Vec2>> onSwipe;

    void Update() override;

    engine::Vec2 fingerDownPos{0.0f};
    engine::Vec2 fingerUpPos{0.0f};

    static void Describe(engine::TypeBuilder& t);

private:
    void DetectSwipe();
    void Raise(const engine::Vec2& direction);
};

} // namespace game::utility
