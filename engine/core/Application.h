#pragma once

#include "engine/core/Hook.h"

namespace engine {

// Settings that the game asks of the platform, kept by each world for itself, and the platform's
// own moments (quitting, focus), raised on the thread that runs the window.
class Application {
public:
    // -1 means "as fast as the platform presents frames".
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

    // With multi-touch off only the first finger is reported.
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    static bool isDevelopmentBuild();

    // Raised once when the program is about to quit.
    static Hook<>& OnQuitting();
    static void Quit();

    // Raised with false when the program loses the focus (a phone app sent to the background), with
    // true when it comes back.
    static Hook<bool>& OnFocusChanged();
    static void SetFocused(bool focused);
};

} // namespace engine
