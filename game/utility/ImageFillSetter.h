#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class TypeBuilder;
} // namespace engine

namespace game {

// Drives an image's fill from scene wiring, gliding or at once. Values are divided by
// `scaleFactor`, so a bar can be fed raw amounts (health points out of its maximum).
class ImageFillSetter : public engine::Component {
public:
    // The image on this object when left empty.
    engine::Ref<engine::Image> image;
    float scaleFactor = 1.0f;
    float fillDuration = 0.25f;

    void Awake() override;
    void SetFill(float fillAmount);
    void SetFillNoTween(float fillAmount);

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
