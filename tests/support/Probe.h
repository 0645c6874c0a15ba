#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace test {

// Ordered record of life-cycle calls, as "<object name>:<event>". Cleared by each fixture.
class Journal {
public:
    static void Write(std::string line) { Lines().push_back(std::move(line)); }
    static std::vector<std::string>& Lines();
    static void Clear() { Lines().clear(); }
    // The lines whose event is one of `events`, in order.
    static std::vector<std::string> Only(std::initializer_list<std::string_view> events);
    static std::size_t Count(std::string_view line);
};

// Writes every life-cycle call to the journal. Registered as "TestProbe" so that it clones; `value`
// and `other` are its authored fields, `scratch` is not.
class Probe : public engine::Component {
public:
    int value = 0;
    engine::Ref<engine::SceneObject> other;
    int scratch = 0;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    static void Describe(engine::TypeBuilder& t);
    static void Register();

private:
    void Record(const char* event) { Journal::Write(gameObject().name() + ":" + event); }
};

} // namespace test
