/*
 * Works out what is wrong with a content folder that fails to load, and tries to make a loadable
 * copy of it. The constructor does a trial load and turns each error into a fault naming a level
 * and an object. Mended then copies the folder to a temporary place and alternates between
 * removing the faulty values and loading again, until no error is left or the rounds run out. The
 * original folder is only read; edits go to the copy, which lives as long as this object.
 */
#include "app/RefusedContent.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>
#include <stdlib.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

namespace app {

namespace {

// Leaving faulty values out can uncover others (a required value now missing); a few rounds
// settle what can be settled.
constexpr int kMendRounds = 4;

// A trial load into a throwaway world, with the overrides applied as well. Log echo is off
// meanwhile and put back afterwards to what it was. An empty result means that the folder loaded.
std::vector<engine::ContentError> LoadErrors(const std::string& content,
                                             const std::vector<std::string>& overrides) {
    game::RegisterGameTypes();
    const bool echo = engine::Log::echo();
    engine::Log::SetEcho(false);
    engine::World world;
    engine::ContentLoader loader(world);
    for (const std::string& text : overrides) {
        std::string error;
        if (auto change = engine::ContentLoader::ParseOverride(text, error)) {
            loader.AddOverride(std::move(*change));
        }
    }
    std::vector<engine::ContentError> errors;
    if (!loader.LoadFolder(content)) {
        errors = loader.errors();
    }
    engine::Log::SetEcho(echo);
    return errors;
}

// Empty unless the root object carries a LevelController, which is what marks a file as a level
// here. A LevelTitle with a string title wins over the object's own name.
std::string LevelTitleIn(const nlohmann::json& root) {
    const bool level =
        root.contains("components") && root["components"].is_array() &&
        std::any_of(root["components"].begin(), root["components"].end(), [](const nlohmann::json& c) {
            return c.is_object() && c.value("type", "") == "LevelController";
        });
    if (!level) {
        return "";
    }
    for (const nlohmann::json& component : root["components"]) {
        if (component.is_object() && component.value("type", "") == "LevelTitle" &&
            component.contains("title") && component["title"].is_string()) {
            return component["title"].get<std::string>();
        }
    }
    return root.value("name", "");
}

// The names of the objects a JSON path runs through ("/children/13/components/0/..." in a tree
// whose root is "Level 1": "Level 1/Spawner North East").
std::string ObjectPath(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* at = &root;
    std::string names = root.is_object() && root.contains("name") && root["name"].is_string()
                            ? root["name"].get<std::string>()
                            : "";
    std::size_t from = 0;
    // Each turn takes a list name and an index. For "/children/13/components/0" the first turn
    // reads "children" and "13", steps into that child and adds its name; the second reads
    // "components" and stops, so the result ends at the object that holds the component.
    while (from < path.size()) {
        const std::size_t next = path.find('/', from + 1);
        const std::string key =
            path.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
        from = next == std::string::npos ? path.size() : next;
        if (key != "children" && key != "objects") {
            break;
        }
        const std::size_t slash = path.find('/', from + 1);
        const std::string index =
            path.substr(from + 1, slash == std::string::npos ? std::string::npos : slash - from - 1);
        from = slash == std::string::npos ? path.size() : slash;
        const nlohmann::json& list = (*at)[key];
        // An index that is not all digits becomes the list's size, which the range test below
        // refuses.
        const std::size_t i = index.find_first_not_of("0123456789") == std::string::npos && !index.empty()
                                  ? std::stoul(index)
                                  : list.size();
        if (!list.is_array() || i >= list.size() || !list[i].is_object()) {
            break;
        }
        at = &list[i];
        const std::string name =
            at->contains("name") && (*at)["name"].is_string() ? (*at)["name"].get<std::string>() : "?";
        names += (names.empty() ? "" : "/") + name;
    }
    return names;
}

} // namespace

RefusedContent::RefusedContent(const std::string& content, const std::vector<std::string>& overrides)
    : _content(content), _overrides(overrides), _errors(LoadErrors(content, overrides)) {
    for (const engine::ContentError& error : _errors) {
        std::vector<engine::ContentError> unreadable;
        const std::optional<nlohmann::json> root = engine::JsonFile::Load(error.file, unreadable);
        // These values stand when the file cannot be read as a JSON object: the fault is then
        // filed under "content", with the file as its object.
        Fault fault{"content", error.file, error.ToString()};
        if (root && root->is_object()) {
            const std::string title = LevelTitleIn(*root);
            const std::string object = ObjectPath(*root, error.path);
            fault.level = title.empty() ? "content" : title;
            fault.object = object.empty() ? error.file : object;
        }
        // Only faults traced to a level mark one as refused; "content" stands for everything else.
        if (fault.level != "content") {
            _levels.insert(fault.level);
        }
        _faults.push_back(std::move(fault));
    }
}

RefusedContent::~RefusedContent() {
    if (!_copy.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_copy, ignored);
    }
}

