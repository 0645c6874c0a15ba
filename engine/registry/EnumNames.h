#pragma once

#include <string_view>
#include <utility>

namespace engine {

// Names of an enum's values for content, traces and logs: specialise with
// `static constexpr std::pair<E, std::string_view> values[] = {...};`.
template <class E> struct EnumNames;

// The name EnumNames<E> gives `value`, or `unknown` for a value the table leaves out.
template <class E> const char* EnumName(E value, const char* unknown = "?") {
    for (const auto& [candidate, name] : EnumNames<E>::values) {
        if (candidate == value) {
            return name.data(); // the names are string literals
        }
    }
    return unknown;
}

} // namespace engine
