#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;

// The "physics" entry of settings.json:
//   {"gravity": [0, -9.81, 0], "ignoreLayerCollisions": [[6, 7], [8, 8]]}
// Both keys are optional; listed layer pairs make no contacts with each other.
struct PhysicsSettings {
    using FailFn = std::function<void(const std::string& pointer, const std::string& reason)>;

    std::optional<Vec3> gravity;
    std::vector<std::pair<int, int>> ignoreLayerCollisions;

    // Reads `value` found at `pointer`; each fault goes to `fail` with the JSON pointer of the
    // faulty part. Nothing is returned when there is any fault, so nothing half applies.
    static std::optional<PhysicsSettings> Parse(const nlohmann::json& value, const std::string& pointer,
                                                const FailFn& fail);
    void ApplyTo(PhysicsWorld& physics) const;

    // Makes "physics" a section of settings.json.
    static void Register();
};

} // namespace engine
