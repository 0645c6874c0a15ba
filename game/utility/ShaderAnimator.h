#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/utility/ShaderParamFloat.h"

namespace engine {
class MeshRenderer;
class TypeBuilder;
} // namespace engine

namespace game {

// Runs named float properties of a set of renderers up at one unit per second of game time until
// each reaches its final value (a dissolve, a glow). A transition goes on from where its value last
// stood; it is not reset.
class ShaderAnimator : public engine::Component {
public:
    std::vector<ShaderParamFloat> shaderParams;
    // Empty: the renderers of this object and of everything below it.
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;

    void Start() override;
    void Update() override;

    void StartTransition(std::string param);
    void AddRenderer(engine::MeshRenderer* renderer);

    // Run-time lists: the parameters running now, and the ones that are not (a finished one is
    // listed again when it ends).
    const std::vector<ShaderParamFloat*>& paramsEnabled() const { return _paramsEnabled; }
    const std::vector<ShaderParamFloat*>& paramDisabled() const { return _paramDisabled; }

    static void Describe(engine::TypeBuilder& t);

private:
    std::vector<ShaderParamFloat*> _paramsEnabled;
    std::vector<ShaderParamFloat*> _paramDisabled;
    bool _running = false;
};

} // namespace game
