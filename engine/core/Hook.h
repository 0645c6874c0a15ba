#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Multicast callback. Handlers are called in registration order; a handler is identified by its
// target and method (or by the key it was added with), so Remove takes out exactly what Add put in.
// Raising is safe while handlers add or remove others: handlers added during a raise wait for the
// next one, handlers removed during a raise are not called again.
template <class... Args>
class Hook {
public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        _entries.push_back(Entry{target, KeyOf(method), &CallMember<T>, {}, true});
    }

    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        RemoveWhere(target, KeyOf(method));
    }

    // Adds a free-standing handler under `key` (usually the subscriber's address).
    void Add(const void* key, std::function<void(Args...)> handler) {
        _entries.push_back(Entry{key, MethodKey{}, nullptr, std::move(handler), true});
    }

    void Remove(const void* key) { RemoveWhere(key, MethodKey{}); }

    void Raise(Args... args) {
        if (_entries.empty()) {
            return;
        }
        ++_raising;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& e = _entries[i];
            if (!e.alive) {
                continue;
            }
            if (e.thunk != nullptr) {
                e.thunk(e.target, e.method, args...);
            } else {
                // Copy: the handler may remove itself, which must not destroy the callable mid-call.
                auto handler = e.function;
                handler(args...);
            }
        }
        if (--_raising == 0 && _dirty) {
            std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
            _dirty = false;
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : _entries) {
            n += e.alive ? 1 : 0;
        }
        return n;
    }

    bool Empty() const { return Count() == 0; }

    void Clear() {
        if (_raising > 0) {
            for (Entry& e : _entries) {
                e.alive = false;
            }
            _dirty = true;
            return;
        }
        _entries.clear();
    }

private:
    using MethodKey = std::array<unsigned char, 16>;
    using Thunk = void (*)(const void*, const MethodKey&, Args&...);

    struct Entry {
        const void* target;
        MethodKey method;
        Thunk thunk;
        std::function<void(Args...)> function;
        bool alive;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large for a hook key");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class T>
    static void CallMember(const void* target, const MethodKey& key, Args&... args) {
        void (T::*method)(Args...) = nullptr;
        std::memcpy(&method, key.data(), sizeof(method));
        (static_cast<T*>(const_cast<void*>(target))->*method)(args...);
    }

    // Removes the last matching live entry, as removing a handler that was added twice takes
    // out one registration only.
    void RemoveWhere(const void* target, const MethodKey& key) {
        for (std::size_t i = _entries.size(); i-- > 0;) {
            Entry& e = _entries[i];
            if (!e.alive || e.target != target || e.method != key) {
                continue;
            }
            if (_raising > 0) {
                e.alive = false;
                _dirty = true;
            } else {
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    std::vector<Entry> _entries;
    int _raising = 0;
    bool _dirty = false;
};

} // namespace engine
