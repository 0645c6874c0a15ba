#pragma once

#include <string>

namespace game {

// One animated material property of a ShaderAnimator: where it starts, where it stops and where it
// stands now. The base does nothing; each value type says how it steps and when it is done.
template <class T> class ShaderParamInfo {
public:
    virtual ~ShaderParamInfo() = default;

    std::string param;
    // [Units: s] Not read by the animator.
    float duration = 1.0f;
    T initialValue{};
    T finalValue{};
    T currentValue{};

    virtual void Start() {}
    virtual void Update(T /*value*/) {}
    virtual bool IsCompleted() const { return false; }
    virtual T CurrentValue() const { return currentValue; }
};

} // namespace game
