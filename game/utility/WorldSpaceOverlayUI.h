#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
class TypeBuilder;
} // namespace engine

namespace game {

// Lets world-space interface (bars and icons made of meshes) draw over the 3D scene: each graphic
// gets a copy of its material whose depth test is `desiredUIComparison`. One copy is made per source
// material and shared by every graphic that used it. Text labels are left as they are.
class WorldSpaceOverlayUI : public engine::Component {
public:
    // Depth-test comparison, as the renderer numbers them: 8 always passes.
    int desiredUIComparison = engine::Material::kDepthAlways;
    // Empty: every mesh graphic below this object, inactive ones included.
    std::vector<engine::Ref<engine::MeshRenderer>> uiElementsToApplyTo;

    static constexpr const char* kDepthTestProperty = engine::Material::kDepthTestProperty;

    void Start() override { ApplyOverlay(); }
    void ApplyOverlay();

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Material& OverlayOf(const engine::Material& source);

    std::map<engine::ObjectId, std::unique_ptr<engine::Material>> _overlays;
};

} // namespace game
