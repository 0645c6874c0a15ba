#include "game/core/UtilClass.h"

#include <bit>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerOverInterface.h"

namespace game {

namespace {
constexpr std::uint32_t kExponentBits = 0x7F800000u;
constexpr std::uint32_t kFractionBits = 0x007FFFFFu;

bool AnyComponent(const engine::Quat& q, bool (*test)(std::uint32_t bits)) {
    for (const float c : {q.x, q.y, q.z, q.w}) {
        if (test(std::bit_cast<std::uint32_t>(c))) {
            return true;
        }
    }
    return false;
}
} // namespace

engine::Camera* UtilClass::MainCamera() {
    if (!_mainCamera) {
        _mainCamera = engine::Camera::main();
    }
    return _mainCamera.get();
}

engine::Vec2 UtilClass::GetPointerPos() {
    if (engine::Input::touchCount() == 0) {
        return engine::Vec2(0.0f);
    }
    return engine::Input::GetTouch(0).position;
}

bool UtilClass::IsPointerDown() {
    return engine::Input::touchCount() > 0;
}

bool UtilClass::PointerDown() {
    if (engine::Input::touchCount() == 0) {
        return false;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    _initialPointerPos = engine::Vec3(touch.position, 0.0f);
    if (touch.phase != engine::TouchPhase::Began) {
        return false;
    }
    pointerIsDown = true;
    return true;
}

bool UtilClass::PointerUp() {
    if (engine::Input::touchCount() == 0 || engine::Input::GetTouch(0).phase != engine::TouchPhase::Ended) {
        return false;
    }
    pointerIsDown = false;
    return true;
}

bool UtilClass::IsPointerOverUI() {
    engine::World* world = engine::World::Current();
    if (world == nullptr || engine::Input::touchCount() == 0) {
        return false;
    }
    return world->GetService<engine::PointerOverInterface>().IsPointerOverInterface(
        engine::Input::GetTouch(0).fingerId);
}

bool UtilClass::IsNaN(const engine::Quat& q) {
    return AnyComponent(q, [](std::uint32_t bits) {
        return (bits & kExponentBits) == kExponentBits && (bits & kFractionBits) != 0;
    });
}

bool UtilClass::IsInfinity(const engine::Quat& q) {
    return AnyComponent(q, [](std::uint32_t bits) {
        return (bits & kExponentBits) == kExponentBits && (bits & kFractionBits) == 0;
    });
}

} // namespace game
