/*
 * Advances running float parameters once per frame and writes their values to the materials of the
 * listed renderers. Start fills the pool that StartTransition searches by name, so a transition
 * requested before it finds nothing. StartTransition queues a parameter, and Update steps it until
 * it reports completion.
 */
#include "game/utility/ShaderAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void ShaderAnimator::Start() {
    _paramDisabled.clear();
    // The run-time lists hold pointers into shaderParams, so that vector must not grow, shrink or
    // be reassigned after this.
    for (ShaderParamFloat& param : shaderParams) {
        _paramDisabled.push_back(&param);
    }
    if (!meshes.empty()) {
        return;
    }
    for (engine::MeshRenderer* renderer : gameObject().GetComponents<engine::MeshRenderer>()) {
        meshes.emplace_back(renderer);
    }
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        meshes.emplace_back(renderer);
    }
}

void ShaderAnimator::StartTransition(std::string param) {
    for (ShaderParamFloat* candidate : _paramDisabled) {
        if (candidate->param == param) {
            _paramsEnabled.push_back(candidate);
            _running = true;
            return;
        }
    }
}

void ShaderAnimator::AddRenderer(engine::MeshRenderer* renderer) {
    meshes.emplace_back(renderer);
}

void ShaderAnimator::Update() {
    if (!_running) {
        return;
    }
    if (_paramsEnabled.empty()) {
        _running = false;
        return;
    }
    // Walking backwards keeps the indices still to be visited valid when a finished entry is
    // erased.
    for (std::size_t i = _paramsEnabled.size(); i-- > 0;) {
        ShaderParamFloat* param = _paramsEnabled[i];
        param->Update(engine::Time::deltaTime());
        for (std::size_t m = meshes.size(); m-- > 0;) {
            if (engine::MeshRenderer* renderer = meshes[m].get()) {
                renderer->material()->SetFloat(param->param, param->CurrentValue());
            }
        }
        // Tested after the materials are written, so the final value reaches them before the
        // parameter stops.
        if (param->IsCompleted()) {
            _paramsEnabled.erase(_paramsEnabled.begin() + static_cast<std::ptrdiff_t>(i));
            _paramDisabled.push_back(param);
        }
    }
}

void ShaderAnimator::Describe(engine::TypeBuilder& t) {
    t.Field("shaderParams", &ShaderAnimator::shaderParams);
    t.Field("meshes", &ShaderAnimator::meshes);
    t.Operation("StartTransition", &ShaderAnimator::StartTransition);
}

} // namespace game
