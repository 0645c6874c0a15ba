/*
 * Lets an AnimationCurve be a content field: loading builds a separate curve through the Vec2
 * codec, checking the key order as it goes, and assigns it to the field only at the end.
 */
#pragma once

#include <algorithm>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/registry/FieldCodec.h"

namespace engine {

// Content writes a curve as its keys, [[time, value], ...], in increasing time.
template <> struct FieldCodec<AnimationCurve> {
    static std::string TypeName() { return "curve"; }

    static void Load(AnimationCurve& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_array() || v.empty()) {
            loader.Fail("expected a non-empty list of [time, value] keys");
            return;
        }
        AnimationCurve curve;
        // Only the keys read below may end up in the curve, whatever a default-built one starts
        // with.
        curve.keys.clear();
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldPath path(loader, std::to_string(i));
            Vec2 key(0.0f);
            FieldCodec<Vec2>::Load(key, v[i], loader);
            // Equal times pass, so [[0, 1], [0, 2]] is accepted, while a time of 0.5 after a time
            // of 1 is refused.
            if (!curve.keys.empty() && key.x < curve.keys.back().time) {
                loader.Fail("keys must come in increasing time");
                return;
            }
            curve.keys.push_back({key.x, key.y});
        }
        out = std::move(curve);
    }
    static void Copy(const AnimationCurve& src, AnimationCurve& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const AnimationCurve& curve) {
        nlohmann::json out = nlohmann::json::array();
        for (const AnimationCurve::Key& key : curve.keys) {
            out.push_back({key.time, key.value});
        }
        return out;
    }
};

} // namespace engine
