#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Camera;
class Canvas;
class CapsuleCollider;
class Collider;
class KeyValueStore;
class RectTransform;
} // namespace engine

namespace game {

// Small stateless helpers for scenes and features: transforms, hierarchies, vectors, angles,
// colours, rectangles, layers, the camera and the stored settings. Optional arguments left empty
// keep that component as it is. Rectangles are read as their min corner and size (xMin, yMin,
// width, height). Random draws come from the game's one random source.
class SceneUtilities {
public:
    using Opt = std::optional<float>;

    static constexpr std::string_view digits = "0123456789";

    // Transforms; each setter hands back the transform it was given.
    static engine::Transform& CopyPositionAndRotatationFrom(engine::Transform& transform,
                                                            const engine::Transform& source);
    static engine::Transform& CopyLocalPositionAndRotatationFrom(engine::Transform& transform,
                                                                 const engine::Transform& source);
    static engine::Transform& SetPosition(engine::Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
    static engine::Transform& SetLocalPosition(engine::Transform& transform, Opt x = {}, Opt y = {},
                                               Opt z = {});
    static engine::Transform& SetLocalScale(engine::Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
    static engine::Transform& SetLossyScale(engine::Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
    static engine::Transform& SetEulerAngles(engine::Transform& transform, Opt x = {}, Opt y = {},
                                             Opt z = {});
    static engine::Transform& SetLocalEulerAngles(engine::Transform& transform, Opt x = {}, Opt y = {},
                                                  Opt z = {});
    // One ratio (taken from x) scales the offset from the pivot on every axis.
    static engine::Transform& ScaleAround(engine::Transform& target, const engine::Vec3& pivot,
                                          const engine::Vec3& newScale);

    // Hierarchies and names.
    static engine::Transform& DestroyAllChildren(engine::Transform& transform);
    static engine::Transform& DisableAllChildren(engine::Transform& transform);
    static engine::SceneObject* FindParentWithTag(const engine::SceneObject& child, const std::string& tag);
    static std::vector<engine::SceneObject*> FindObjectsWithTag(const engine::Transform& parent,
                                                                const std::string& tag);
    static void AssignLayerToHierarchy(engine::SceneObject& object, int layer);
    static std::string GetNameWithoutClone(const engine::SceneObject& object);
    static void StripCloneFromName(engine::SceneObject& object);
    // "Level 1/Player/Trajectory": the names from the root down, for messages about an object.
    static std::string GetPath(const engine::SceneObject& object);

    // Vectors, angles (radians unless the name says Deg) and rotations.
    static engine::Vec2 Change2(engine::Vec2 v, Opt x = {}, Opt y = {});
    static engine::Vec3 Change3(engine::Vec3 v, Opt x = {}, Opt y = {}, Opt z = {});
    static engine::Vec4 Change4(engine::Vec4 v, Opt x = {}, Opt y = {}, Opt z = {}, Opt w = {});
    static engine::Vec2 RotateRad(const engine::Vec2& v, float angle);
    static engine::Vec2 RotateDeg(const engine::Vec2& v, float angle);
    static engine::Vec2 CreateVector2AngleRad(float angle);
    static engine::Vec2 CreateVector2AngleDeg(float angle);
    static float GetAngleRad(const engine::Vec3& v);
    static float GetAngleDeg(const engine::Vec3& v);
    // `tolerancy` is compared with the squared distance as it is.
    static bool V3Equal(const engine::Vec3& a, const engine::Vec3& b, float tolerancy);
    static engine::Vec2 XZ(const engine::Vec3& v);
    static engine::Quat ClampRotation(const engine::Quat& q, const engine::Vec3& bounds);
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static bool RoughlyEqual(float a, float b, float threshold);

    // Colours.
    static engine::Color Change(engine::Color color, Opt r = {}, Opt g = {}, Opt b = {}, Opt a = {});
    static engine::Color ChangeAlpha(engine::Color color, float a);

    // Rectangles. A positive `extendDistance` grows the area, except in Contains where it shrinks it.
    static engine::Vec2 RandomPosition(const engine::Rect& rect, float extendDistance = 0.0f);
    static engine::Rect RandomSubRect(const engine::Rect& rect, float width, float height);
    static engine::Vec2 Clamp2(const engine::Rect& rect, const engine::Vec2& p, float extendDistance = 0.0f);
    static engine::Vec3 Clamp3(const engine::Rect& rect, const engine::Vec3& p, float extendDistance = 0.0f);
    static engine::Rect Extend(const engine::Rect& rect, float extendDistance);
    // Strictly inside.
    static bool Contains(const engine::Rect& rect, const engine::Vec2& p, float extendDistance = 0.0f);
    static std::array<engine::Vec2, 4> GetCornerPoints(const engine::Rect& rect);

    // Random values.
    static engine::Vec2 RandomOnUnitCircle();
    static float RandomSign();
    static bool RandomBool();
    // None for an empty list; a single element comes back without drawing.
    template <class T> static std::optional<T> RandomElement(const std::vector<T>& items);
    template <class T> static bool HasElements(const std::vector<T>* items) {
        return items != nullptr && !items->empty();
    }

    // Layers, physics and the camera.
    static bool ContainsLayer(engine::LayerMask mask, int layer);
    // The index of a one-layer mask (of the highest layer for more); -1 for an empty mask.
    static int LayerMaskToInt(engine::LayerMask mask);
    // The list must not be empty; an empty one gives an empty box at the origin.
    static engine::Bounds CombineColliderBounds(const std::vector<engine::Collider*>& colliders);
    static void GetCapsuleCastData(const engine::CapsuleCollider& controller, const engine::Vec3& origin,
                                   engine::Vec3& point1, engine::Vec3& point2, float& radius);
    // Angle in radians; `yOffset` is the launch point's height above the landing point.
    static float CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle);
    // An aspect of 0 takes the camera's own.
    static engine::Vec2 CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                             float aspectRatio = 0.0f);
    // In the local units of `canvasRect`, around its pivot.
    static engine::Vec2 WorldToCanvasPosition(const engine::Canvas& canvas,
                                              const engine::RectTransform& canvasRect,
                                              const engine::Camera& camera, const engine::Vec3& position);

    // Stored settings: a flag kept as the integer 1 or 0.
    static bool StoreGetBool(const engine::KeyValueStore& store, const std::string& key, bool defaultValue);
    static void StoreSetBool(engine::KeyValueStore& store, const std::string& key, bool value);
    // Text. Above the most negative 32-bit integer; digits are taken from `digits`.
    static void AppendNonAlloc(std::string& builder, int i);

    // Generic component functions. Copies go through the type's authored fields, as cloning does.
    template <class T> static T* GetCopyOf(engine::Component& component, const T& other);
    template <class T> static T* AddComponent(engine::SceneObject& object, const T& toAdd);
    template <class T> static std::vector<T*> GetItemsAsT(const std::vector<engine::Component*>& components);
    template <class T> static std::vector<T*> FindInterfaces(const engine::World& world);

private:
    static int RandomIndex(int count);
    // Copies the registered fields of `source` into `target`; false when the types differ.
    static bool CopyFields(engine::Component& target, const engine::Component& source);
    static engine::Component* AddSameType(engine::SceneObject& object, const engine::Component& like);
    template <class T> static void CollectInterfaces(engine::SceneObject& object, std::vector<T*>& out);
};

template <class T> std::optional<T> SceneUtilities::RandomElement(const std::vector<T>& items) {
    if (items.empty()) {
        return std::nullopt;
    }
    if (items.size() == 1) {
        return items.front();
    }
    return items[static_cast<std::size_t>(RandomIndex(static_cast<int>(items.size())))];
}

template <class T> T* SceneUtilities::GetCopyOf(engine::Component& component, const T& other) {
    if (typeid(component) != typeid(other) || !CopyFields(component, other)) {
        return nullptr;
    }
    return dynamic_cast<T*>(&component);
}

template <class T> T* SceneUtilities::AddComponent(engine::SceneObject& object, const T& toAdd) {
    engine::Component* added = AddSameType(object, toAdd);
    return added != nullptr ? GetCopyOf<T>(*added, toAdd) : nullptr;
}

template <class T>
std::vector<T*> SceneUtilities::GetItemsAsT(const std::vector<engine::Component*>& components) {
    std::vector<T*> found;
    for (const engine::Component* component : components) {
        if (component == nullptr) {
            continue;
        }
        if (T* typed = component->gameObject().GetComponent<T>()) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T> std::vector<T*> SceneUtilities::FindInterfaces(const engine::World& world) {
    std::vector<T*> found;
    for (engine::SceneObject* root : world.Roots()) {
        CollectInterfaces<T>(*root, found);
    }
    return found;
}

template <class T> void SceneUtilities::CollectInterfaces(engine::SceneObject& object, std::vector<T*>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (T* typed : object.GetComponents<T>()) {
        out.push_back(typed);
    }
    for (engine::Transform* child : object.transform().children()) {
        CollectInterfaces<T>(child->gameObject(), out);
    }
}

} // namespace game
