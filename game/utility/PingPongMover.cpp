#include "game/utility/PingPongMover.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/AnimationCurveCodec.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

namespace {
// 0 to 1 and back over two units.
float PingPong(float t) {
    const float phase = std::fmod(std::abs(t), 2.0f);
    return phase <= 1.0f ? phase : 2.0f - phase;
}
} // namespace

// The start is kept in the parent's space: a gem that bobs on its own object keeps bobbing over it
// when that object moves (flying to the player). Without a parent that is the world position.
void PingPongMover::Awake() {
    _startPosition = transform().localPosition();
    _lastPosition = _startPosition;
    if (randomReverse) {
        isReverse = engine::Random::Value() > 0.5f;
    }
}

void PingPongMover::Update() {
    const float p = PingPong(static_cast<float>(engine::Time::time()) * speed);
    const float lift = easeCurve.Evaluate(p) * magnitude;
    const float y = isReverse ? _startPosition.y - lift : _startPosition.y + lift;
    _lastPosition = engine::Vec3(_startPosition.x, y, _startPosition.z);
    transform().setLocalPosition(_lastPosition);
}

void PingPongMover::Describe(engine::TypeBuilder& t) {
    t.Field("speed", &PingPongMover::speed).Unit("rate of game time");
    t.Field("magnitude", &PingPongMover::magnitude).Unit("wu");
    t.Field("isReverse", &PingPongMover::isReverse);
    t.Field("randomReverse", &PingPongMover::randomReverse);
    t.Field("easeCurve", &PingPongMover::easeCurve);
}

} // namespace game
