#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Hook.h"
#include "engine/core/World.h"
#include "engine/input/InputBackend.h"
#include "engine/input/Touch.h"

namespace engine {

// The touches of the current frame, sampled from one back end at the start of every frame.
// Phase rules: a finger is Began on the first frame it is reported, then Moved (its position
// changed) or Stationary, and Ended or Canceled on the frame it goes; the frame after, it is gone.
// Touches are listed in the order their fingers landed. With multi-touch off only one finger is
// reported: a finger that lands while another is reported is ignored until it lifts.
class InputSystem : public WorldService {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Takes over the back end; fingers held on the previous one are cancelled on the next frame.
    template <class B> B& SetBackend(std::unique_ptr<B> backend) {
        B& ref = *backend;
        ReplaceBackend(std::move(backend));
        return ref;
    }
    InputBackend* backend() const { return _backend.get(); }
    // Hands the back end over (to wrap it, say) and leaves none; fingers held on it are cancelled
    // on the next frame, as with SetBackend.
    std::unique_ptr<InputBackend> ReleaseBackend();

    int touchCount() const { return static_cast<int>(_reported.size()); }
    const std::vector<Touch>& touches() const { return _reported; }
    // The reported touch of `fingerId`, or null.
    const Touch* FindTouch(int fingerId) const;

    // Raised right after each sample, before any component runs: on-screen controls read the
    // fingers here so that every reader of their values sees this frame's.
    Hook<>& OnSampled() { return _sampled; }

    // Engine side: runs on the world's input step.
    void Sample();

private:
    struct Tracked {
        Touch touch;
        Vec2 previous{0.0f};
        bool ignored = false;
    };

    void ReplaceBackend(std::unique_ptr<InputBackend> backend);
    Tracked* Find(int fingerId);
    bool Apply(const TouchEvent& event);
    void IgnoreExtraFingers();

    World& _world;
    std::unique_ptr<InputBackend> _backend;
    std::vector<Tracked> _tracked;
    std::vector<TouchEvent> _deferred;
    std::vector<Touch> _reported;
    Hook<> _sampled;
};

} // namespace engine
