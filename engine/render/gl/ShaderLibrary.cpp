/*
 * Holds the GLSL bodies as text and assembles them into complete vertex and fragment sources.
 * Compose puts the dialect's preamble first, then a define for the kind, then the body. Lit,
 * unlit, ground and blob share one mesh pair and differ only by that define, while particles,
 * lines and the overlay have pairs of their own. The names in the enum table also serve to match a
 * material's shader name to a kind.
 */
#include "engine/render/gl/ShaderLibrary.h"

#include "engine/registry/EnumNames.h"

// Must stay ahead of the first EnumName call on this enum, since a specialization has to be
// declared before use. Changing "unlit" or "ground" also changes which material names are
// recognised.
template <> struct engine::EnumNames<engine::ShaderKind> {
    static constexpr std::pair<engine::ShaderKind, std::string_view> values[] = {
        {engine::ShaderKind::Lit, "lit"},           {engine::ShaderKind::Unlit, "unlit"},
        {engine::ShaderKind::Ground, "ground"},     {engine::ShaderKind::Blob, "blob"},
        {engine::ShaderKind::Particle, "particle"}, {engine::ShaderKind::Line, "line"},
        {engine::ShaderKind::Overlay, "overlay"},
    };
};

namespace engine {

namespace {

// Meshes drawn instanced: one model matrix, tint and parameter set per instance.
// params: x frost level, y progress (negative: none), zw offset of bone-weighted vertices (XZ).
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_weight;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_tint;
layout(location = 9) in vec4 i_params;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec3 v_local;
out vec4 v_tint;
out vec2 v_params;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec3 local = a_position + vec3(i_params.z, 0.0, i_params.w) * a_weight;
    vec4 world = model * vec4(local, 1.0);
    // Exact for rotation times scale: divide each axis by its squared scale.
    mat3 m = mat3(model);
    vec3 invScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    v_normal = normalize(m * (a_normal * invScale2));
    v_worldPos = world.xyz;
    v_local = local;
    v_tint = i_tint;
    v_params = i_params.xy;
    gl_Position = u_viewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec3 v_local;
in vec4 v_tint;
in vec2 v_params;
uniform vec3 u_lightDir;
uniform vec3 u_cameraPos;
out vec4 fragColor;

const vec3 kSky = vec3(0.52, 0.58, 0.66);
const vec3 kGroundBounce = vec3(0.22, 0.21, 0.20);
const vec3 kSun = vec3(0.78, 0.74, 0.68);
const vec3 kIce = vec3(0.58, 0.86, 1.00);
const float kTau = 6.2831853;

vec3 Shade(vec3 base, vec3 n, float frost) {
    vec3 toCamera = normalize(u_cameraPos - v_worldPos);
    float diffuse = max(dot(n, u_lightDir), 0.0);
    vec3 ambient = mix(kGroundBounce, kSky, n.y * 0.5 + 0.5);
    vec3 albedo = mix(base, kIce, frost * 0.85);
    vec3 color = albedo * (ambient + kSun * diffuse);
    // Rim light so silhouettes read against the floor from above.
    float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0);
    color += rim * mix(vec3(0.18), kIce * 0.5, frost);
    // Frozen surfaces get a tight highlight.
    vec3 halfway = normalize(u_lightDir + toCamera);
    color += kIce * pow(max(dot(n, halfway), 0.0), 32.0) * frost * 0.6;
#ifndef GROUND
    // Darker toward the floor, so bodies and walls sit on it rather than float.
    color *= mix(0.72, 1.0, smoothstep(0.0, 0.6, v_worldPos.y));
#endif
    return color;
}

void main() {
    if (v_params.y >= 0.0) {
        // Progress sweeps clockwise from +z as seen from above.
        float turn = atan(v_local.x, v_local.z) / kTau;
        if (fract(turn + 1.0) > v_params.y) {
            discard;
        }
    }
    vec4 base = v_tint;
#ifdef BLOB
    float r = length(v_local.xz) * 2.0;
    fragColor = vec4(0.0, 0.0, 0.0, base.a * (1.0 - smoothstep(0.45, 1.0, r)));
    return;
#endif
#ifdef GROUND
    // A faint checker with soft lines every metre so movement reads.
    vec2 cell = v_worldPos.xz;
    vec2 toLine = abs(fract(cell - 0.5) - 0.5) / max(fwidth(cell), vec2(1e-4));
    float line = 1.0 - min(min(toLine.x, toLine.y), 1.0);
    float checker = mod(floor(cell.x) + floor(cell.y), 2.0);
    base.rgb *= (0.95 + 0.05 * checker) * (1.0 - 0.18 * line);
#endif
#ifdef UNLIT
    fragColor = vec4(mix(base.rgb, kIce, v_params.x * 0.8), base.a);
#else
    fragColor = vec4(Shade(base.rgb, normalize(v_normal), clamp(v_params.x, 0.0, 1.0)), base.a);
#endif
}
)";

