/*
 * Fills a rectangle around its object with copies of a prop, once, in Awake. A random stream built
 * from the seed first yields all the points, then the turns of the copies, so the order of draws
 * decides the layout. Validate checks the authored fields, including the grid size that the region
 * and radius lead to together.
 */
#include "game/utility/PoissonDiscScatter.h"

#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "game/utility/PoissonDiscSampling.h"

namespace game {

namespace {
// Far more than any level wants; keeps a typo in the size from building a huge grid.
constexpr float kMaxCellsAcross = 2000.0f;
} // namespace

void PoissonDiscScatter::Awake() {
    const engine::SceneObject* original = prop.get();
    // Without a prop nothing is drawn, placed or traced, and the count stays 0.
    if (original == nullptr) {
        return;
    }
    engine::RandomSource random(seed);
    const auto points =
        PoissonDiscSampling::GeneratePoints(radius, regionSize, numSamplesBeforeRejection, random);
    // The points run from 0 up to the region's size, so half of it is taken off to centre them: in
    // a 10 by 10 region, (7, 4) becomes (2, -1).
    const engine::Vec2 half = regionSize * 0.5f;
    engine::World& world = gameObject().world();
    for (const engine::Vec2& point : points) {
        const engine::Vec2 local = point - half;
        if (glm::length(local) < clearRadius) {
            continue;
        }
        // Drawn after all points are fixed, so switching randomYaw leaves the positions alone.
        // Skipped points draw no yaw, so a new clearRadius can change the yaws of later copies.
        const float yaw = randomYaw ? random.Range(0.0f, 360.0f) : 0.0f;
        engine::SceneObject* copy = world.Instantiate(*original, std::nullopt, std::nullopt, &gameObject());
        // The layout's second axis becomes z; height stays at this object's own level.
        copy->transform().setLocalPosition(engine::Vec3(local.x, 0.0f, local.y));
        copy->transform().setLocalRotation(engine::math::FromEulerDegrees(engine::Vec3(0.0f, yaw, 0.0f)));
        ++_placed;
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("scatter", {{"object", gameObject().name()}, {"count", _placed}, {"seed", seed}});
    }
}

void PoissonDiscScatter::Describe(engine::TypeBuilder& t) {
    t.Field("prop", &PoissonDiscScatter::prop);
    t.Field("regionSize", &PoissonDiscScatter::regionSize).Unit("wu");
    t.Field("radius", &PoissonDiscScatter::radius).Above(0).Unit("wu");
    t.Field("numSamplesBeforeRejection", &PoissonDiscScatter::numSamplesBeforeRejection).InRange(1, 100);
    t.Field("seed", &PoissonDiscScatter::seed);
    t.Field("randomYaw", &PoissonDiscScatter::randomYaw);
    t.Field("clearRadius", &PoissonDiscScatter::clearRadius).AtLeast(0).Unit("wu");
    t.Validate(&PoissonDiscScatter::Validate);
}

void PoissonDiscScatter::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& scatter = static_cast<const PoissonDiscScatter&>(self);
    engine::RequireAssigned(loader, scatter.prop.wasAssigned(), "prop");
    const auto fail = [&](const char* field, const char* reason) {
        engine::FieldPath path(loader, field);
        loader.Fail(reason);
    };
    // The radius, the tries and the clear radius keep to the limits declared with them; the region
    // also has to fit the grid, which only the radius tells.
    if (scatter.radius > 0.0f && (!(scatter.regionSize.x >= 0.0f && scatter.regionSize.y >= 0.0f) ||
                                  scatter.regionSize.x / scatter.radius > kMaxCellsAcross ||
                                  scatter.regionSize.y / scatter.radius > kMaxCellsAcross)) {
        // With a radius of 2, a side may be up to 4000 long.
        fail("regionSize", "must be at least 0 and at most 2000 radii across");
    }
}

} // namespace game
