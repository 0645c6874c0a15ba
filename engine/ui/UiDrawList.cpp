/*
 * Flattens the interface into draw commands measured in screen pixels. CollectUi passes a
 * collector to WalkUi, which calls it for each node; the collector adds a command for each image
 * or label it accepts, and Finish cuts the list to the number used. Commands are overwritten in
 * place, so both emitters have to set every field, or a value from an earlier frame would show
 * through.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

// The group's alpha touches opacity only: a colour alpha of 0.8, a tint alpha of 0.5 and a group
// alpha of 0.5 give 0.2.
Color Tinted(const Color& color, const Color& tint, float alpha) {
    return Color{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

// Turns the walked interface into draw commands.
class UiCollector {
public:
    UiCollector(int screenWidth, int screenHeight, UiDrawList& out)
        : _screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight)), _out(out) {}

    void operator()(const UiNode& node) {
        // A fully faded branch draws nothing.
        if (node.group.alpha <= 0.0f) {
            return;
        }
        Emit(node.object, node.canvas, node.space, node.group.alpha);
    }

    // Drops what a longer earlier frame left behind: with 10 commands in the list and 7 used now,
    // the last 3 go. Without this they would still be in the list to draw.
    void Finish() { _out.commands.resize(_used); }

private:
    void Emit(const SceneObject& object, const Canvas& canvas, const RectSpace& space, float alpha) {
        for (const auto& component : object.components()) {
            if (!component->enabled()) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                EmitImage(*image, canvas, space, alpha);
            } else if (const auto* text = dynamic_cast<const Text*>(component.get());
                       text && !text->text.empty()) {
                // An empty label draws nothing, and a command without text would read as a box.
                EmitText(*text, canvas, space, alpha);
            }
        }
    }

    void EmitImage(const Image& image, const Canvas& canvas, const RectSpace& space, float alpha) {
        Rect onCanvas = space.canvasRect();
        if (image.fillMethod == FillMethod::Horizontal) {
            // Only the right edge moves: a rectangle from x 10 to 210 with a fillAmount of 0.25
            // ends at 60. The clamp keeps the fill inside the full rectangle.
            onCanvas.max.x = onCanvas.min.x + onCanvas.size().x * std::clamp(image.fillAmount, 0.0f, 1.0f);
        }
        UiDrawCommand& command = Next();
        command.rect = ToScreen(canvas, onCanvas);
        command.color = Tinted(image.color, image.tint, alpha);
        command.sprite = image.sprite;
        command.material = image.material.get();
        command.text.clear();
        command.fontSize = 0.0f;
        command.alignment = TextAlignment{};
        command.wrap = false;
    }

    void EmitText(const Text& text, const Canvas& canvas, const RectSpace& space, float alpha) {
        UiDrawCommand& command = Next();
        command.rect = ToScreen(canvas, space.canvasRect());
        command.color = Tinted(text.color, Color{}, alpha);
        command.sprite.clear();
        command.material = nullptr;
        command.text = text.text;
        // A vertically mirrored element has a negative scale, and the absolute value keeps its
        // font size from turning negative.
        const float referenceSize = text.fontSize * std::abs(space.scale.y);
        command.fontSize = Canvas::ScaleLength(&canvas, referenceSize, _screen);
        command.alignment = text.alignment;
        command.wrap = text.wrap;
    }

    Rect ToScreen(const Canvas& canvas, const Rect& onCanvas) const {
        return Rect{Canvas::ScalePoint(&canvas, onCanvas.min, _screen),
                    Canvas::ScalePoint(&canvas, onCanvas.max, _screen)};
    }

    // Reuses the list's elements, strings included, before growing it.
    UiDrawCommand& Next() {
        // Growing the vector can move its elements, so a returned reference holds only until the
        // next call.
        if (_used == _out.commands.size()) {
            _out.commands.emplace_back();
        }
        return _out.commands[_used++];
    }

    Vec2 _screen;
    UiDrawList& _out;
    std::size_t _used = 0;
};

} // namespace

void CollectUi(World& world, int screenWidth, int screenHeight, UiDrawList& out) {
    UiCollector collector(screenWidth, screenHeight, out);
    // The collector goes in by reference, so Finish sees the count that the walk advanced.
    WalkUi(world, collector);
    collector.Finish();
}

} // namespace engine