// Camera-facing soft discs, one instance per particle.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_positionSize;
layout(location = 2) in vec4 i_color;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec3 world = i_positionSize.xyz +
                 (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * (0.5 * i_positionSize.w);
    v_corner = a_corner;
    v_color = i_color;
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// The quad's corners lie at r = 1.41, so the discard trims it to a disc whose diameter is the
// particle's size. Alpha is full up to r = 0.3, half at 0.65 and zero from 1.
constexpr const char* kParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 fragColor;
void main() {
    float r = length(v_corner);
    float alpha = v_color.a * (1.0 - smoothstep(0.3, 1.0, r));
    if (alpha <= 0.0) {
        discard;
    }
    fragColor = vec4(v_color.rgb, alpha);
}
)";

// Positions are already in world space, so there is no model matrix; a line whose ends differ in
// colour blends along its length.
constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProj;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

constexpr const char* kLineFragment = R"(
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color;
}
)";

// Interface quads and text, and world-space text. shape: x kind (0 plain, 1 rounded, 2 circle,
// 3 glyph), yz half size in pixels, w corner radius; for shapes a_uv is the offset from the
// quad's centre in pixels, for glyphs the atlas coordinate.
constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shape;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_shape = a_shape;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Kinds are whole numbers tested from the highest down against midpoints. Above 4.5 the quad
// samples the sprite sheet; 4 is the wipe, where shape.w holds progress instead of a radius. Its r
// is 0 at the centre and 1 in the corners: progress 0 puts the edge at 1.05, covering nothing, and
// 1 puts it at -0.05, covering everything. For boxes, d is the signed distance to the outline in
// pixels, so alpha is 1 at d = -0.5, half on the outline and 0 at 0.5. A circle's radius is the
// smaller half size, so an oblong rectangle becomes a capsule.
constexpr const char* kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shape;
uniform sampler2D u_atlas;
uniform sampler2D u_sprites;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    float alpha = v_color.a;
    if (v_shape.x > 4.5) {
        vec4 texel = texture(u_sprites, v_uv);
        alpha *= texel.a;
        if (alpha <= 0.0) {
            discard;
        }
        fragColor = vec4(v_color.rgb * texel.rgb, alpha);
        return;
    }
    if (v_shape.x > 3.5) {
        // A screen wipe closing in from the corners as _Progress goes from 0 to 1.
        float r = length(v_uv / v_shape.yz) * 0.7071;
        float edge = (1.0 - v_shape.w) * 1.1 - 0.05;
        alpha *= smoothstep(edge - 0.04, edge + 0.04, r);
    } else if (v_shape.x > 2.5) {
        alpha *= texture(u_atlas, v_uv).r;
    } else if (v_shape.x > 0.5) {
        float radius = v_shape.x > 1.5 ? min(v_shape.y, v_shape.z) : v_shape.w;
        float d = RoundedBox(v_uv, v_shape.yz, radius);
        alpha *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (alpha <= 0.0) {
        discard;
    }
    fragColor = vec4(v_color.rgb, alpha);
}
)";

// Only the mesh fragment body tests these defines. Lit is the plain case and needs none.
const char* Defines(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Unlit:
        return "#define UNLIT\n";
    case ShaderKind::Ground:
        return "#define GROUND\n";
    case ShaderKind::Blob:
        return "#define BLOB\n";
    default:
        return "";
    }
}

} // namespace

// The preamble must lead because #version has to precede any other statement or directive. Ground
// on desktop thus begins "#version 330 core", then "#define GROUND", then the mesh body. A kind
// without its own case gets the mesh sources.
ShaderText ShaderLibrary::Compose(ShaderKind kind, ShaderDialect dialect) {
    const std::string head = ShaderPreamble(dialect) + Defines(kind);
    switch (kind) {
    case ShaderKind::Particle:
        return {head + kParticleVertex, head + kParticleFragment};
    case ShaderKind::Line:
        return {head + kLineVertex, head + kLineFragment};
    case ShaderKind::Overlay:
        return {head + kOverlayVertex, head + kOverlayFragment};
    default:
        return {head + kMeshVertex, head + kMeshFragment};
    }
}

const char* ShaderLibrary::Name(ShaderKind kind) {
    return EnumName(kind);
}

// The match is exact, including case. "blob" and "particle" are in the name table but are not
// tried here, so they give Lit, as an empty name does.
ShaderKind ShaderLibrary::FromMaterialName(const std::string& name) {
    // Materials choose among the surface shaders only; any other name draws lit.
    for (const ShaderKind kind : {ShaderKind::Unlit, ShaderKind::Ground}) {
        if (name == Name(kind)) {
            return kind;
        }
    }
    return ShaderKind::Lit;
}

} // namespace engine
