/*
 * Scales an incoming amount and writes it to an image's fill, either through a tween or directly.
 * Both setters do nothing when there is no image.
 */
#include "game/utility/ImageFillSetter.h"

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace game {

void ImageFillSetter::Awake() {
    if (!image.wasAssigned()) {
        image = GetComponent<engine::Image>();
    }
}

void ImageFillSetter::SetFill(float fillAmount) {
    engine::Image* target = image.get();
    if (target == nullptr) {
        return;
    }
    // Ends the glide still running on the image, so that two tweens do not write the same fill.
    engine::tween::Kill(*target);
    // With a scaleFactor of 100, an amount of 75 glides to 0.75. The factor must not be zero.
    engine::tween::Fill(*target, fillAmount / scaleFactor, fillDuration);
}

void ImageFillSetter::SetFillNoTween(float fillAmount) {
    if (engine::Image* target = image.get()) {
        target->fillAmount = fillAmount / scaleFactor;
    }
}

void ImageFillSetter::Describe(engine::TypeBuilder& t) {
    t.Field("image", &ImageFillSetter::image);
    t.Field("scaleFactor", &ImageFillSetter::scaleFactor).Unit("amount per full fill");
    t.Field("fillDuration", &ImageFillSetter::fillDuration).Unit("s");
    t.Operation("SetFill", &ImageFillSetter::SetFill);
    t.Operation("SetFillNoTween", &ImageFillSetter::SetFillNoTween);
}

} // namespace game
