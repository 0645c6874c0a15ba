#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
    int width = 540;
    int height = 960;
    // The baseline phone density, where one pixel is one density-independent pixel.
    float dpi = 160.0f;
};

// Each thread picks the screen of the worlds it runs.
ScreenState& state() {
    thread_local ScreenState s;
    return s;
}
} // namespace

int Screen::width() {
    return state().width;
}

int Screen::height() {
    return state().height;
}

float Screen::dpi() {
    return state().dpi;
}

void Screen::SetResolution(int width, int height) {
    state().width = std::max(1, width);
    state().height = std::max(1, height);
}

void Screen::setDpi(float dpi) {
    state().dpi = std::max(1.0f, dpi);
}

void Screen::Reset() {
    state() = ScreenState{};
}

} // namespace engine
