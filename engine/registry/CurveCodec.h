/*
 * Lets a Curve be a content field: the whole list is checked into a local vector first, so a bad
 * key leaves the field as it was.
 */
#pragma once

#include <cmath>

#include "engine/math/Curve.h"
#include "engine/registry/FieldCodec.h"

namespace engine {

// Content form: [[time, value], ...] with finite numbers, at least one key.
template <> struct FieldCodec<Curve> {
    static std::string TypeName() { return "curve"; }
    static void Load(Curve& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_array() || v.empty()) {
            loader.Fail("expected a curve: a list of [time, value] keys, at least one");
            return;
        }
        std::vector<CurveKey> keys;
        // Times are not compared here, so the keys reach the Curve constructor in the order
        // written.
        for (const auto& key : v) {
            // The size test has to come before key[0] and key[1]: indexing a const JSON array past
            // its end is undefined.
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number() ||
                !std::isfinite(key[0].get<double>()) || !std::isfinite(key[1].get<double>())) {
                loader.Fail("every key of a curve is [time, value] with two finite numbers");
                return;
            }
            keys.push_back({key[0].get<float>(), key[1].get<float>()});
        }
        out = Curve(std::move(keys));
    }
    static void Copy(const Curve& src, Curve& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const Curve& curve) {
        nlohmann::json keys = nlohmann::json::array();
        for (const CurveKey& key : curve.keys()) {
            keys.push_back({key.time, key.value});
        }
        return keys;
    }
};

} // namespace engine
