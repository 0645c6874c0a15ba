/*
 * Builds each tween from a start function that reads the current value and an apply function that
 * writes it, and hands both to the Tweens service of the target's world. Component tweens use the
 * component as target and its scene object as holder, while transform tweens use the scene object
 * alone. Start values wider than one float sit in a shared_ptr, because the two functions are
 * separate closures that must see the same memory. The closures hold plain references to what they
 * write, so they rely on Tweens ending a tween once its target is gone.
 */
#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/tween/ShakeCurve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::tween {

namespace {
Tweens& TweensOf(const Component& component) {
    return Tweens::Of(component.gameObject().world());
}

// A component's tween: it ends with the component or with its object.
template <class C>
TweenHandle OnComponent(C& target, std::function<float()> get, std::function<void(float)> set, float end,
                        float duration) {
    return TweensOf(target).To(target, &target.gameObject(), std::move(get), std::move(set), end, duration);
}

// A transform's tween belongs to its scene object.
TweenHandle OnTransform(Transform& transform, float duration, Tweens::StartFn start, Tweens::ApplyFn apply) {
    // The scene object is the target, so Kill must be given that object to stop a transform tween.
    SceneObject& object = transform.gameObject();
    return Tweens::Of(object.world()).Play(object, nullptr, duration, std::move(start), std::move(apply));
}

// Does not clamp t, so an overshooting ease carries through: from 0 to 10, t = 1.1 gives 11.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
} // namespace

TweenHandle Fade(Image& image, float alpha, float duration) {
    return OnComponent(
        image, [&image] { return image.color.a; }, [&image](float a) { image.color.a = a; }, alpha, duration);
}

TweenHandle Fade(Text& text, float alpha, float duration) {
    return OnComponent(
        text, [&text] { return text.color.a; }, [&text](float a) { text.color.a = a; }, alpha, duration);
}

TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
    return OnComponent(
        group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration);
}

TweenHandle Fill(Image& image, float amount, float duration) {
    return OnComponent(
        image, [&image] { return image.fillAmount; }, [&image](float f) { image.fillAmount = f; }, amount,
        duration);
}

TweenHandle Recolor(Image& image, const Color& color, float duration) {
    auto from = std::make_shared<Color>();
    return TweensOf(image).Play(
        image, &image.gameObject(), duration, [&image, from] { *from = image.color; },
        [&image, from, color](float t) {
            // Writes all four channels every step, so it also overwrites the alpha set by a Fade
            // of this image made earlier.
            image.color = Color{from->r + (color.r - from->r) * t, from->g + (color.g - from->g) * t,
                                from->b + (color.b - from->b) * t, from->a + (color.a - from->a) * t};
        });
}

TweenHandle MaterialFloat(World& world, Material& material, const std::string& property, float value,
                          float duration) {
    // The property name is captured by value, since the caller's string may be gone before the
    // tween ends.
    return Tweens::Of(world).To(
        material, nullptr, [&material, property] { return material.GetFloat(property); },
        [&material, property](float v) { material.SetFloat(property, v); }, value, duration);
}

TweenHandle Move(Transform& transform, const Vec3& to, float duration) {
    auto from = std::make_shared<Vec3>();
    return OnTransform(
        transform, duration, [&transform, from] { *from = transform.position(); },
        [&transform, from, to](float t) { transform.setPosition(Lerp(*from, to, t)); });
}

TweenHandle MovePath(Transform& transform, std::vector<Vec3> points, float duration, PathType type,
                     int resolution) {
    auto path = std::make_shared<TweenPath>(std::move(points), type, resolution);
    // At returns the origin for a path without points, which would throw the object there. Such a
    // tween runs its time without writing anything.
    if (path->points().empty()) {
        return OnTransform(transform, duration, {}, {});
    }
    // Needs no start function, as fraction 0 is the first point. At clamps, so an overshooting
    // ease stops at the path's ends.
    return OnTransform(transform, duration, {},
                       [&transform, path](float t) { transform.setPosition(path->At(t)); });
}

TweenHandle Scale(Transform& transform, const Vec3& to, float duration) {
    auto from = std::make_shared<Vec3>();
    return OnTransform(
        transform, duration, [&transform, from] { *from = transform.localScale(); },
        [&transform, from, to](float t) { transform.setLocalScale(Lerp(*from, to, t)); });
}

TweenHandle ShakePosition(Transform& transform, float duration, const ShakeSettings& settings) {
    // Both members are filled when the tween starts; curve is null until then, so the start
    // function has to run before the first apply.
    struct Shake {
        Vec3 home{0.0f};
        std::unique_ptr<ShakeCurve> curve;
    };
    auto shake = std::make_shared<Shake>();
    Tweens& tweens = Tweens::Of(transform.gameObject().world());
    // Each shake its own jitter, the same for the same run wherever it is played: counted within the
    // world, never from an object's id, which depends on what the thread made before.
    const std::uint64_t seed = 0x5EED0000ull + tweens.started();
    TweenHandle handle = OnTransform(
        transform, duration,
        [&transform, shake, settings, duration, seed] {
            shake->home = transform.localPosition();
            shake->curve = std::make_unique<ShakeCurve>(settings, duration, seed);
        },
        [&transform, shake](float t) { transform.setLocalPosition(shake->home + shake->curve->At(t)); });
    // The curve is already laid out over the duration, and the default ease would make its jumps
    // unevenly spaced in time.
    handle.SetEase(Ease::Linear);
    return handle;
}

int Kill(Object& object, bool complete) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        return TweensOf(*component).Kill(object, complete);
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        return Tweens::Of(sceneObject->world()).Kill(object, complete);
    }
    // Other objects, such as a material, name no world of their own, so only the current world's
    // tweens are searched. Without a current world the count is 0.
    World* world = World::Current();
    return world != nullptr ? Tweens::Of(*world).Kill(object, complete) : 0;
}

} // namespace engine::tween
