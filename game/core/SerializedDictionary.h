#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/registry/FieldCodec.h"

namespace game {

// A dictionary that also holds its content as two parallel lists, the form in which it is stored.
// At run time only the dictionary is used; BeforeStore and AfterLoad move content between the two.
// Entities hold a handful of entries, so the dictionary is a vector of pairs in insertion order
// with linear lookup: cheaper than hashing at this size, and enumeration order is stable.
template <class K, class V> class SerializedDictionary {
public:
    using Entry = std::pair<K, V>;

    std::vector<K> keyData;
    std::vector<V> valueData;

    V* Find(const K& key) {
        for (Entry& e : _entries) {
            if (e.first == key) {
                return &e.second;
            }
        }
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<SerializedDictionary*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    // Inserts, or overwrites in place so that the entry keeps its position.
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        _entries.emplace_back(key, std::move(value));
    }

    bool Remove(const K& key) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->first == key) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { _entries.clear(); }
    std::size_t Count() const { return _entries.size(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    // Before the owner is stored: the lists become the dictionary's content in its order.
    void BeforeStore() {
        keyData.clear();
        valueData.clear();
        for (const Entry& e : _entries) {
            keyData.push_back(e.first);
            valueData.push_back(e.second);
        }
    }

    // After the owner has been loaded: a later duplicate key wins, surplus items are ignored.
    void AfterLoad() {
        _entries.clear();
        const std::size_t count = keyData.size() < valueData.size() ? keyData.size() : valueData.size();
        for (std::size_t i = 0; i < count; ++i) {
            Set(keyData[i], valueData[i]);
        }
    }

private:
    std::vector<Entry> _entries;
};

// Content form of a string-keyed dictionary: a JSON object {"key": <value>}. The loader's JSON
// keeps object members sorted, so authored entries come in key order.
template <class D> struct StringDictionaryCodec {
    using Value = std::decay_t<decltype(std::declval<D&>().valueData.front())>;

    static std::string TypeName() { return "dictionary of " + engine::FieldCodec<Value>::TypeName(); }

    static void Load(D& out, const nlohmann::json& v, engine::FieldLoader& loader) {
        if (!v.is_object()) {
            loader.Fail("expected an object of named entries, found " + engine::detail::TypeNameOf(v));
            return;
        }
        out.keyData.clear();
        out.valueData.clear();
        for (const auto& [key, item] : v.items()) {
            engine::FieldPath path(loader, key);
            Value value{};
            engine::FieldCodec<Value>::Load(value, item, loader);
            out.keyData.push_back(key);
            out.valueData.push_back(std::move(value));
        }
        out.AfterLoad();
    }

    // Cloning goes through the stored form, so references into the copied tree are redirected.
    static void Copy(const D& src, D& dst, const engine::CloneMap& map) {
        dst.keyData.clear();
        dst.valueData.clear();
        for (const auto& [key, value] : src) {
            Value copied{};
            engine::FieldCodec<Value>::Copy(value, copied, map);
            dst.keyData.push_back(key);
            dst.valueData.push_back(std::move(copied));
        }
        dst.AfterLoad();
    }

    static nlohmann::json Save(const D& d) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, value] : d) {
            out[key] = engine::FieldCodec<Value>::Save(value);
        }
        return out;
    }
};

} // namespace game
