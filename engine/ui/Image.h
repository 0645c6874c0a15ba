#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/FillMethod.h"

namespace engine {

class TypeBuilder;

// A coloured shape covering its object's rectangle. Sprites are the renderer's built-in shapes:
// "" a plain rectangle, "rounded" a rectangle with rounded corners, "circle" an ellipse.
class Image : public Component {
public:
    Color color;
    // Part shown, 0..1; only used with a fill method. Horizontal fills from the left edge.
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    std::string sprite;
    // Whether touches on the image count as touches on the interface.
    bool raycastTarget = true;
    // Run-time multiplier of `color`, set by a button's pressed and disabled looks; not authored,
    // so a fade of `color` and a button's look do not fight over one value.
    Color tint;
    // A material whose float "_Progress" the renderer reads to draw a screen wipe (0 clear,
    // 1 covered) in place of the plain shape; none for a plain image.
    Ref<Asset> material;

    static void Describe(TypeBuilder& t);
};

} // namespace engine
