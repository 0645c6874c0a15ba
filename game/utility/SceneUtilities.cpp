/*
 * Static helpers for transforms, hierarchies, vectors, rectangles, random picks, layers,
 * colliders, cameras, stored flags and components. They keep no state between calls: results come
 * back by value or are written to the object passed in, and the transform setters return that same
 * transform so calls can be chained. Optional arguments mean "leave this component as it is" and
 * mostly go through Replace. Random helpers draw from the engine's shared source, so each call
 * moves that sequence on.
 */
#include "game/utility/SceneUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kRadToDeg = 57.29578f;
constexpr float kTwoPi = 6.2831855f;
constexpr std::string_view kClone = "(Clone)";

// An unset option keeps the old component: (1, 2, 3) with only y given as 5 becomes (1, 5, 3).
Vec3 Replace(Vec3 v, SceneUtilities::Opt x, SceneUtilities::Opt y, SceneUtilities::Opt z) {
    return Vec3(x.value_or(v.x), y.value_or(v.y), z.value_or(v.z));
}

// The collider's shape placed in the world: a box turns with its object, a ball and a capsule
// widen by the object's scale as the physics world builds them.
engine::Bounds WorldBounds(const engine::Collider& collider) {
    const engine::Transform& t = collider.transform();
    const auto shape = collider.shape();
    const Vec3 at = t.TransformPoint(shape ? shape->center : Vec3(0.0f));
    engine::Bounds box{at, at};
    // Without a shape the result is a box of no size at the object's origin.
    if (!shape) {
        return box;
    }
    // A mirrored object has a negative scale, which would turn radii and heights negative.
    const Vec3 s = glm::abs(t.lossyScale());
    using Kind = engine::ColliderShape::Kind;
    if (shape->kind == Kind::Sphere) {
        // A ball stays round, so the largest axis decides: radius 0.5 under scale (1, 2, 3) gives
        // 1.5.
        const float r = shape->radius * std::max({s.x, s.y, s.z});
        return engine::Bounds{at - Vec3(r), at + Vec3(r)};
    }
    if (shape->kind == Kind::Box) {
        const Vec3 half = shape->size * 0.5f;
        // The three bits of corner pick the signs, so 5 means (+, -, +). All eight are needed
        // because, once turned, any of them can be the outermost on some world axis.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                            (corner & 4) ? 1.0f : -1.0f);
            box.Encapsulate(t.TransformPoint(shape->center + half * sign));
        }
        return box;
    }
    const int axis = shape->direction;
    // The two axes other than the capsule's own widen it; for axis 1 they are 2 and 0.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = shape->radius * across;
    // The height includes both round ends, so height 2 with radius 0.5 leaves a straight part of
    // 1. A capsule shorter than its own width is clamped to 0 and treated as a ball.
    const float straight = std::max(0.0f, shape->height * s[axis] - 2.0f * r);
    Vec3 along(0.0f);
    along[axis] = 1.0f;
    const Vec3 tip = t.rotation() * along * (straight * 0.5f);
    // The box first spans the two end centres, then grows by the radius on every side.
    box = engine::Bounds{at - tip, at - tip};
    box.Encapsulate(at + tip);
    return engine::Bounds{box.min - Vec3(r), box.max + Vec3(r)};
}

} // namespace

engine::Transform& SceneUtilities::CopyPositionAndRotatationFrom(engine::Transform& transform,
                                                                 const engine::Transform& source) {
    transform.setPosition(source.position());
    transform.setRotation(source.rotation());
    return transform;
}

// Local values are relative to each one's parent, so under different parents the two can end up at
// different places in the world.
engine::Transform& SceneUtilities::CopyLocalPositionAndRotatationFrom(engine::Transform& transform,
                                                                      const engine::Transform& source) {
    transform.setLocalPosition(source.localPosition());
    transform.setLocalRotation(source.localRotation());
    return transform;
}

engine::Transform& SceneUtilities::SetPosition(engine::Transform& transform, Opt x, Opt y, Opt z) {
    transform.setPosition(Replace(transform.position(), x, y, z));
    return transform;
}

engine::Transform& SceneUtilities::SetLocalPosition(engine::Transform& transform, Opt x, Opt y, Opt z) {
    transform.setLocalPosition(Replace(transform.localPosition(), x, y, z));
    return transform;
}

