/*
 * Turns a JSON object into gravity and layer pairs, and applies them to a physics world in a
 * separate second stage. Parse goes through the whole object and reports faults through the
 * callback; only a faultless value becomes settings. Register joins the stages: the registered
 * function parses at once and returns a closure that applies the result when it is given a world.
 */
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/JsonPointer.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/registry/JsonNumber.h"
#include "engine/registry/SettingsRegistry.h"

namespace engine {

namespace {

bool IsLayer(const nlohmann::json& v) {
    return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < LayerCount;
}

} // namespace

std::optional<PhysicsSettings> PhysicsSettings::Parse(const nlohmann::json& value, const std::string& pointer,
                                                      const FailFn& fail) {
    if (!value.is_object()) {
        fail(pointer, "expected an object with \"gravity\" and \"ignoreLayerCollisions\"");
        return std::nullopt;
    }
    PhysicsSettings settings;
    bool ok = true;
    for (const auto& [key, entry] : value.items()) {
        const std::string at = JsonPointer::Join(pointer, key);
        if (key == "gravity") {
            if (!entry.is_array() || entry.size() != 3 ||
                !std::all_of(entry.begin(), entry.end(),
                             [](const auto& n) { return JsonNumber::FitsFloat(n); })) {
                fail(at, "expected an array of 3 numbers (m/s²) within float's range");
                ok = false;
                // Goes on to the next key, so that one pass also reports the faults of later
                // entries.
                continue;
            }
            settings.gravity = Vec3(entry[0].get<float>(), entry[1].get<float>(), entry[2].get<float>());
        } else if (key == "ignoreLayerCollisions") {
            if (!entry.is_array()) {
                fail(at, "expected an array of layer pairs such as [6, 7]");
                ok = false;
                continue;
            }
            for (std::size_t i = 0; i < entry.size(); ++i) {
                const nlohmann::json& pair = entry[i];
                if (!pair.is_array() || pair.size() != 2 || !IsLayer(pair[0]) || !IsLayer(pair[1])) {
                    fail(JsonPointer::Join(at, std::to_string(i)),
                         "expected a pair of layer numbers from 0 to 31");
                    ok = false;
                    continue;
                }
                settings.ignoreLayerCollisions.emplace_back(pair[0].get<int>(), pair[1].get<int>());
            }
        } else {
            fail(at, "unknown physics setting (known: gravity, ignoreLayerCollisions)");
            ok = false;
        }
    }
    // Valid parts are thrown away along with the faulty one. An empty object is no fault and gives
    // settings that change nothing.
    return ok ? std::optional<PhysicsSettings>(std::move(settings)) : std::nullopt;
}

void PhysicsSettings::ApplyTo(PhysicsWorld& physics) const {
    if (gravity.has_value()) {
        physics.setGravity(*gravity);
    }
    // The pairs are added to a copy of the present matrix and set in one go, so a long list costs
    // at most one filter refresh. Pairs ignored before stay ignored.
    CollisionMatrix matrix = physics.collisionMatrix();
    for (const auto& [a, b] : ignoreLayerCollisions) {
        matrix.SetIgnore(a, b, true);
    }
    physics.setCollisionMatrix(matrix);
}

void PhysicsSettings::Register() {
    SettingsRegistry::Instance().Register(
        "physics",
        [](const nlohmann::json& value, const std::string& pointer,
           const SettingsRegistry::Fail& fail) -> std::optional<SettingsRegistry::Apply> {
            std::optional<PhysicsSettings> settings = Parse(value, pointer, fail);
            if (!settings) {
                return std::nullopt;
            }
            // The closure owns the settings, because the local they came from is gone by the time
            // it runs.
            return [settings = std::move(*settings)](World& world) {
                settings.ApplyTo(world.GetService<PhysicsWorld>());
            };
        });
}

} // namespace engine
