/*
 * Keeps the process-wide settings in one static object and offers hooks for quitting and focus
 * changes. Quit and SetFocused only raise their hooks; the reaction is up to the subscribers.
 */
#include "engine/core/Application.h"

namespace engine {

namespace {
// These initial values are also what ResetSettings goes back to.
struct Settings {
    int targetFrameRate = -1;
    bool multiTouchEnabled = true;
};

// Created on first call, so it can be used during static initialization elsewhere.
Settings& settings() {
    static Settings s;
    return s;
}
} // namespace

int Application::targetFrameRate() {
    return settings().targetFrameRate;
}
void Application::setTargetFrameRate(int framesPerSecond) {
    settings().targetFrameRate = framesPerSecond;
}
bool Application::multiTouchEnabled() {
    return settings().multiTouchEnabled;
}
void Application::setMultiTouchEnabled(bool enabled) {
    settings().multiTouchEnabled = enabled;
}

bool Application::isDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

Hook<>& Application::OnQuitting() {
    static Hook<> hook;
    return hook;
}

void Application::Quit() {
    OnQuitting().Raise();
}

Hook<bool>& Application::OnFocusChanged() {
    static Hook<bool> hook;
    return hook;
}

void Application::SetFocused(bool focused) {
    OnFocusChanged().Raise(focused);
}

// Subscribers of the hooks are not affected.
void Application::ResetSettings() {
    settings() = Settings{};
}

} // namespace engine
