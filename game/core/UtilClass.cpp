/*
 * Small stateless helpers beside a little cached state: reading the first touch and the main
 * camera, testing quaternions for broken components, and building text objects in the world. Every
 * text function ends up in the longer CreateWorldText, which gives null when there is no current
 * world, and its callers pass that null on. Texts that move or refresh are driven by a
 * FunctionUpdater callback, which returns true once it is finished. The callback holds its text by
 * Ref, because the object may be destroyed before the callback ends.
 */
#include "game/core/UtilClass.h"

#include <bit>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerOverInterface.h"
#include "game/core/FunctionUpdater.h"

namespace game {

namespace {
// In a 32-bit IEEE float, an exponent of all ones marks a special value: infinity when the
// fraction is zero, NaN otherwise. The sign bit is in neither mask, so 0x7F800000 and 0xFF800000
// both count as infinity, while 0x7FC00000 is a NaN.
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
    // A lookup that finds no camera leaves the cache empty, so the next call tries again.
    if (!_mainCamera) {
        _mainCamera = engine::Camera::main();
    }
    return _mainCamera.get();
}

engine::Vec2 UtilClass::GetPointerPos() {
    // A touch at the screen's origin gives the same (0, 0), so a caller that must tell the two
    // apart has to ask IsPointerDown as well.
    if (engine::Input::touchCount() == 0) {
        return engine::Vec2(0.0f);
    }
    return engine::Input::GetTouch(0).position;
}

bool UtilClass::IsPointerDown() {
    // Still true on the frame of the release, since PointerUp needs a reported touch to see the
    // Ended phase.
    return engine::Input::touchCount() > 0;
}

bool UtilClass::PointerDown() {
    if (engine::Input::touchCount() == 0) {
        return false;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Stored ahead of the phase test, so InitialPointerPos changes even on calls that return
    // false.
    _initialPointerPos = engine::Vec3(touch.position, 0.0f);
    if (touch.phase != engine::TouchPhase::Began) {
        return false;
    }
    pointerIsDown = true;
    return true;
}

bool UtilClass::PointerUp() {
    // The count is tested first, so touch 0 is read only when there is one.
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
    // The interface is asked by the finger's id, not by the touch's index 0.
    return world->GetService<engine::PointerOverInterface>().IsPointerOverInterface(
        engine::Input::GetTouch(0).fingerId);
}

bool UtilClass::IsNaN(const engine::Quat& q) {
    // One bad component is enough to condemn the whole quaternion.
    return AnyComponent(q, [](std::uint32_t bits) {
        return (bits & kExponentBits) == kExponentBits && (bits & kFractionBits) != 0;
    });
}

bool UtilClass::IsInfinity(const engine::Quat& q) {
    return AnyComponent(q, [](std::uint32_t bits) {
        return (bits & kExponentBits) == kExponentBits && (bits & kFractionBits) == 0;
    });
}

engine::TextMesh* UtilClass::CreateWorldText(const std::string& text, engine::Transform* parent,
                                             engine::Vec3 localPosition, int fontSize,
                                             std::optional<engine::Color> color,
                                             engine::TextAlignment textAlignment, int sortingOrder) {
    return CreateWorldText(parent, text, localPosition, fontSize, color.value_or(engine::Color{1, 1, 1, 1}),
                           textAlignment, sortingOrder);
}

engine::TextMesh* UtilClass::CreateWorldText(engine::Transform* parent, const std::string& text,
                                             engine::Vec3 localPosition, int fontSize, engine::Color color,
                                             engine::TextAlignment textAlignment, int sortingOrder) {
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    engine::SceneObject* object = world->CreateObject("World_Text");
    auto* textMesh = object->AddComponent<engine::TextMesh>();
    // The parent is set before the position, so that localPosition is applied in the parent's
    // space.
    object->transform().SetParent(parent, false);
    object->transform().setLocalPosition(localPosition);
    textMesh->alignment = textAlignment;
    textMesh->text = text;
    textMesh->fontSize = static_cast<float>(fontSize);
    textMesh->color = color;
    textMesh->sortingOrder = sortingOrder;
    // Comes after the fields above, so the mesh is built from the final text, size and colour and
    // is ready when the caller gets it.
    textMesh->ForceMeshUpdate();
    return textMesh;
}

std::shared_ptr<FunctionUpdater> UtilClass::CreateWorldTextUpdater(std::function<std::string()> GetTextFunc,
                                                                   engine::Vec3 localPosition,
                                                                   engine::Transform* parent) {
    // GetTextFunc runs once here for the first text and is moved into the callback only
    // afterwards. It must not be empty, as calling an empty std::function throws.
    engine::TextMesh* textMesh = CreateWorldText(GetTextFunc(), parent, localPosition);
    if (textMesh == nullptr) {
        return nullptr;
    }
    return FunctionUpdater::Create(
        [target = engine::Ref<engine::TextMesh>(textMesh), GetTextFunc = std::move(GetTextFunc)] {
            // Destroyed by someone else: nothing left to refresh.
            if (engine::TextMesh* t = target.get()) {
                t->text = GetTextFunc();
            }
            // False keeps the updater running, even after the text is gone.
            return false;
        },
        "WorldTextUpdater", true, false);
}

engine::TextMesh* UtilClass::CreateWorldTextPopup(engine::Transform* parent, const std::string& text,
                                                  engine::Vec3 localPosition, int fontSize,
                                                  engine::Color color, engine::Vec3 finalPopupPosition,
                                                  float popupTime) {
    const engine::TextAlignment popupAlignment{engine::HorizontalTextAlignment::Center,
                                               engine::VerticalTextAlignment::Geometry};
    engine::TextMesh* textMesh =
        CreateWorldText(parent, text, localPosition, fontSize, color, popupAlignment, sortingOrderDefault);
    if (textMesh == nullptr) {
        return nullptr;
    }
    if (engine::Trace::Enabled()) {
        const engine::Vec3 p = textMesh->transform().position();
        engine::Trace::Emit("popup", {{"text", text}, {"position", nlohmann::json::array({p.x, p.y, p.z})}});
    }
    // A zero or negative time moves nothing and ends at the first frame.
    const engine::Vec3 moveAmount =
        popupTime > 0.0f ? (finalPopupPosition - localPosition) / popupTime : engine::Vec3(0.0f);
    // The speed is the whole path divided by the time: a rise of 20 units in 1 s gives 20 units
    // per second, so a frame of 0.02 s moves the text 0.4 units and leaves 0.98 s. While scaled
    // time stands still, dt is 0 and the popup waits where it is.
    FunctionUpdater::Create(
        [target = engine::Ref<engine::TextMesh>(textMesh), moveAmount, remaining = popupTime]() mutable {
            // A text destroyed early ends the callback too, since there is nothing left to move or
            // destroy.
            engine::TextMesh* t = target.get();
            if (t == nullptr) {
                return true;
            }
            const float dt = engine::Time::deltaTime();
            // The step is added to the world position: on a scaled parent the text still rises
            // the authored distance in world units, not that distance times the scale.
            engine::Transform& transform = t->transform();
            transform.setPosition(transform.position() + moveAmount * dt);
            remaining -= dt;
            if (remaining <= 0.0f) {
                // Destroyed through the text's own world, not through whichever world is current
                // when the callback runs.
                t->gameObject().world().Destroy(&t->gameObject());
                return true;
            }
            return false;
        },
        "WorldTextPopup", true, false);
    return textMesh;
}

engine::TextMesh* UtilClass::CreateWorldTextPopup(const std::string& text, engine::Vec3 localPosition) {
    return CreateWorldTextPopup(nullptr, text, localPosition, 40, engine::Color{1, 1, 1, 1},
                                localPosition + engine::Vec3(0.0f, 20.0f, 0.0f), 1.0f);
}

} // namespace game
