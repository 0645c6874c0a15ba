#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Walks the hierarchy once, top-down, so each element's space is placed from its parent's.
class UiCollector {
public:
    UiCollector(int screenWidth, int screenHeight, UiDrawList& out)
        : _screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight)), _out(out) {}

    void Walk(const SceneObject& object, const Canvas* canvas, const RectSpace& parentSpace) {
        if (!object.activeInHierarchy() || object.isBeingDestroyed()) {
            return;
        }
        RectSpace space = parentSpace;
        if (const auto* own = object.GetComponent<Canvas>()) {
            canvas = own;
            space = RectTransform::SpaceOf(object);
        } else if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
            space = rectTransform->Place(parentSpace);
        }
        if (canvas != nullptr) {
            Emit(object, *canvas, space);
        }
        for (const Transform* child : object.transform().children()) {
            Walk(child->gameObject(), canvas, space);
        }
    }

    void Finish() { _out.commands.resize(_used); }

private:
    void Emit(const SceneObject& object, const Canvas& canvas, const RectSpace& space) {
        for (const auto& component : object.components()) {
            if (!component->enabled()) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                EmitImage(*image, canvas, space);
            } else if (const auto* text = dynamic_cast<const Text*>(component.get());
                       text && !text->text.empty()) {
                // An empty label draws nothing, and a command without text would read as a box.
                EmitText(*text, canvas, space);
            }
        }
    }

    void EmitImage(const Image& image, const Canvas& canvas, const RectSpace& space) {
        Rect onCanvas = space.canvasRect();
        if (image.fillMethod == FillMethod::Horizontal) {
            onCanvas.max.x = onCanvas.min.x + onCanvas.size().x * std::clamp(image.fillAmount, 0.0f, 1.0f);
        }
        UiDrawCommand& command = Next();
        command.rect = ToScreen(canvas, onCanvas);
        command.color = image.color;
        command.sprite = image.sprite;
        command.text.clear();
        command.fontSize = 0.0f;
        command.alignment = TextAlignment{};
    }

    void EmitText(const Text& text, const Canvas& canvas, const RectSpace& space) {
        UiDrawCommand& command = Next();
        command.rect = ToScreen(canvas, space.canvasRect());
        command.color = text.color;
        command.sprite.clear();
        command.text = text.text;
        const float referenceSize = text.fontSize * std::abs(space.scale.y);
        command.fontSize = Canvas::ScaleLength(canvas.referenceResolution, referenceSize, _screen);
        command.alignment = text.alignment;
    }

    Rect ToScreen(const Canvas& canvas, const Rect& onCanvas) const {
        return Rect{Canvas::ScalePoint(canvas.referenceResolution, onCanvas.min, _screen),
                    Canvas::ScalePoint(canvas.referenceResolution, onCanvas.max, _screen)};
    }

    // Reuses the list's elements, strings included, before growing it.
    UiDrawCommand& Next() {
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
    for (const auto& object : world.Objects()) {
        if (object->transform().parent() == nullptr) {
            collector.Walk(*object, nullptr, RectSpace{});
        }
    }
    collector.Finish();
}

} // namespace engine
