/*
 * Translates a set of bit flags to and from JSON, with EnumNames<E>::values as the whole
 * vocabulary. Load takes one of three routes by the kind of JSON value, and each writes the result
 * only after its checks pass, so a refused value leaves the field as it was. Names are looked up
 * one at a time, while a number is tested against the union of the listed flags.
 */
#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/registry/FieldCodec.h"

namespace engine {

// Content form of a flag-set enumeration whose single flags are listed in EnumNames<E>: a number
// (any combination of the known flags), one flag's name, or an array of names. Saved as the array.
// Use it as `template <> struct engine::FieldCodec<MyFlags> : engine::FlagCodec<MyFlags> {};`.
template <class E> struct FlagCodec {
    using Bits = std::underlying_type_t<E>;

    static std::string TypeName() { return "flags"; }

    static void Load(E& out, const nlohmann::json& v, FieldLoader& loader) {
        if (v.is_number_integer()) {
            const auto bits = v.get<long long>();
            // With flags 1, 2 and 4 listed, Known() is 7: 5 passes because 5 & ~7 is 0, while 9
            // leaves bit 8 over and is refused. Zero passes as the empty set.
            if (bits < 0 || (bits & ~static_cast<long long>(Known())) != 0) {
                loader.Fail("unknown flags in " + std::to_string(bits));
                return;
            }
            out = static_cast<E>(bits);
            return;
        }
        if (v.is_string()) {
            Bits flag = 0;
            if (FlagNamed(v.get<std::string>(), flag, loader)) {
                out = static_cast<E>(flag);
            }
            return;
        }
        if (!v.is_array()) {
            loader.Fail("expected a number, a flag's name or an array of names, found " +
                        detail::TypeNameOf(v));
            return;
        }
        // An empty array gives 0, and a repeated name just sets the same bit again.
        Bits bits = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldPath path(loader, std::to_string(i));
            Bits flag = 0;
            if (!v[i].is_string()) {
                loader.Fail("expected the name of a flag, found " + detail::TypeNameOf(v[i]));
                return;
            }
            if (!FlagNamed(v[i].get<std::string>(), flag, loader)) {
                return;
            }
            bits |= flag;
        }
        out = static_cast<E>(bits);
    }

    static void Copy(const E& src, E& dst, const CloneMap&) { dst = src; }

    static nlohmann::json Save(const E& v) {
        nlohmann::json names = nlohmann::json::array();
        for (const auto& [value, name] : EnumNames<E>::values) {
            const auto flag = static_cast<Bits>(value);
            // An entry of zero would match every value, so it is skipped. An entry of several bits
            // is written only when all of them are set: with 1, 2 and 3 listed, a value of 3 saves
            // all three names, which load back to 3.
            if (flag != 0 && (static_cast<Bits>(v) & flag) == flag) {
                names.push_back(std::string(name));
            }
        }
        return names;
    }

private:
    static Bits Known() {
        Bits bits = 0;
        for (const auto& [value, name] : EnumNames<E>::values) {
            bits |= static_cast<Bits>(value);
        }
        return bits;
    }

    static bool FlagNamed(const std::string& text, Bits& out, FieldLoader& loader) {
        std::string known;
        for (const auto& [value, name] : EnumNames<E>::values) {
            if (name == text) {
                out = static_cast<Bits>(value);
                return true;
            }
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        loader.Fail("unknown flag \"" + text + "\" (expected one of " + known + ")");
        return false;
    }
};

} // namespace engine
