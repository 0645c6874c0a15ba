#include "engine/core/Application.h"

#include "engine/core/WorldValue.h"

namespace engine {

namespace {
// These initial values are also what ResetSettings goes back to.
struct Settings {
    int targetFrameRate = -1;
    bool multiTouchEnabled = true;
};

// A scene sets these for its own world; another world starts from the defaults.
WorldValue<Settings> settings;
} // namespace

int Application::targetFrameRate() {
    return settings->targetFrameRate;
}
void Application::setTargetFrameRate(int framesPerSecond) {
    settings->targetFrameRate = framesPerSecond;
}
bool Application::multiTouchEnabled() {
    return settings->multiTouchEnabled;
}
void Application::setMultiTouchEnabled(bool enabled) {
    settings->multiTouchEnabled = enabled;
}

bool Application::isDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// The platform raises these on the thread that runs its window, whichever world is current.
Hook<>& Application::OnQuitting() {
    thread_local Hook<> hook;
    return hook;
}

void Application::Quit() {
    OnQuitting().Raise();
}

Hook<bool>& Application::OnFocusChanged() {
    thread_local Hook<bool> hook;
    return hook;
}

void Application::SetFocused(bool focused) {
    OnFocusChanged().Raise(focused);
}

} // namespace engine
