#pragma once

#include <functional>
#include <string>

namespace engine {

class Component;
class SceneObject;

// Picks one component of an object for a content reference. `selector` is "Type#index" (the
// index among that type's components, from 0), "Type", the component's authored name, or empty
// (the object must then hold exactly one component that `accepts` takes). An object holding two
// that fit is never resolved by a guess: the reference is refused, listing how to name each.
class ComponentSelector {
public:
    struct Result {
        Component* component = nullptr;
        std::string error; // set when component is null
    };

    // `reference` is the object as the content wrote it, for the names in messages.
    static Result Select(const SceneObject& object, const std::string& reference, const std::string& selector,
                         const std::function<bool(const Component&)>& accepts);
};

} // namespace engine
