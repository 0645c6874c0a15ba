/*
 * Finds the registered section for each top-level key and lets it check the value. What a section
 * returns is an action, which goes to the context to be applied later.
 */
#include "engine/content/SettingsLoader.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentContext.h"
#include "engine/core/JsonPointer.h"
#include "engine/registry/SettingsRegistry.h"

namespace engine {

void SettingsLoader::Load(const nlohmann::json& root, const std::string& file) {
    const SettingsRegistry& registry = SettingsRegistry::Instance();
    const SettingsRegistry::Fail fail = [&](const std::string& pointer, const std::string& reason) {
        _content.Fail(file, pointer, reason);
    };
    for (const auto& [key, value] : root.items()) {
        const std::string pointer = JsonPointer::Join("", key);
        const SettingsRegistry::Section* section = registry.Find(key);
        if (section == nullptr) {
            fail(pointer, "unknown setting (known: " + registry.Keys() + ")");
            continue;
        }
        // An empty result means there is nothing to apply, as when a section refused the value
        // through fail. The remaining keys are still read.
        if (auto apply = (*section)(value, pointer, fail)) {
            _content.DeferSetting(std::move(*apply));
        }
    }
}

} // namespace engine
