// The window's replay pace: recorded frames at the times they took, sped up by the viewer.
#include "app/ReplayPace.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// A recording of frame times, stepped as the window steps a replay.
struct Recording {
    std::vector<float> times;
    std::size_t played = 0;
    bool Done() const { return played >= times.size(); }
    float NextFrameTime() const { return Done() ? 0.0f : times[played]; }
    void StepFrame() { ++played; }
};

TEST(ReplayPace, TheSpeedDoublesUpToSixteenTimesAndThenStartsOver) {
    app::ReplayPace pace;
    std::vector<int> speeds;
    for (int press = 0; press < 6; ++press) {
        speeds.push_back(pace.speed());
        pace.SpeedUp();
    }
    EXPECT_EQ(speeds, (std::vector<int>{1, 2, 4, 8, 16, 1}));
}

TEST(ReplayPace, ADrawnFrameStepsTheRecordedFramesItsTimeTimesTheSpeedPaysFor) {
    // Frames of 1/8 s keep the sums exact.
    Recording recording{std::vector<float>(100, 0.125f)};
    app::ReplayPace pace;
    EXPECT_EQ(pace.Advance(recording, 0.25f), 2);
    EXPECT_EQ(pace.Advance(recording, 0.0625f), 0) << "half a recorded frame is kept for later";
    EXPECT_EQ(pace.Advance(recording, 0.0625f), 1);
    pace.SpeedUp();
    pace.SpeedUp();
    EXPECT_EQ(pace.Advance(recording, 0.25f), 8) << "at 4x";
    EXPECT_EQ(recording.played, 11u);
}

TEST(ReplayPace, ASlowMachineNeitherStepsWithoutEndNorCatchesUpMoreThanASecond) {
    Recording recording{std::vector<float>(1000, 0.01f)};
    app::ReplayPace pace;
    for (int press = 0; press < 4; ++press) {
        pace.SpeedUp(); // 16x
    }
    // A drawn frame of a whole second at 16x pays for 1,600 frames: 64 are stepped, and of what is
    // left over only a second carries on.
    EXPECT_EQ(pace.Advance(recording, 1.0f), app::ReplayPace::kMostStepsPerFrame);
    pace.SpeedUp(); // back to 1x
    EXPECT_EQ(pace.Advance(recording, 0.0f), app::ReplayPace::kMostStepsPerFrame);
    EXPECT_EQ(pace.Advance(recording, 0.0f), 100 - app::ReplayPace::kMostStepsPerFrame);
    EXPECT_EQ(pace.Advance(recording, 0.0f), 0);
    // The end of the recording stops it, whatever is paid for.
    pace.Restart();
    Recording shortOne{{0.01f, 0.01f}};
    EXPECT_EQ(pace.Advance(shortOne, 1.0f), 2);
    EXPECT_TRUE(shortOne.Done());
}

} // namespace
