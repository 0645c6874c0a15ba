#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"

namespace engine {

// Reads a parsed JSON document (a touch timeline, a replay) value by value. Each value is reached
// from its parent by key or index and keeps the JSON path that led to it, so that every fault is
// reported as content faults are: file, path, reason. Nothing throws, whatever the document holds.
class JsonReader {
public:
    JsonReader(const nlohmann::json& value, const std::string& file, std::vector<ContentError>& errors,
               std::string path = "")
        : _value(&value), _file(&file), _errors(&errors), _path(std::move(path)) {}

    const nlohmann::json& json() const { return *_value; }
    const std::string& path() const { return _path; }
    // ", found string": what the value is, for messages about what it should have been.
    std::string Found() const;

    // Adds the fault at this value's path; always false, so that a read can `return Fail(...)`.
    bool Fail(const std::string& reason) const;
    bool Has(std::string_view key) const { return _value->is_object() && _value->contains(key); }
    // The member `key`; nothing, with "missing" (followed by `expected`) at its path, when absent.
    std::optional<JsonReader> Member(std::string_view key, const std::string& expected = "") const;
    // The member `key` when there is one; nothing, and no fault, when absent.
    std::optional<JsonReader> OptionalMember(std::string_view key) const;

    // The items of an array, each at its index; nothing, with `expected` as the fault, for a value
    // that is not an array.
    std::optional<std::vector<JsonReader>> Items(const std::string& expected) const;
    // Each key outside `known` is a fault at its own path ("unknown key"); false when there was one.
    bool OnlyKeys(std::initializer_list<std::string_view> known) const;

    // Typed reads: nothing, with `expected` (the wrong kind) or `outside` (the wrong value, or
    // `expected` when empty) as the fault.
    std::optional<std::string> String(const std::string& expected) const;
    std::optional<std::int64_t> WholeNumber(std::int64_t lowest, std::int64_t highest,
                                            const std::string& expected,
                                            const std::string& outside = "") const;
    std::optional<std::uint64_t> Unsigned(const std::string& expected) const;
    std::optional<double> Number(double lowest, double highest, const std::string& expected,
                                 const std::string& outside = "") const;

private:
    JsonReader At(const nlohmann::json& value, const std::string& segment) const;

    const nlohmann::json* _value;
    const std::string* _file;
    std::vector<ContentError>* _errors;
    std::string _path;
};

} // namespace engine
