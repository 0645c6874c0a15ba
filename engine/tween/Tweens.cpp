/*
 * Runs the world's tweens from its animation event. Play adds an Entry to _entries, which owns it,
 * and to _byId, which handles use to find it. Step moves each entry on through Advance, which
 * counts off the delay, calls start once, then applies the eased fraction. End takes an entry out
 * of _byId at once but leaves it in _entries, and Collect frees it when no step is running, so the
 * indices Step uses stay valid.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

namespace engine {

struct Tweens::Entry {
    std::uint64_t id = 0;
    ObjectId target = NoObject;
    ObjectId holder = NoObject;
    float duration = 0.0f;
    float delay = 0.0f;
    // Seconds on the tween's clock, not counting the delay; the last step may carry it past
    // duration.
    float elapsed = 0.0f;
    Ease ease = kDefaultEase;
    TweenClock clock = TweenClock::Scaled;
    bool started = false;
    bool ended = false;
    StartFn start;
    ApplyFn apply;
    std::function<void()> complete;

    bool Concerns(ObjectId object) const { return target == object || holder == object; }
    // The start and apply functions may refer to these objects, so this is checked before they are
    // called. An asset's tween has no holder to check.
    bool TargetGone() const {
        return !ObjectTable::IsLive(target) || (holder != NoObject && !ObjectTable::IsLive(holder));
    }
};

Tweens::Tweens(World& world) : _world(world) {
    _world.OnAnimate().Add(this, &Tweens::Step);
}

Tweens::~Tweens() {
    _world.OnAnimate().Remove(this, &Tweens::Step);
}

TweenHandle Tweens::Play(const Object& target, const Object* holder, float duration, StartFn start,
                         ApplyFn apply) {
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->target = target.id();
    entry->holder = holder != nullptr ? holder->id() : NoObject;
    entry->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    entry->start = std::move(start);
    entry->apply = std::move(apply);
    _byId.emplace(entry->id, entry.get());
    _entries.push_back(std::move(entry));
    // The local pointer is empty after the move, so the id is read from the list.
    return TweenHandle(this, _entries.back()->id);
}

TweenHandle Tweens::To(const Object& target, const Object* holder, std::function<float()> get,
                       std::function<void(float)> set, float end, float duration) {
    // Shared by both functions: start fills it and apply blends from it. From 0.2 to 1 at eased
    // 0.75 writes 0.8.
    auto from = std::make_shared<float>(0.0f);
    return Play(
        target, holder, duration, [from, get = std::move(get)] { *from = get(); },
        [from, set = std::move(set), end](float eased) { set(*from + (end - *from) * eased); });
}

int Tweens::Kill(const Object& object, bool complete) {
    int stopped = 0;
    // By index: a completion may make new tweens, which are not stopped by this call.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (!entry.ended && entry.Concerns(object.id())) {
            End(entry, complete && !entry.TargetGone());
            ++stopped;
        }
    }
    Collect();
    return stopped;
}

void Tweens::KillAll() {
    // No completion runs here, so the list cannot change during the loop.
    for (const auto& entry : _entries) {
        if (!entry->ended) {
            End(*entry, false);
        }
    }
    Collect();
}

int Tweens::CountOf(const Object& object) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&object](const auto& entry) {
        return !entry->ended && entry->Concerns(object.id());
    }));
}

void Tweens::Step(float scaledSeconds, float unscaledSeconds) {
    ++_stepping;
    // Fixed before the loop, so tweens made by a callback wait for the next step. Entries are
    // separate heap objects, so the reference below survives growth of the list.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (entry.ended) {
            continue;
        }
        if (entry.TargetGone()) {
            End(entry, false);
            continue;
        }
        Advance(entry, entry.clock == TweenClock::Real ? unscaledSeconds : scaledSeconds);
    }
    --_stepping;
    Collect();
}

void Tweens::Advance(Entry& entry, float seconds) {
    // With a delay of 0.1 and a frame of 0.25 the delay drops to -0.15, and the tween starts with
    // 0.15 seconds already counted.
    if (entry.delay > 0.0f) {
        entry.delay -= seconds;
        if (entry.delay > 0.0f) {
            return;
        }
        // The part of the frame beyond the delay counts toward the tween.
        seconds = -entry.delay;
        entry.delay = 0.0f;
    }
    if (!entry.started) {
        entry.started = true;
        if (entry.start) {
            entry.start();
        }
    }
    entry.elapsed += seconds;
    // A duration of 0 gives fraction 1 at the first step after the delay, even when the clock is
    // paused and adds 0 seconds.
    const float fraction = entry.duration > 0.0f ? std::min(1.0f, entry.elapsed / entry.duration) : 1.0f;
    if (entry.apply) {
        entry.apply(EaseValue(entry.ease, fraction));
    }
    if (fraction >= 1.0f) {
        End(entry, true);
    }
}

void Tweens::End(Entry& entry, bool complete) {
    // Done before the completion runs, so within it the tween's own handle finds nothing:
    // IsPlaying is false and Kill has no effect.
    entry.ended = true;
    _byId.erase(entry.id);
    if (!complete) {
        return;
    }
    // A tween completed during its delay has read nothing yet, and apply may need what start
    // prepares, such as the curve of a shake.
    if (!entry.started) {
        entry.started = true;
        if (entry.start) {
            entry.start();
        }
    }
    if (entry.elapsed < entry.duration && entry.apply) {
        entry.apply(1.0f);
    }
    // Moved out first: the callback may make tweens, which may grow the entry list.
    if (auto callback = std::move(entry.complete)) {
        callback();
    }
}

Tweens::Entry* Tweens::Find(std::uint64_t id) const {
    const auto found = _byId.find(id);
    return found != _byId.end() ? found->second : nullptr;
}

void Tweens::Collect() {
    if (_stepping > 0) {
        return;
    }
    std::erase_if(_entries, [](const auto& entry) { return entry->ended; });
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Ids count up from 1 and are not reused, so the 0 of a default handle and the id of an ended
    // tween find no entry.
    if (Tweens::Entry* entry = _tweens != nullptr ? _tweens->Find(_id) : nullptr) {
        entry->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetClock(TweenClock clock) {
    if (Tweens::Entry* entry = _tweens != nullptr ? _tweens->Find(_id) : nullptr) {
        entry->clock = clock;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tweens::Entry* entry = _tweens != nullptr ? _tweens->Find(_id) : nullptr) {
        // Advance looks at the delay first, so setting one on a started tween holds it where it
        // is; the start value is not read again.
        entry->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tweens::Entry* entry = _tweens != nullptr ? _tweens->Find(_id) : nullptr) {
        // One callback is kept; a second call replaces the first.
        entry->complete = std::move(callback);
    }
    return *this;
}

bool TweenHandle::IsPlaying() const {
    return _tweens != nullptr && _tweens->Find(_id) != nullptr;
}

void TweenHandle::Kill(bool complete) const {
    Tweens::Entry* entry = _tweens != nullptr ? _tweens->Find(_id) : nullptr;
    if (entry == nullptr) {
        return;
    }
    _tweens->End(*entry, complete && !entry->TargetGone());
    _tweens->Collect();
}

} // namespace engine
