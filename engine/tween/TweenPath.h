#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/registry/FieldCodec.h"

namespace engine {

// Linear: straight segments from point to point. CatmullRom: a smooth curve through every point.
enum class PathType : std::uint8_t { Linear = 0, CatmullRom = 1 };

// A path through points, travelled at an even speed: a fraction of the way is a fraction of the
// length, not of the number of points. Curves are measured with `resolution` samples per segment
// (straight segments are exact whatever the resolution).
class TweenPath {
public:
    TweenPath(std::vector<Vec3> points, PathType type = PathType::Linear, int resolution = 10);

    // The point a fraction 0..1 of the way along (clamped); the first point for an empty path of
    // one point, the origin for none.
    Vec3 At(float fraction) const;
    float length() const { return _total; }
    const std::vector<Vec3>& points() const { return _points; }

private:
    Vec3 OnSegment(std::size_t segment, float t) const;

    std::vector<Vec3> _points;
    PathType _type;
    int _samples;
    // Length from the start to each sample (samples per segment, plus the last point).
    std::vector<float> _lengths;
    float _total = 0.0f;
};

} // namespace engine

template <> struct engine::EnumNames<engine::PathType> {
    static constexpr std::pair<engine::PathType, std::string_view> values[] = {
        {engine::PathType::Linear, "Linear"},
        {engine::PathType::CatmullRom, "CatmullRom"},
    };
};
