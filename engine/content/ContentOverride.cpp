/*
 * Turns a command-line style text into a single field change and writes it into the scene's JSON
 * before any object is built from it. Parse splits the text and decodes its value, touching no
 * scene. ApplyTo then walks the description by object names, picks one component and sets the
 * field there, or reports a failure through the context and leaves the scene as it was.
 */
#include "engine/content/ContentOverride.h"

#include <vector>

#include "engine/content/ContentContext.h"
#include "engine/core/JsonFile.h"

namespace engine {

namespace {

// A description's string entry, or "" (never throws on a value of another type).
std::string StringAt(const nlohmann::json& description, const char* key) {
    const auto it = description.find(key);
    return it != description.end() && it->is_string() ? it->get<std::string>() : "";
}

// The description of the object at `path` among `list` and their children; null if none.
nlohmann::json* FindObject(nlohmann::json* list, std::string path) {
    nlohmann::json* object = nullptr;
    while (list != nullptr && list->is_array() && !path.empty()) {
        const auto slash = path.find('/');
        const std::string name = path.substr(0, slash);
        path = slash == std::string::npos ? "" : path.substr(slash + 1);
        // Cleared at each level so that a missed last segment gives null, not the parent: for
        // "A/X" with no X under A, the result must not be A.
        object = nullptr;
        for (auto& candidate : *list) {
            if (candidate.is_object() && StringAt(candidate, "name") == name) {
                object = &candidate;
            }
        }
        list = object != nullptr && object->contains("children") ? &(*object)["children"] : nullptr;
    }
    // Segments left over mean the walk ended early, at an object that is missing or has no
    // children.
    return path.empty() ? object : nullptr;
}

} // namespace

std::optional<ContentOverride> ContentOverride::Parse(const std::string& text, std::string& error) {
    // The search for the colon runs back from the first '=', so colons in the value are ignored
    // and the object path may itself hold colons or dots.
    const auto colon = text.rfind(':', text.find('='));
    const auto dot = colon == std::string::npos ? std::string::npos : text.find('.', colon);
    const auto equals = dot == std::string::npos ? std::string::npos : text.find('=', dot);
    if (colon == std::string::npos || dot == std::string::npos || equals == std::string::npos || colon == 0 ||
        dot == colon + 1 || equals == dot + 1) {
        error = "expected Object/Path:Component.field=value, got \"" + text + "\"";
        return std::nullopt;
    }
    ContentOverride change{text.substr(0, colon), text.substr(colon + 1, dot - colon - 1),
                           text.substr(dot + 1, equals - dot - 1), nullptr};
    const std::string value = text.substr(equals + 1);
    // Checked before parsing, so that a value nested too deeply never reaches the parser.
    if (const std::string deep = JsonFile::TooDeep(value); !deep.empty()) {
        error = "the value of " + text.substr(0, equals) + " is " + deep;
        return std::nullopt;
    }
    change.value = nlohmann::json::parse(value, nullptr, false);
    // Swipe becomes the string "Swipe", while 12 and true parse as JSON and keep their own types.
    if (change.value.is_discarded()) {
        change.value = value; // a bare word stands for a string
    }
    return change;
}

void ContentOverride::ApplyTo(nlohmann::json& scene, ContentContext& content) const {
    nlohmann::json* object = FindObject(scene.contains("objects") ? &scene["objects"] : nullptr, objectPath);
    // As in references: "Type", "Type#index" (among that type, from 0) or a component's name.
    const auto hash = component.rfind('#');
    const std::string type = component.substr(0, hash);
    const std::string index = hash == std::string::npos ? "" : component.substr(hash + 1);
    std::vector<nlohmann::json*> matches;
    int ofType = 0;
    if (object != nullptr && object->contains("components")) {
        for (auto& candidate : (*object)["components"]) {
            if (!candidate.is_object()) {
                continue;
            }
            const bool typed = StringAt(candidate, "type") == type;
            // The index is compared as text with the number of earlier components of the type:
            // "Mover#1" takes the second Mover, and "Mover#01" takes none.
            if ((typed && (index.empty() || index == std::to_string(ofType))) ||
                (hash == std::string::npos && StringAt(candidate, "name") == component)) {
                matches.push_back(&candidate);
            }
            ofType += typed ? 1 : 0;
        }
    }
    if (matches.size() != 1) {
        content.Fail("--set", objectPath,
                     matches.empty() ? "no " + component + " on a scene object at this path"
                                     : "ambiguous: the object holds " + std::to_string(matches.size()) + " " +
                                           component + " components; name one as " + type + "#index");
        return;
    }
    (*matches.front())[field] = value;
}

} // namespace engine
