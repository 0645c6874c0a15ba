#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class Asset;
class World;

// One shape or label of the interface, ready to draw.
struct UiDrawCommand {
    Rect rect /*screen pixels, origin bottom-left*/;
    Color color;
    std::string sprite;
    std::string text /*empty for an image*/;
    float fontSize /*screen pixels*/;
    TextAlignment alignment;
    // Lines break between words to fit the rectangle's width.
    bool wrap = false;
    const Asset* material = nullptr; // an image's material, for the renderer to read
};

struct UiDrawList {
    std::vector<UiDrawCommand> commands;
};

// Every enabled Image and non-empty Text on an active object under a Canvas, in hierarchy order (parent
// before children, siblings in order, roots in creation order, an object's components in order).
// Horizontal fills are applied to the rectangle, which keeps its left part. Fonts scale with the
// element's vertical scale and the canvas's length ratio. `out` is overwritten; its storage is
// reused, so a steady interface costs no allocation per frame.
void CollectUi(World& world, int screenWidth, int screenHeight, UiDrawList& out);

} // namespace engine
