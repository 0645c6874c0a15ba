/*
 * Resolves a selector to one component in two passes. The first gathers the components the caller
 * accepts, with the type names they answer to; the second keeps those the selector matches.
 * Exactly one match gives the component, and any other outcome gives a null component with an
 * error naming the object.
 */
#include "engine/registry/ComponentSelector.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

namespace {

struct Candidate {
    Component* component;
    std::string type;
    std::string indexed; // "Type#index"
};

std::vector<Candidate> CandidatesOf(const SceneObject& object,
                                    const std::function<bool(const Component&)>& accepts) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    std::vector<Candidate> candidates;
    std::map<std::string, int> seenOfType;
    for (const auto& c : object.components()) {
        const TypeInfo* info = registry.Of(*c);
        const std::string type = info != nullptr ? info->name : "?";
        // Counted before the accepts test, so the index is the place among all components of that
        // type: if the first of two BoxColliders is refused, the second is still BoxCollider#1.
        // Types the registry does not know share the name ? and one count.
        const int index = seenOfType[type]++;
        if (accepts(*c)) {
            candidates.push_back({c.get(), type, type + "#" + std::to_string(index)});
        }
    }
    return candidates;
}

} // namespace

ComponentSelector::Result ComponentSelector::Select(const SceneObject& object, const std::string& reference,
                                                    const std::string& selector,
                                                    const std::function<bool(const Component&)>& accepts) {
    const std::vector<Candidate> candidates = CandidatesOf(object, accepts);
    const std::string where = "object \"" + object.name() + "\"";
    if (candidates.empty()) {
        return {nullptr, where + " has no " +
                             (selector.empty() ? "component of the expected type" : selector + " component")};
    }
    std::vector<const Candidate*> chosen;
    std::string names;
    // A type matches by its own registered name, not a base's. One candidate's authored name can
    // equal another's type, and then both fit. The names list takes in every candidate, chosen or
    // not, because both messages below use it.
    for (const Candidate& candidate : candidates) {
        const std::string& name = candidate.component->name();
        if (selector.empty() || selector == candidate.indexed || selector == candidate.type ||
            (!name.empty() && selector == name)) {
            chosen.push_back(&candidate);
        }
        names += (names.empty() ? "" : ", ") + reference + ":" + candidate.indexed;
    }
    if (chosen.empty()) {
        return {nullptr, where + " has no " + selector + " component (it has " + names + ")"};
    }
    if (chosen.size() > 1) {
        return {nullptr, "ambiguous: " + where + " holds " + std::to_string(chosen.size()) +
                             " components that fit; name one: " + names};
    }
    return {chosen.front()->component, ""};
}

} // namespace engine
