/*
 * Swaps the materials of chosen mesh graphics for copies with another depth test. ApplyOverlay
 * gathers the graphics and OverlayOf finds or makes the copy, cached by source id.
 */
#include "game/utility/WorldSpaceOverlayUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void WorldSpaceOverlayUI::ApplyOverlay() {
    std::vector<engine::MeshRenderer*> graphics;
    for (const auto& listed : uiElementsToApplyTo) {
        if (engine::MeshRenderer* renderer = listed.get()) {
            graphics.push_back(renderer);
        }
    }
    // Tests the authored list, not the gathered one: a list whose references are all null changes
    // nothing instead of falling back to the children.
    if (uiElementsToApplyTo.empty()) {
        graphics = gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    }
    for (engine::MeshRenderer* graphic : graphics) {
        const engine::Material* source = graphic->currentMaterial();
        if (source == nullptr) {
            engine::Log::Error("WorldSpaceOverlayUI: skipping target without material " +
                               graphic->gameObject().name() + ".MeshRenderer");
            continue;
        }
        // The graphic gets only the address; _overlays owns the copy.
        graphic->sharedMaterial = &OverlayOf(*source);
    }
}

engine::Material& WorldSpaceOverlayUI::OverlayOf(const engine::Material& source) {
    // A graphic already given an overlay copy keeps it.
    for (const auto& [id, overlay] : _overlays) {
        // On a repeated ApplyOverlay the current material is already the copy; without this check
        // it would be cloned again under its own id.
        if (overlay.get() == &source) {
            return *overlay;
        }
    }
    // Indexing inserts a null pointer for a new id, which is the cue to clone.
    std::unique_ptr<engine::Material>& overlay = _overlays[source.id()];
    if (!overlay) {
        overlay = source.Clone();
        overlay->setName(source.name() + " (Overlay)");
        // Set only on creation, so a later change of desiredUIComparison does not reach existing
        // copies.
        overlay->SetInt(kDepthTestProperty, desiredUIComparison);
    }
    return *overlay;
}

void WorldSpaceOverlayUI::Describe(engine::TypeBuilder& t) {
    t.Field("desiredUIComparison", &WorldSpaceOverlayUI::desiredUIComparison).InRange(1, 8);
    t.Field("uiElementsToApplyTo", &WorldSpaceOverlayUI::uiElementsToApplyTo);
    t.Operation("ApplyOverlay", &WorldSpaceOverlayUI::ApplyOverlay);
}

} // namespace game
