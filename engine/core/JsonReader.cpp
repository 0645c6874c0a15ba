/*
 * Walks a parsed document through small readers, each pointing at one value and carrying the path
 * that led to it. Child readers come from At, which extends the path and passes on the same file
 * name and error list, so faults found at any depth land in one list in the order they are met.
 * Readers hold plain pointers to the document, the file name and the list, so all three must
 * outlive them.
 */
#include "engine/core/JsonReader.h"

#include <algorithm>

#include "engine/core/JsonPointer.h"

namespace engine {

std::string JsonReader::Found() const {
    return std::string(", found ") + _value->type_name();
}

bool JsonReader::Fail(const std::string& reason) const {
    _errors->push_back({*_file, _path, reason});
    return false;
}

JsonReader JsonReader::At(const nlohmann::json& value, const std::string& segment) const {
    return JsonReader(value, *_file, *_errors, JsonPointer::Join(_path, segment));
}

// Has comes first because a const lookup of an absent key is undefined in the library. It is also
// false for a value that is not an object, which is therefore reported as a missing member.
std::optional<JsonReader> JsonReader::Member(std::string_view key, const std::string& expected) const {
    if (Has(key)) {
        return At((*_value)[std::string(key)], std::string(key));
    }
    // Only the path of this reader matters: a missing "b" under "/a" is reported at "/a/b", where
    // it should have stood.
    At(*_value, std::string(key)).Fail(expected.empty() ? "missing" : "missing: " + expected);
    return std::nullopt;
}

std::optional<JsonReader> JsonReader::OptionalMember(std::string_view key) const {
    return Has(key) ? std::optional<JsonReader>(At((*_value)[std::string(key)], std::string(key)))
                    : std::nullopt;
}

// An empty array gives an empty vector, which is not the same as nothing.
std::optional<std::vector<JsonReader>> JsonReader::Items(const std::string& expected) const {
    if (!_value->is_array()) {
        Fail(expected);
        return std::nullopt;
    }
    std::vector<JsonReader> items;
    items.reserve(_value->size());
    for (std::size_t i = 0; i < _value->size(); ++i) {
        items.push_back(At((*_value)[i], std::to_string(i)));
    }
    return items;
}

bool JsonReader::OnlyKeys(std::initializer_list<std::string_view> known) const {
    bool ok = true;
    for (const auto& [key, value] : _value->items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            // Fail returns false, and the loop goes on so that one call reports all the unknown
            // keys.
            ok = At(value, key).Fail("unknown key");
        }
    }
    return ok;
}

std::optional<std::string> JsonReader::String(const std::string& expected) const {
    if (!_value->is_string()) {
        Fail(expected);
        return std::nullopt;
    }
    return _value->get<std::string>();
}

std::optional<std::int64_t> JsonReader::WholeNumber(std::int64_t lowest, std::int64_t highest,
                                                    const std::string& expected,
                                                    const std::string& outside) const {
    std::optional<std::int64_t> value;
    // Must come before the is_number_integer test, which is true for unsigned values too. The
    // parser stores non-negative integers as unsigned and negative ones as signed; 3.0 is a float
    // and fails as the wrong kind.
    if (_value->is_number_unsigned()) {
        // Beyond the signed range: out of any range asked for, never wrapped to a negative.
        const auto unsignedValue = _value->get<std::uint64_t>();
        value = unsignedValue > static_cast<std::uint64_t>(INT64_MAX)
                    ? INT64_MAX
                    : static_cast<std::int64_t>(unsignedValue);
    } else if (_value->is_number_integer()) {
        value = _value->get<std::int64_t>();
    } else {
        Fail(expected);
        return std::nullopt;
    }
    // The range test alone would miss a clamped value when `highest` is INT64_MAX:
    // 9223372036854775808 was clamped to 9223372036854775807 and would pass, so the original is
    // compared again.
    if (*value < lowest || *value > highest ||
        (_value->is_number_unsigned() &&
         _value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
        Fail(outside.empty() ? expected : outside);
        return std::nullopt;
    }
    return value;
}

// Accepts the full 64-bit range; a parsed -1 or 1.0 is refused because neither is stored as
// unsigned.
std::optional<std::uint64_t> JsonReader::Unsigned(const std::string& expected) const {
    if (!_value->is_number_unsigned()) {
        Fail(expected);
        return std::nullopt;
    }
    return _value->get<std::uint64_t>();
}

std::optional<double> JsonReader::Number(double lowest, double highest, const std::string& expected,
                                         const std::string& outside) const {
    if (!_value->is_number()) {
        Fail(expected);
        return std::nullopt;
    }
    const double value = _value->get<double>();
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused.
    // Integers are accepted and converted to double.
    if (!(value >= lowest && value <= highest)) {
        Fail(outside.empty() ? expected : outside);
        return std::nullopt;
    }
    return value;
}

} // namespace engine