engine::Transform& SceneUtilities::SetLocalScale(engine::Transform& transform, Opt x, Opt y, Opt z) {
    transform.setLocalScale(Replace(transform.localScale(), x, y, z));
    return transform;
}

engine::Transform& SceneUtilities::SetLossyScale(engine::Transform& transform, Opt x, Opt y, Opt z) {
    // The wanted scale must be read before the local scale is reset. With local scale 1 the world
    // scale is that of the parents alone, and dividing by it gives the local value: 6 wanted under
    // parents of 2 sets 3.
    const Vec3 wanted = Replace(transform.lossyScale(), x, y, z);
    transform.setLocalScale(Vec3(1.0f));
    const Vec3 parents = transform.lossyScale();
    transform.setLocalScale(wanted / parents);
    return transform;
}

engine::Transform& SceneUtilities::SetEulerAngles(engine::Transform& transform, Opt x, Opt y, Opt z) {
    // The kept angles are worked out from the rotation, not remembered, so they can differ from
    // the numbers once set while meaning the same turn.
    const Vec3 angles = engine::math::ToEulerDegrees(transform.rotation());
    transform.setRotation(engine::math::FromEulerDegrees(Replace(angles, x, y, z)));
    return transform;
}

engine::Transform& SceneUtilities::SetLocalEulerAngles(engine::Transform& transform, Opt x, Opt y, Opt z) {
    const Vec3 angles = engine::math::ToEulerDegrees(transform.localRotation());
    transform.setLocalRotation(engine::math::FromEulerDegrees(Replace(angles, x, y, z)));
    return transform;
}

engine::Transform& SceneUtilities::ScaleAround(engine::Transform& target, const Vec3& pivot,
                                               const Vec3& newScale) {
    // The offset is scaled by the x ratio alone, so this suits uniform scaling, and the current x
    // scale must not be 0. The pivot is in the parent's space: going from scale 1 to 2 about 0
    // moves an object at 3 to 6.
    const float ratio = newScale.x / target.localScale().x;
    const Vec3 offset = target.localPosition() - pivot;
    target.setLocalScale(newScale);
    target.setLocalPosition(pivot + offset * ratio);
    return target;
}

engine::Transform& SceneUtilities::DestroyAllChildren(engine::Transform& transform) {
    for (engine::Transform* child : transform.children()) {
        transform.gameObject().world().Destroy(&child->gameObject());
    }
    return transform;
}

engine::Transform& SceneUtilities::DisableAllChildren(engine::Transform& transform) {
    // SetActive can run OnDisable code that reparents, so walk a copy.
    const std::vector<engine::Transform*> children = transform.children();
    for (engine::Transform* child : children) {
        child->gameObject().SetActive(false);
    }
    return transform;
}

