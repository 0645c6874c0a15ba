#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class TypeBuilder;

// A text label on a canvas, laid out in its object's rectangle. "\n" breaks lines.
class Text : public Component {
public:
    std::string text;
    // In reference pixels; scaled with the element and the canvas.
    float fontSize = 24.0f;
    Color color;
    TextAlignment alignment;
    // Breaks lines between words so that each fits the element's width.
    bool wrap = false;

    static void Describe(TypeBuilder& t);
};

} // namespace engine
