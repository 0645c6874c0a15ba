#pragma once

#include <functional>
#include <utility>

namespace engine {

// A registration that is taken back when this goes, for whoever registers for a while only (a test
// that adds a type or a settings section of its own leaves the registries as it found them).
class [[nodiscard]] ScopedRegistration {
public:
    ScopedRegistration() = default;
    explicit ScopedRegistration(std::function<void()> undo) : _undo(std::move(undo)) {}
    ~ScopedRegistration() { Release(); }
    ScopedRegistration(ScopedRegistration&& other) noexcept : _undo(std::exchange(other._undo, {})) {}
    ScopedRegistration& operator=(ScopedRegistration&& other) noexcept {
        if (this != &other) {
            Release();
            _undo = std::exchange(other._undo, {});
        }
        return *this;
    }
    ScopedRegistration(const ScopedRegistration&) = delete;
    ScopedRegistration& operator=(const ScopedRegistration&) = delete;

    // Takes the registration back now.
    void Release() {
        if (auto undo = std::exchange(_undo, {})) {
            undo();
        }
    }

private:
    std::function<void()> _undo;
};

} // namespace engine