engine::SceneObject* SceneUtilities::FindParentWithTag(const engine::SceneObject& child,
                                                       const std::string& tag) {
    // Starts at the parent, so the child's own tag is not considered; the nearest match wins and
    // null means none.
    for (engine::Transform* t = child.transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().CompareTag(tag)) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// Walks depth first, listing a child before its descendants. Inactive objects are not filtered
// out, and the given parent itself is not tested.
std::vector<engine::SceneObject*> SceneUtilities::FindObjectsWithTag(const engine::Transform& parent,
                                                                     const std::string& tag) {
    std::vector<engine::SceneObject*> found;
    for (engine::Transform* child : parent.children()) {
        if (child->gameObject().CompareTag(tag)) {
            found.push_back(&child->gameObject());
        }
        const auto below = FindObjectsWithTag(*child, tag);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

void SceneUtilities::AssignLayerToHierarchy(engine::SceneObject& object, int layer) {
    object.setLayer(layer);
    for (engine::Transform* child : object.transform().children()) {
        // An inactive child is skipped together with everything below it, whereas the object first
        // passed in is set even when inactive.
        if (child->gameObject().activeInHierarchy()) {
            AssignLayerToHierarchy(child->gameObject(), layer);
        }
    }
}

std::string SceneUtilities::GetNameWithoutClone(const engine::SceneObject& object) {
    const std::string& name = object.name();
    // Cuts at the first marker and drops whatever follows: "Gem(Clone) 2" becomes "Gem".
    const std::size_t at = name.find(kClone);
    return at == std::string::npos ? name : name.substr(0, at);
}

void SceneUtilities::StripCloneFromName(engine::SceneObject& object) {
    object.setName(GetNameWithoutClone(object));
}

std::string SceneUtilities::GetPath(const engine::SceneObject& object) {
    std::string path = object.name();
    // Climbs to the root putting each name in front, giving for example "Level/Gems/Gem".
    for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

Vec2 SceneUtilities::Change2(Vec2 v, Opt x, Opt y) {
    return Vec2(x.value_or(v.x), y.value_or(v.y));
}

Vec3 SceneUtilities::Change3(Vec3 v, Opt x, Opt y, Opt z) {
    return Replace(v, x, y, z);
}

Vec4 SceneUtilities::Change4(Vec4 v, Opt x, Opt y, Opt z, Opt w) {
    return Vec4(x.value_or(v.x), y.value_or(v.y), z.value_or(v.z), w.value_or(v.w));
}

// Positive angles turn from x toward y: (1, 0) by a quarter turn becomes about (0, 1).
Vec2 SceneUtilities::RotateRad(const Vec2& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

Vec2 SceneUtilities::RotateDeg(const Vec2& v, float angle) {
    return RotateRad(v, angle / kRadToDeg);
}

Vec2 SceneUtilities::CreateVector2AngleRad(float angle) {
    return Vec2(std::cos(angle), std::sin(angle));
}

Vec2 SceneUtilities::CreateVector2AngleDeg(float angle) {
    return CreateVector2AngleRad(angle / kRadToDeg);
}

// Measured from the x axis in the xy plane, between -pi and pi; z is ignored.
float SceneUtilities::GetAngleRad(const Vec3& v) {
    return std::atan2(v.y, v.x);
}

float SceneUtilities::GetAngleDeg(const Vec3& v) {
    return GetAngleRad(v) * kRadToDeg;
}

bool SceneUtilities::V3Equal(const Vec3& a, const Vec3& b, float tolerancy) {
    const Vec3 d = a - b;
    // The tolerance is compared with the squared distance, so 0.01 accepts points less than 0.1
    // apart. A tolerance of 0 matches nothing, not even equal vectors.
    return glm::dot(d, d) < tolerancy;
}

Vec2 SceneUtilities::XZ(const Vec3& v) {
    return Vec2(v.x, v.z);
}

engine::Quat SceneUtilities::ClampRotation(const engine::Quat& q, const Vec3& bounds) {
    // Dividing by w leaves the tangent of half an angle on each axis. A 90 degree turn about x
    // gives 1, which the loop reads back as 90; a bound of 60 then turns it into tan 30, about
    // 0.577. Bounds are in degrees and must not be negative.
    Vec3 axes(q.x / q.w, q.y / q.w, q.z / q.w);
    for (int i = 0; i < 3; ++i) {
        const float degrees = std::clamp(2.0f * kRadToDeg * std::atan(axes[i]), -bounds[i], bounds[i]);
        axes[i] = std::tan(0.5f * degrees / kRadToDeg);
    }
    const engine::Quat raw(1.0f, axes.x, axes.y, axes.z);
    const float length = glm::length(raw);
    // When w is 0, as in a half turn, a zero component divides to NaN and the length becomes NaN
    // as well. The negated comparison catches that and returns no rotation.
    if (!(length >= std::numeric_limits<float>::min())) {
        return engine::math::Identity();
    }
    return raw / length;
}

float SceneUtilities::Remap(float value, float from1, float to1, float from2, float to2) {
    // Not clamped: from 0..10 to 100..200, 5 gives 150 and 15 gives 250. The source range must not
    // be empty.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool SceneUtilities::RoughlyEqual(float a, float b, float threshold) {
    return std::abs(a - b) < threshold;
}

engine::Color SceneUtilities::Change(engine::Color color, Opt r, Opt g, Opt b, Opt a) {
    return engine::Color{r.value_or(color.r), g.value_or(color.g), b.value_or(color.b), a.value_or(color.a)};
}

engine::Color SceneUtilities::ChangeAlpha(engine::Color color, float a) {
    color.a = a;
    return color;
}

Vec2 SceneUtilities::RandomPosition(const engine::Rect& rect, float extendDistance) {
    const float x = engine::Random::Range(rect.min.x - extendDistance, rect.max.x + extendDistance);
    const float y = engine::Random::Range(rect.min.y - extendDistance, rect.max.y + extendDistance);
    return Vec2(x, y);
}

engine::Rect SceneUtilities::RandomSubRect(const engine::Rect& rect, float width, float height) {
    // The size is capped at the rectangle's own, and the centre stays half a size from each edge.
    // In a span of 0 to 10 a width of 4 puts the centre between 2 and 8; a width of 10 or more
    // leaves only 5.
    const Vec2 size(std::min(rect.size().x, width), std::min(rect.size().y, height));
    const Vec2 half = size * 0.5f;
    const float x = engine::Random::Range(rect.min.x + half.x, rect.max.x - half.x);
    const float y = engine::Random::Range(rect.min.y + half.y, rect.max.y - half.y);
    return engine::Rect::FromCenter(Vec2(x, y), half);
}

Vec2 SceneUtilities::Clamp2(const engine::Rect& rect, const Vec2& p, float extendDistance) {
    return glm::clamp(p, rect.min - extendDistance, rect.max + extendDistance);
}

Vec3 SceneUtilities::Clamp3(const engine::Rect& rect, const Vec3& p, float extendDistance) {
    // Only x and y are held to the rectangle; z passes through.
    return Vec3(Clamp2(rect, Vec2(p), extendDistance), p.z);
}

engine::Rect SceneUtilities::Extend(const engine::Rect& rect, float extendDistance) {
    return engine::Rect{rect.min - extendDistance, rect.max + extendDistance};
}

bool SceneUtilities::Contains(const engine::Rect& rect, const Vec2& p, float extendDistance) {
    // Here the distance is taken off each side and the edges are excluded: over 0 to 10 with 1, x
    // must lie strictly between 1 and 9.
    return rect.min.x + extendDistance < p.x && p.x < rect.max.x - extendDistance &&
           rect.min.y + extendDistance < p.y && p.y < rect.max.y - extendDistance;
}

std::array<Vec2, 4> SceneUtilities::GetCornerPoints(const engine::Rect& rect) {
    // Goes round the outline from the minimum corner, along x first, so neighbours in the array
    // share an edge.
    return {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
}

Vec2 SceneUtilities::RandomOnUnitCircle() {
    return CreateVector2AngleRad(engine::Random::Range(0.0f, kTwoPi));
}

float SceneUtilities::RandomSign() {
    return engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
}

bool SceneUtilities::RandomBool() {
    return engine::Random::Value() < 0.5f;
}

int SceneUtilities::RandomIndex(int count) {
    // The upper end is exclusive, so the result is a valid index from 0 to count - 1; count must
    // be above 0.
    return engine::Random::Range(0, count);
}

// Layers wrap around the 32 bits, so 33 tests bit 1 and -1 tests bit 31.
bool SceneUtilities::ContainsLayer(engine::LayerMask mask, int layer) {
    // The remainder stays non-negative so a negative layer still names one of the 32 bits.
    const int bit = ((layer % engine::LayerCount) + engine::LayerCount) % engine::LayerCount;
    return (mask & (engine::LayerMask{1} << bit)) != 0;
}

int SceneUtilities::LayerMaskToInt(engine::LayerMask mask) {
    if (mask == 0) {
        return -1; // no layer: the logarithm would be minus infinity, which no integer holds
    }
    // A mask with one layer gives its index, so 8 gives 3. With several the highest decides: 10
    // holds layers 1 and 3 and also gives 3.
    return static_cast<int>(std::log2(static_cast<float>(mask)));
}

engine::Bounds SceneUtilities::CombineColliderBounds(const std::vector<engine::Collider*>& colliders) {
    // A null first entry gives default bounds even if later ones are set; nulls after the first
    // are skipped.
    if (colliders.empty() || colliders.front() == nullptr) {
        return engine::Bounds{};
    }
    // Starting from a real collider keeps the world origin from being drawn into the result.
    engine::Bounds combined = WorldBounds(*colliders.front());
    for (const engine::Collider* collider : colliders) {
        if (collider != nullptr) {
            combined.Encapsulate(WorldBounds(*collider));
        }
    }
    return combined;
}

// Gives the centres of the two end balls for a capsule standing upright at origin; the object's
// rotation is not applied. At scale 1, height 2 and radius 0.5 put them 0.5 below and above the
// centre.
void SceneUtilities::GetCapsuleCastData(const engine::CapsuleCollider& controller, const Vec3& origin,
                                        Vec3& point1, Vec3& point2, float& radius) {
    const Vec3 scale = controller.transform().lossyScale();
    radius = controller.radius() * scale.x;
    const float height = controller.height() * scale.y - 2.0f * radius;
    const Vec3 centre = origin + controller.center() * scale;
    point1 = centre - Vec3(0.0f, height * 0.5f, 0.0f);
    point2 = point1 + Vec3(0.0f, height, 0.0f);
}

float SceneUtilities::CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    // Solves the throw's arc for its starting speed. The angle is in radians, gravity is a
    // positive amount, and yOffset is how far the target lies below the launch point. With
    // distance 10, gravity 10, no offset and 45 degrees the speed is 10. The sum under the last
    // root must be above 0, or no throw at that angle reaches the target.
    return std::sqrt(gravity) * distance * std::sqrt(1.0f / std::cos(angle)) /
           std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

Vec2 SceneUtilities::CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                          float aspectRatio) {
    // Half the height is distance times the tangent of half the vertical field of view: 90 degrees
    // at distance 5 gives a height of 10. An aspectRatio of 0 stands for the camera's own.
    const float height = 2.0f * distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float aspect = aspectRatio == 0.0f ? camera.aspect() : aspectRatio;
    return Vec2(aspect * height, height);
}

Vec2 SceneUtilities::WorldToCanvasPosition(const engine::Canvas& canvas,
                                           const engine::RectTransform& canvasRect,
                                           const engine::Camera& camera, const Vec3& position) {
    // Every canvas of this game is drawn straight over the screen, so screen pixels map to canvas
    // units by the canvas's own scaling, with no camera in between.
    const Vec2 screen(camera.WorldToScreenPoint(position));
    const Vec2 perPixel = canvas.ToScreenPoint(Vec2(1.0f));
    // perPixel holds how many pixels one canvas unit covers, so at 2 a screen x of 200 is canvas x
    // 100. The lower limit avoids dividing by a zero scale.
    const Vec2 onCanvas = screen / glm::max(perPixel, Vec2(1e-6f));
    const engine::RectSpace space = canvasRect.space();
    // Moves from canvas units into the rectangle's own space by undoing its origin, then its
    // scale.
    return (onCanvas - space.origin) / space.scale;
}

bool SceneUtilities::StoreGetBool(const engine::KeyValueStore& store, const std::string& key,
                                  bool defaultValue) {
    // Only a stored 1 reads as true; another number, such as 2, reads as false. The default is
    // turned into 1 or 0 to pass the same test.
    return store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SceneUtilities::StoreSetBool(engine::KeyValueStore& store, const std::string& key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

void SceneUtilities::AppendNonAlloc(std::string& builder, int i) {
    if (i == 0) {
        builder += digits[0];
        return;
    }
    if (i < 0) {
        builder += '-';
        i = -i;
    }
    int divisor = 1;
    // Finds the power of ten of the leading digit: 305 stops at 100, and the loop below then
    // appends 3, 0 and 5. Dividing i, rather than comparing with divisor * 10, keeps the test from
    // overflowing near the largest int.
    while (i / divisor >= 10) {
        divisor *= 10;
    }
    for (; divisor > 0; divisor /= 10) {
        builder += digits[static_cast<std::size_t>((i / divisor) % 10)];
    }
}

bool SceneUtilities::CopyFields(engine::Component& target, const engine::Component& source) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // An unregistered source type leaves the target untouched and returns false. Only the source
    // is looked up, so the caller must pass a target of the same type.
    if (registry.Of(source) == nullptr) {
        return false;
    }
    registry.CopyFields(source, target, engine::CloneMap{});
    return true;
}

engine::Component* SceneUtilities::AddSameType(engine::SceneObject& object, const engine::Component& like) {
    std::uint8_t callbacks = 0;
    // The callbacks value goes to NewComponentLike first and then to Attach, so the two calls must
    // share it in this order. Ownership moves to the object and the caller gets a plain pointer,
    // null if nothing was made. Field values are not copied here; CopyFields does that.
    std::unique_ptr<engine::Component> made =
        engine::TypeRegistry::Instance().NewComponentLike(like, callbacks);
    return made != nullptr ? object.Attach(std::move(made), callbacks) : nullptr;
}

} // namespace game
