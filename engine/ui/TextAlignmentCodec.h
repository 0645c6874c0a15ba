/*
 * Converts a text alignment between its JSON object and its two enums, with one name table per
 * enum serving both directions. Load goes through the keys and hands each value to LoadName, which
 * sets the enum or reports the accepted names; Save looks the names up again with NameOf. A new
 * enumerator needs an entry in its table and a larger array size, or it cannot be written by name.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// Content writes an alignment as {"horizontal": "Left", "vertical": "Top"}; a missing key keeps
// its default (Center, Middle).
template <> struct FieldCodec<TextAlignment> {
    static constexpr std::array<std::pair<HorizontalTextAlignment, std::string_view>, 3> horizontals{{
        {HorizontalTextAlignment::Left, "Left"},
        {HorizontalTextAlignment::Center, "Center"},
        {HorizontalTextAlignment::Right, "Right"},
    }};
    static constexpr std::array<std::pair<VerticalTextAlignment, std::string_view>, 4> verticals{{
        {VerticalTextAlignment::Top, "Top"},
        {VerticalTextAlignment::Middle, "Middle"},
        {VerticalTextAlignment::Bottom, "Bottom"},
        {VerticalTextAlignment::Geometry, "Geometry"},
    }};

    static std::string TypeName() { return "TextAlignment"; }

    static void Load(TextAlignment& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_object()) {
            loader.Fail("expected {\"horizontal\": ..., \"vertical\": ...}, found " + detail::TypeNameOf(v));
            return;
        }
        // Only the keys found are written, so a member without a key keeps what `out` already
        // held.
        for (const auto& [key, value] : v.items()) {
            FieldPath path(loader, key);
            if (key == "horizontal") {
                LoadName(out.horizontal, horizontals, value, loader);
            } else if (key == "vertical") {
                LoadName(out.vertical, verticals, value, loader);
            } else {
                loader.Fail("unknown key \"" + key + "\" (expected horizontal or vertical)");
            }
        }
    }

    static void Copy(const TextAlignment& src, TextAlignment& dst, const CloneMap&) { dst = src; }

    static nlohmann::json Save(const TextAlignment& v) {
        return {{"horizontal", NameOf(v.horizontal, horizontals)},
                {"vertical", NameOf(v.vertical, verticals)}};
    }

private:
    template <class E, std::size_t N>
    static void LoadName(E& out, const std::array<std::pair<E, std::string_view>, N>& names,
                         const nlohmann::json& v, FieldLoader& loader) {
        // A value that is not a string becomes empty text, which equals no name in the tables, so
        // it fails below with the same message as a misspelt name.
        const std::string text = v.is_string() ? v.get<std::string>() : std::string();
        std::string known;
        for (const auto& [value, name] : names) {
            if (name == text) {
                out = value;
                return;
            }
            // Grows while the search goes on, to "Left, Center, Right" for a horizontal value that
            // matches nothing; `out` is then left unchanged.
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        loader.Fail("expected one of " + known);
    }

    template <class E, std::size_t N>
    static std::string NameOf(E value, const std::array<std::pair<E, std::string_view>, N>& names) {
        for (const auto& [candidate, name] : names) {
            if (candidate == value) {
                return std::string(name);
            }
        }
        // Reached only by a value missing from the table; Load would refuse the empty name.
        return {};
    }
};

} // namespace engine
