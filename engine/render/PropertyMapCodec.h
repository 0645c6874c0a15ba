#pragma once

#include <map>
#include <string>

#include "engine/registry/FieldCodec.h"

namespace engine {

// Named values authored as a JSON object ({"_Frostlevel": 0.5}); each value is read by the
// codec of its type, so a wrong one is refused with its own path.
template <class T> struct FieldCodec<std::map<std::string, T>> {
    static std::string TypeName() { return "map of " + FieldCodec<T>::TypeName(); }
    static void Load(std::map<std::string, T>& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_object()) {
            loader.Fail("expected an object of named values, found " + detail::TypeNameOf(v));
            return;
        }
        out.clear();
        for (const auto& [name, value] : v.items()) {
            FieldPath path(loader, name);
            FieldCodec<T>::Load(out[name], value, loader);
        }
    }
    static void Copy(const std::map<std::string, T>& src, std::map<std::string, T>& dst, const CloneMap&) {
        dst = src;
    }
    static nlohmann::json Save(const std::map<std::string, T>& v) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [name, value] : v) {
            out[name] = FieldCodec<T>::Save(value);
        }
        return out;
    }
};

} // namespace engine
