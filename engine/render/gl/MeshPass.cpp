/*
 * Sorts the frame's mesh renderers into opaque, shadow, blended and overlay instances and draws
 * them in instanced batches. Collect must run before the Draw methods: it lays all instances end
 * to end in _upload, fills one GL buffer from it, and records each batch as a mesh, a shader and a
 * range of that buffer. Batches and keys hold plain pointers to meshes owned by the MeshCache, so
 * the cache must outlive the pass.
 */
#include "engine/render/gl/MeshPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/BlendedDrawing.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/ShaderSet.h"

namespace engine {

namespace {

const Vec3 kLightDirection = glm::normalize(Vec3(-0.35f, 1.0f, -0.45f));
// Slightly above y = 0, so the blob does not fight for depth with a floor at that height.
constexpr float kShadowHeight = 0.01f;
// Wider than the body so the blob shows around it when seen from above.
constexpr float kShadowScale = 1.7f;
constexpr float kShadowAlpha = 0.5f;
// The stretched arrow's tip rests at z = 1 in its own space.
constexpr float kArrowTipZ = 1.0f;

// Scale applies first, in the mesh's own axes, then rotation, then translation.
glm::mat4 ModelMatrix(const Transform& t) {
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(placed, t.lossyScale());
}

// How far the bone-weighted vertices move so the arrow's tip lands on the root bone.
Vec2 BoneOffset(const MeshRenderer& renderer) {
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
    if (skinned == nullptr || skinned->rootBone.get() == nullptr) {
        return Vec2(0.0f);
    }
    const Vec3 tip = renderer.transform().InverseTransformPoint(skinned->rootBone->transform().position());
    // In the renderer's space a bone at x = 0.5, z = 3 gives an offset of (0.5, 2), since the tip
    // already rests at z = 1.
    return Vec2(tip.x, tip.z - kArrowTipZ);
}

// Radius, in units of the largest scale, of a sphere around the origin that holds every mesh.
constexpr float kBoundingRadius = 1.05f;
// On-screen size in pixels below which a round mesh drops to fewer sides.
constexpr float kLowDetailPixels = 12.0f;
constexpr float kMediumDetailPixels = 56.0f;

// How tall, in pixels, something of `worldSize` metres at `position` looks.
float PixelSize(const ViewProjection& view, int targetHeight, const Vec3& position, float worldSize) {
    // A perspective matrix takes w from view z through this element; an orthographic one leaves it
    // 0, and size then does not depend on depth.
    const bool perspective = view.projection[2][3] != 0.0f;
    // The lower bound avoids dividing by zero or a negative depth when the origin is at or behind
    // the camera; such a mesh counts as very large.
    const float depth = perspective ? std::max(view.Depth(position), 1e-3f) : 1.0f;
    // With projection[1][1] = 2 and a target 1000 pixels high, 1 unit at depth 10 covers 100
    // pixels, which selects High; at depth 20 it covers 50, which selects Medium.
    return worldSize * view.projection[1][1] * 0.5f * static_cast<float>(targetHeight) / depth;
}

MeshDetail DetailFor(float pixels) {
    if (pixels < kLowDetailPixels) {
        return MeshDetail::Low;
    }
    return pixels < kMediumDetailPixels ? MeshDetail::Medium : MeshDetail::High;
}

// Uniform values belong to a program, so each program needs them set after it is made current.
void SetFrameUniforms(const ShaderProgram& program, const ViewProjection& view) {
    program.Use();
    glUniformMatrix4fv(program.Uniform("u_viewProj"), 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(program.Uniform("u_lightDir"), 1, &kLightDirection[0]);
    glUniform3fv(program.Uniform("u_cameraPos"), 1, &view.position[0]);
}

} // namespace

MeshPass::MeshPass(MeshCache& meshes) : _meshes(meshes) {
    // Kept for the life of the pass, so shadows need no lookup per frame.
    _disc = _meshes.Find("disc", MeshDetail::Medium);
}

MeshPass::~MeshPass() = default;

void MeshPass::AddShadow(const MeshRenderer& renderer, const ViewProjection& view) {
    if (renderer.mesh != "capsule") {
        return;
    }
    const Vec3 p = renderer.transform().position();
    const Vec3 s = renderer.transform().lossyScale();
    const float blob = std::max(std::abs(s.x), std::abs(s.z)) * kShadowScale;
    // Takes only x and z from the body, so the blob stays on the ground when the body rises or
    // tilts.
    const Vec3 centre(p.x, kShadowHeight, p.z);
    // The disc has diameter 1, so half the scale is its radius.
    if (!view.Sees(centre, blob * 0.5f)) {
        return;
    }
    MeshInstance shadow;
    shadow.model = glm::scale(glm::translate(glm::mat4(1.0f), centre), Vec3(blob));
    shadow.tint = Vec4(0.0f, 0.0f, 0.0f, kShadowAlpha);
    _shadowInstances.push_back(shadow);
}

void MeshPass::Add(const MeshRenderer& renderer, const ViewProjection& view, int targetHeight) {
    const Transform& t = renderer.transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const float size = std::max({scale.x, scale.y, scale.z});
    // Every mesh fits in a sphere of radius 1 around its origin, scaled; the stretched arrow
    // reaches out to its bone, wherever that is.
    const bool stretched = renderer.mesh == "stretchedArrow";
    // Comes before the mesh's own visibility test, because the blob can be in view while the body
    // is not.
    AddShadow(renderer, view);
    if (!stretched && !view.Sees(t.position(), size * kBoundingRadius)) {
        return;
    }
    const GpuMesh* mesh =
        _meshes.Find(renderer.mesh, DetailFor(PixelSize(view, targetHeight, t.position(), size)));
    if (mesh == nullptr) {
        return;
    }
    const Material* material = renderer.currentMaterial();
    const ShaderKind shader = material ? ShaderLibrary::FromMaterialName(material->shader) : ShaderKind::Lit;
    MeshInstance instance;
    instance.model = ModelMatrix(t);
    if (material != nullptr) {
        instance.tint = math::ToVec4(material->GetColor("_Tint"));
        instance.params.x = material->GetFloat("_Frostlevel");
        // Clamped at 0 because a negative value tells the shader there is no progress; an authored
        // -0.2 becomes 0, not "none".
        instance.params.y =
            material->HasFloat("_Progress") ? std::max(0.0f, material->GetFloat("_Progress")) : -1.0f;
    }
    if (stretched) {
        const Vec2 offset = BoneOffset(renderer);
        instance.params.z = offset.x;
        instance.params.w = offset.y;
    }
    // Tested before transparency, so a depth-always material goes to the overlay whatever its
    // shader or tint.
    if (material != nullptr && material->HasInt(Material::kDepthTestProperty) &&
        material->GetInt(Material::kDepthTestProperty) == Material::kDepthAlways) {
        _overlayInstances.push_back(Blended{view.Depth(t.position()), mesh, shader, instance});
        return;
    }
    // The margin below 1 keeps a tint that is opaque but for rounding out of the sorted list.
    if (shader == ShaderKind::Unlit || instance.tint.w < 0.999f) {
        _blendedInstances.push_back(Blended{view.Depth(t.position()), mesh, shader, instance});
        return;
    }
    // The depth buffer settles what covers what, so opaque instances can be grouped by mesh and
    // shader without regard to distance.
    _opaqueByKey[Key{mesh, shader}].push_back(instance);
}

void MeshPass::Collect(const RenderRegistry& registry, const ViewProjection& view, int targetHeight) {
    // Only the lists are emptied; the keys stay, so a later frame can reuse their storage. Lists
    // left empty are skipped when batches are built.
    for (auto& [key, list] : _opaqueByKey) {
        list.clear();
    }
    _shadowInstances.clear();
    _blendedInstances.clear();
    _overlayInstances.clear();
    for (const MeshRenderer* renderer : registry.meshes()) {
        if (renderer->isActiveAndEnabled()) {
            Add(*renderer, view, targetHeight);
        }
    }

    _upload.clear();
    _opaque.clear();
    _shadows.clear();
    _blended.clear();
    _overlay.clear();
    for (const auto& [key, list] : _opaqueByKey) {
        if (!list.empty()) {
            // The batch start is the upload size before the insert: after 5 opaque instances, a
            // shadow batch starts at index 5.
            _opaque.push_back(Batch{key.first, key.second, _upload.size(), static_cast<int>(list.size())});
            _upload.insert(_upload.end(), list.begin(), list.end());
        }
    }
    if (_disc != nullptr && !_shadowInstances.empty()) {
        _shadows.push_back(
            Batch{_disc, ShaderKind::Blob, _upload.size(), static_cast<int>(_shadowInstances.size())});
        _upload.insert(_upload.end(), _shadowInstances.begin(), _shadowInstances.end());
    }
    AppendRuns(_blendedInstances, _blended);
    AppendRuns(_overlayInstances, _overlay);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // Replaces the whole buffer, so batches from an earlier Collect no longer match its contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_upload.size() * sizeof(MeshInstance)),
                 _upload.empty() ? nullptr : _upload.data(), GL_STREAM_DRAW);
}

void MeshPass::AppendRuns(std::vector<Blended>& instances, std::vector<Batch>& batches) {
    // Farthest first, because alpha blending needs what lies behind to be drawn already. The
    // stable sort keeps equal depths in the order they were collected.
    std::stable_sort(instances.begin(), instances.end(),
                     [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
    for (const Blended& b : instances) {
        // Only neighbours are merged: meshes sorted as A A B A make three batches, since joining
        // the last A to the first two would break the depth order.
        if (batches.empty() || batches.back().mesh != b.mesh || batches.back().shader != b.shader) {
            batches.push_back(Batch{b.mesh, b.shader, _upload.size(), 0});
        }
        ++batches.back().count;
        _upload.push_back(b.instance);
    }
}

void MeshPass::Draw(const std::vector<Batch>& batches, const ShaderSet& shaders, const ViewProjection& view,
                    RenderStats& stats) const {
    const ShaderProgram* current = nullptr;
    for (const Batch& batch : batches) {
        const ShaderProgram& program = shaders.Get(batch.shader);
        // Consecutive batches with the same shader share one program switch and one set of frame
        // uniforms.
        if (&program != current) {
            SetFrameUniforms(program, view);
            current = &program;
        }
        // Batch starts count instances, while the attribute offset is in bytes.
        batch.mesh->BindInstances(_buffer, batch.first * sizeof(MeshInstance));
        batch.mesh->DrawInstanced(batch.count);
        // Widened before multiplying, so large crowds do not overflow int: 36 indices drawn 10
        // times count as 120 triangles.
        stats.Count(1, batch.count, static_cast<std::int64_t>(batch.mesh->indexCount() / 3) * batch.count);
    }
    glBindVertexArray(0);
}

void MeshPass::DrawOpaque(const ShaderSet& shaders, const ViewProjection& view, RenderStats& stats) const {
    // BlendedDrawing restores only depth writes when it ends and leaves blending on, so it is
    // turned off here.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    Draw(_opaque, shaders, view, stats);
}

void MeshPass::DrawShadows(const ShaderSet& shaders, const ViewProjection& view, RenderStats& stats) const {
    // Must stay a named local: its destructor turns depth writes back on after the draw.
    const BlendedDrawing blended;
    Draw(_shadows, shaders, view, stats);
}

void MeshPass::DrawBlended(const ShaderSet& shaders, const ViewProjection& view, RenderStats& stats) const {
    const BlendedDrawing blended;
    Draw(_blended, shaders, view, stats);
}

void MeshPass::DrawOverlay(const ShaderSet& shaders, const ViewProjection& view, RenderStats& stats) const {
    if (_overlay.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    {
        const BlendedDrawing blended;
        Draw(_overlay, shaders, view, stats);
    }
    // DrawShadows and DrawBlended do not set the depth test themselves, so it cannot be left off.
    glEnable(GL_DEPTH_TEST);
}

} // namespace engine
