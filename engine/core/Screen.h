#pragma once

namespace engine {

// The screen the game draws on and reads touches from, in pixels. Portrait 540 x 960 until the
// platform says otherwise; each thread has its own, so headless runs on threads pick theirs.
class Screen {
public:
    static int width();
    static int height();
    // Pixels per inch.
    static float dpi();

    // Sizes below one pixel are taken as one.
    static void SetResolution(int width, int height);
    static void setDpi(float dpi);

    static void Reset();
};

} // namespace engine
