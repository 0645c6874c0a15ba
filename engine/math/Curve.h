#pragma once

#include <vector>

namespace engine {

// A curve of keys (time, value), straight between keys and flat beyond the ends: fade transitions
// and other authored shapes over time. Keys are kept in time order.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    float Evaluate(float time) const;
    // The time of the last key; 0 without keys.
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }
    const std::vector<CurveKey>& keys() const { return _keys; }
    bool empty() const { return _keys.empty(); }

private:
    std::vector<CurveKey> _keys;
};

} // namespace engine
