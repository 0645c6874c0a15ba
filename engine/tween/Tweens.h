#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;

// The world's tweens: values that glide from where they are to a target over a time, one step per
// frame (after routines resume, before LateUpdate). Game code usually makes them through the
// shortcuts of engine/tween/TweenShortcuts.h; this is the engine room they all go through.
//
// Rules every tween follows:
// - It belongs to a target object (and, for a component, to the scene object that holds it). While
//   either is destroyed the tween ends quietly: nothing more is written and no completion runs.
// - It reads its start value when it starts (after its delay), not when it is made.
// - It advances in the frame it was made in when made before the tween step; tweens made by a
//   completion callback wait for the next frame.
// - Tweens step in the order they were made, so of two tweens on one value the later one wins.
class Tweens : public WorldService {
public:
    // Runs once when the tween starts, to read start values.
    using StartFn = std::function<void()>;
    // Writes the value for an eased fraction (0 at the start, 1 at the end; an overshooting ease
    // may go a little beyond either).
    using ApplyFn = std::function<void(float eased)>;

    explicit Tweens(World& world);
    ~Tweens() override;

    static Tweens& Of(World& world) { return world.GetService<Tweens>(); }

    // A tween on `target`; `holder` is the scene object whose destruction also ends it (none for an
    // asset). A negative or non-finite duration is taken as 0, which completes at the next step.
    TweenHandle Play(const Object& target, const Object* holder, float duration, StartFn start,
                     ApplyFn apply);
    // A float between a getter and a setter.
    TweenHandle To(const Object& target, const Object* holder, std::function<float()> get,
                   std::function<void(float)> set, float end, float duration);

    // Stops every tween whose target or holder is `object` (so a scene object takes its components'
    // tweens with it). With `complete` each jumps to its end and runs its completion. Returns how
    // many were stopped.
    int Kill(const Object& object, bool complete = false);
    void KillAll();

    // Playing tweens of `object` (as target or holder).
    int CountOf(const Object& object) const;
    std::size_t count() const { return _byId.size(); }
    // Tweens started in this world so far, ended or not.
    std::uint64_t started() const { return _nextId - 1; }

    // Engine side: one step of every tween (the world's animation step).
    void Step(float scaledSeconds, float unscaledSeconds);

private:
    friend class TweenHandle;
    struct Entry;

    Entry* Find(std::uint64_t id) const;
    void End(Entry& entry, bool complete);
    void Advance(Entry& entry, float seconds);
    void Collect();

    World& _world;
    std::vector<std::unique_ptr<Entry>> _entries; // creation order; ended entries wait for Collect
    std::unordered_map<std::uint64_t, Entry*> _byId;
    std::uint64_t _nextId = 1;
    int _stepping = 0;
};

} // namespace engine