// Gives the original folder when it had no errors, the copy once it loads, and nothing when it
// cannot be mended. The copy is deleted with this object, so its path must not be used after that.
std::optional<std::filesystem::path> RefusedContent::Mended() {
    if (_errors.empty()) {
        return std::filesystem::path(_content);
    }
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "slingdash-check-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the X's in place, so it needs the
    // string's own buffer.
    if (ec || ::mkdtemp(folder.data()) == nullptr) {
        return std::nullopt;
    }
    _copy = folder;
    std::filesystem::copy(_content, _copy, std::filesystem::copy_options::recursive, ec);
    std::vector<engine::ContentError> errors = _errors;
    for (int round = 0; round < kMendRounds && !errors.empty(); ++round) {
        // On the first round `ec` still holds the result of the copy above, so a failed copy stops
        // here before anything is edited.
        if (ec || !LeaveOut(errors)) {
            return std::nullopt;
        }
        errors = LoadErrors(_copy.string(), _overrides);
    }
    // The last round ends with a load too, so this judges the copy as it finally stands.
    return errors.empty() ? std::optional<std::filesystem::path>(_copy) : std::nullopt;
}

// Removes each faulty value from the copy, the last of a list first so that the others keep their
// places. False when a fault has no value to remove.
bool RefusedContent::LeaveOut(const std::vector<engine::ContentError>& errors) {
    std::vector<engine::ContentError> sorted = errors;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.file != b.file ? a.file < b.file : a.path > b.path;
    });
    for (const engine::ContentError& error : sorted) {
        // First-round errors name files in the original folder, later ones files in the copy. With
        // content "content", "content/levels/a.json" maps to "levels/a.json" inside the copy,
        // while a path that is not below the content folder is used unchanged and has to pass the
        // prefix test.
        const std::filesystem::path relative = std::filesystem::path(error.file).lexically_relative(_content);
        const std::filesystem::path file = relative.empty() || *relative.begin() == ".."
                                               ? std::filesystem::path(error.file)
                                               : _copy / relative;
        if (error.path.empty() || file.string().rfind(_copy.string(), 0) != 0) {
            return false; // a whole file, or a fault outside the folder (an override)
        }
        std::vector<engine::ContentError> unreadable;
        std::optional<nlohmann::json> root = engine::JsonFile::Load(file, unreadable);
        if (!root) {
            return false;
        }
        // A path that does not parse or no longer leads anywhere, or a list index that is not a
        // number, throws and counts as not removable.
        try {
            const nlohmann::json::json_pointer pointer(error.path);
            nlohmann::json& parent = root->at(pointer.parent_pointer());
            if (parent.is_array()) {
                parent.erase(std::stoul(pointer.back()));
            } else {
                parent.erase(pointer.back());
            }
        } catch (const std::exception&) {
            return false;
        }
        // Written back after each removal, because the next error in the same file loads it afresh
        // and must see this change.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << root->dump(1);
    }
    return true;
}

} // namespace app
