#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace app {

// A 64-bit FNV-1a hash, built up piece by piece. It tells runs and content folders apart; it is
// no defence against someone forging a match on purpose.
class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    void Add(std::string_view text) {
        Add(text.data(), text.size());
        Add("\0", 1); // so that "ab"+"c" and "a"+"bc" differ
    }
    // The exact bits: two values hash alike only when they are identical.
    template <class T> void AddValue(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        Add(bytes, sizeof(T));
    }

    std::uint64_t value() const { return _hash; }
    std::string Hex() const;

private:
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

} // namespace app
