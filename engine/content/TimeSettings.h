#pragma once

namespace engine {

// The frame-time entries of settings.json:
//   "fixedDeltaTime": 0.02     length of one fixed step [Units: s] [Limit: 0.001 to 1]
//   "maximumDeltaTime": 0.333  longest frame the simulation takes [Units: s] [Limit: 0.001 to 1]
// The lower limit keeps a frame from running millions of fixed steps.
class TimeSettings {
public:
    static constexpr double kMinimumSeconds = 0.001;
    static constexpr double kMaximumSeconds = 1.0;

    static void Register();
};

} // namespace engine
