/*
 * Holds back the work of a content load that depends on the whole structure being there. Loaders
 * queue fields and settings while they create objects; LoadDeferredFields then reads the fields,
 * checks their limits and runs the validators, and ApplySettings finally changes the world. Faults
 * are collected in one list rather than thrown, so loading carries on past them.
 */
#include "engine/content/ContentContext.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/ContentResolver.h"
#include "engine/registry/TypeInfo.h"

namespace engine {

void ContentContext::DeferFields(Object& target, const TypeInfo& info, const nlohmann::json& description,
                                 ContentPlace place, std::vector<std::string> ownKeys) {
    // Only the place and the keys are held by value: the target, type info and JSON must stay
    // where they are until LoadDeferredFields has run.
    _deferred.push_back({&target, &info, &description, std::move(place), std::move(ownKeys)});
}

void ContentContext::LoadDeferredFields() {
    for (const DeferredFields& deferred : _deferred) {
        LoadFields(deferred);
    }
    // Checks run once every field is read, so that one may look at what another object holds.
    for (const DeferredFields& deferred : _deferred) {
        ContentResolver resolver(*this, deferred.place);
        // Validators run even if some fields failed to load, so they must cope with fields left at
        // their defaults.
        for (const auto& validate : deferred.info->validators) {
            validate(*deferred.target, resolver);
        }
    }
    _deferred.clear();
}

void ContentContext::ApplySettings() {
    for (const auto& apply : _settings) {
        apply(_world);
    }
    _settings.clear();
}

// Reports just the first number out of range. A scalar shows its bare value, while the third
// number of a list shows as "element 2 (1.5)".
void ContentContext::CheckLimits(const FieldInfo& field, const Object& target, FieldLoader& loader) {
    if (!field.numbers || !field.limits.bounded()) {
        return;
    }
    std::vector<double> numbers;
    field.numbers(target, numbers);
    const std::string units = field.limits.unit.empty() ? "" : " [Units: " + field.limits.unit + "]";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (field.limits.Admits(numbers[i])) {
            continue;
        }
        const std::string value = FieldLimits::Number(numbers[i]);
        loader.Fail((field.scalar ? value : "element " + std::to_string(i) + " (" + value + ")") +
                    " is out of range [Limit: " + field.limits.LimitText() + "]" + units);
        return;
    }
}

void ContentContext::LoadFields(const DeferredFields& deferred) {
    ContentResolver resolver(*this, deferred.place);
    const TypeInfo& info = *deferred.info;
    for (const auto& [key, value] : deferred.description->items()) {
        if (std::find(deferred.ownKeys.begin(), deferred.ownKeys.end(), key) != deferred.ownKeys.end()) {
            continue;
        }
        const FieldInfo* field = info.FindField(key);
        FieldPath path(resolver, key);
        if (field == nullptr) {
            std::string known;
            // Lists the type's fields in the message, so that a misspelt key is easy to correct.
            for (const FieldInfo& f : info.fields) {
                known += (known.empty() ? "" : ", ") + f.name;
            }
            resolver.Fail("unknown field of " + info.name +
                          (known.empty() ? " (it has no authored fields)" : " (known: " + known + ")"));
            continue;
        }
        // An unchanged fault count means the value was read; otherwise the limit check would judge
        // a stale value and add a second, misleading fault.
        const std::size_t faultsBefore = _errors.size();
        field->load(*deferred.target, value, resolver);
        if (_errors.size() == faultsBefore) {
            CheckLimits(*field, *deferred.target, resolver);
        }
    }
}

} // namespace engine
