/*
 * Reads and writes a gradient as a JSON list of colour keys. Load builds the complete list aside
 * and hands it over in one step at the end, so a fault in any entry leaves the existing gradient
 * untouched. Path segments for the index and the member follow the reading, so an error names the
 * exact spot.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/registry/FieldCodec.h"

namespace engine {

// Content writes a gradient as its colour keys: [{"time": 0, "color": [1, 1, 1]}, ...].
template <> struct FieldCodec<Gradient> {
    static std::string TypeName() { return "Gradient"; }

    static void Load(Gradient& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_array()) {
            loader.Fail("expected a list of colour keys, found " + detail::TypeNameOf(v));
            return;
        }
        std::vector<GradientColorKey> keys;
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldPath path(loader, std::to_string(i));
            const nlohmann::json& entry = v[i];
            if (!entry.is_object() || !entry.contains("time") || !entry.contains("color")) {
                loader.Fail("expected {\"time\": t, \"color\": [r, g, b(, a)]}");
                return;
            }
            GradientColorKey key;
            {
                FieldPath time(loader, "time");
                // The type test comes first because get<double> throws on a non-number. The
                // comparisons are negated so that a NaN would fail too; 0 and 1 themselves are
                // accepted.
                if (!entry["time"].is_number() || !(entry["time"].get<double>() >= 0.0) ||
                    !(entry["time"].get<double>() <= 1.0)) {
                    loader.Fail("expected a number from 0 to 1");
                    return;
                }
                key.time = entry["time"].get<float>();
            }
            {
                // The time segment has ended with its block, so this one sits beside it rather
                // than inside it.
                FieldPath color(loader, "color");
                // Alpha starts at 1, so a colour given as three numbers is opaque.
                float f[4] = {1, 1, 1, 1};
                if (!detail::LoadFloats<4>(f, entry["color"], loader, 3)) {
                    return;
                }
                key.color = Color{f[0], f[1], f[2], f[3]};
            }
            keys.push_back(key);
        }
        out.SetKeys(std::move(keys));
    }

    static void Copy(const Gradient& src, Gradient& dst, const CloneMap&) { dst = src; }

    static nlohmann::json Save(const Gradient& g) {
        nlohmann::json out = nlohmann::json::array();
        for (const GradientColorKey& key : g.keys()) {
            out.push_back({{"time", key.time}, {"color", FieldCodec<Color>::Save(key.color)}});
        }
        return out;
    }
};

} // namespace engine
