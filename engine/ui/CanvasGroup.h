#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;
class TypeBuilder;

// Switches a whole branch of the interface at once: its opacity multiplies the colour of every
// image and label below it, and the two flags decide whether the branch takes taps at all
// (blocksRaycasts) and whether its buttons answer them (interactable). Nested groups multiply their
// opacity and combine their flags, unless a group ignores the groups above it.
class CanvasGroup : public Component {
public:
    // 0..1; values outside are clamped when read.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on `object` and above it give it (enabled groups only).
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Of(const SceneObject& object);

    static void Describe(TypeBuilder& t);
};

} // namespace engine
