#pragma once

#include <functional>

namespace engine {

// The loop that shows a window's frames. On the desktop it calls `frame` back to back until it returns
// false, then `finish`, and returns after that. In the browser a page may not block: the loop calls
// `frame` once per animation frame of the page and Run returns at once, so everything the frames use
// must outlive the call (keep it off the caller's stack). The frame code is the same either way.
class MainLoop {
public:
    using Frame = std::function<bool()>;
    using Finish = std::function<void()>;

    static void Run(Frame frame, Finish finish);
    // True where the display paces the frames (the browser's animation frames), so that waiting for
    // a frame rate would only hold the page up.
    static bool PacedByDisplay();
};

} // namespace engine
