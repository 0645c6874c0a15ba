#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Multicast callback. Handlers are called in registration order; a handler is identified by its
// target and method (or by the key it was added with), so Remove takes out exactly what Add put in.
// Raising is safe while handlers add or remove others: handlers added during a raise wait for the
// next one, handlers removed during a raise are not called again.
template <class... Args> class Hook {
public:
    Hook() = default;
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    template <class T> void Add(T* target, void (T::*method)(Args...)) {
        Append(Entry{target, KeyOf(method), &CallMember<T>, nullptr, true});
    }

    template <class T> void Remove(T* target, void (T::*method)(Args...)) {
        RemoveWhere(target, KeyOf(method));
    }

    // Adds a free-standing handler under `key` (usually the subscriber's address).
    void Add(const void* key, std::function<void(Args...)> handler) {
        Append(Entry{key, MethodKey{}, nullptr,
                     std::make_unique<std::function<void(Args...)>>(std::move(handler)), true});
    }

    void Remove(const void* key) { RemoveWhere(key, MethodKey{}); }

    void Raise(Args... args) {
        if (_entries.empty()) {
            return;
        }
        ++_raising;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Fetch afresh each time: a handler may add entries and move the vector.
            const Entry& e = _entries[i];
            if (!e.alive) {
                continue;
            }
            if (e.thunk != nullptr) {
                e.thunk(e.target, e.method, args...);
            } else {
                // The callable lives on the heap, so it stays put while the vector moves.
                std::function<void(Args...)>* handler = e.function.get();
                (*handler)(args...);
            }
        }
        --_raising;
        CompactIfWorthIt();
    }

    std::size_t Count() const { return _entries.size() - _dead; }
    bool Empty() const { return Count() == 0; }

    void Clear() {
        for (Entry& e : _entries) {
            e.alive = false;
        }
        _byTarget.clear();
        _dead = _entries.size();
        CompactIfWorthIt(true);
    }

private:
    using MethodKey = std::array<unsigned char, 16>;
    using Thunk = void (*)(const void*, const MethodKey&, Args&...);

    struct Entry {
        const void* target;
        MethodKey method;
        Thunk thunk;
        std::unique_ptr<std::function<void(Args...)>> function;
        bool alive;
    };

    template <class M> static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large for a hook key");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class T> static void CallMember(const void* target, const MethodKey& key, Args&... args) {
        void (T::*method)(Args...) = nullptr;
        std::memcpy(&method, key.data(), sizeof(method));
        (static_cast<T*>(const_cast<void*>(target))->*method)(args...);
    }

    void Append(Entry entry) {
        _byTarget.emplace(entry.target, _entries.size());
        _entries.push_back(std::move(entry));
    }

    // Takes out the last matching registration, as removing a handler that was added twice
    // removes one of them. Found through the target index, so thousands of subscribers (timers)
    // leave in constant time each.
    void RemoveWhere(const void* target, const MethodKey& key) {
        auto [first, last] = _byTarget.equal_range(target);
        auto match = _byTarget.end();
        for (auto it = first; it != last; ++it) {
            if (_entries[it->second].method == key &&
                (match == _byTarget.end() || it->second > match->second)) {
                match = it;
            }
        }
        if (match == _byTarget.end()) {
            return;
        }
        _entries[match->second].alive = false;
        _byTarget.erase(match);
        ++_dead;
        CompactIfWorthIt();
    }

    // Dead entries are swept once they are many, and never during a raise.
    void CompactIfWorthIt(bool always = false) {
        if (_raising > 0 || _dead == 0 || (!always && _dead * 2 < _entries.size())) {
            return;
        }
        std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
        _dead = 0;
        _byTarget.clear();
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            _byTarget.emplace(_entries[i].target, i);
        }
    }

    std::vector<Entry> _entries;
    std::unordered_multimap<const void*, std::size_t> _byTarget;
    std::size_t _dead = 0;
    int _raising = 0;
};

} // namespace engine
