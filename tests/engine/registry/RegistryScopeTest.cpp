// Registrations that last a while only, and the seal that keeps the registries still while worlds
// run on threads.
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/registry/RegistrySeal.h"
#include "engine/registry/SettingsRegistry.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"

namespace {

using engine::SettingsRegistry;
using engine::TypeRegistry;

// Checks that a scoped registration ends with its handle and that a live seal stops changes to the
// registries. The empty component types here are registered under test names, while settings
// sections are told apart by the reason they report. Both registries are reached through
// Instance(), so entries outlive a test unless a scoped handle removes them. Each test therefore
// compares lookups before, during and after a block whose closing brace destroys the handle or the
// seal.
class Passing : public engine::Component {
public:
    static void Describe(engine::TypeBuilder&) {}
};

class Resident : public engine::Component {
public:
    static void Describe(engine::TypeBuilder&) {}
};

class Latecomer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder&) {}
};

// A section that accepts anything and tells which one it is by the reason it would give.
SettingsRegistry::Section Named(const std::string& name) {
    // The name is captured by value, because the section is called after Named has returned and
    // its parameter may be gone.
    return [name](const nlohmann::json&, const std::string& pointer,
                  const SettingsRegistry::Fail& fail) -> std::optional<SettingsRegistry::Apply> {
        fail(pointer, name);
        return std::nullopt;
    };
}

// Runs the section registered under the key with a dummy value and returns the reason it hands to
// the fail callback. With Named("scoped") in place the result is "scoped"; with no section it is
// "absent".
std::string Which(const std::string& key) {
    const SettingsRegistry::Section* section = SettingsRegistry::Instance().Find(key);
    if (section == nullptr) {
        return "absent";
    }
    std::string reason;
    (*section)(nlohmann::json(1), "/" + key,
               [&reason](const std::string&, const std::string& r) { reason = r; });
    return reason;
}

TEST(RegistryScope, AScopedSettingsSectionLeavesTheKeyAsItWas) {
    struct Case {
        const char* key;
        bool registeredBefore;
    };
    // The first key starts free, so it goes absent, scoped, absent. The second already has a
    // section, so it goes before, scoped, before, and turns absent only once the outer handle is
    // reset.
    for (const Case c : {Case{"scopeTestNew", false}, Case{"scopeTestKept", true}}) {
        SCOPED_TRACE(c.key);
        std::optional<engine::ScopedRegistration> before;
        if (c.registeredBefore) {
            before = SettingsRegistry::Instance().RegisterScoped(c.key, Named("before"));
        }
        const std::string expectedAfter = c.registeredBefore ? "before" : "absent";
        {
            const engine::ScopedRegistration scoped =
                SettingsRegistry::Instance().RegisterScoped(c.key, Named("scoped"));
            EXPECT_EQ(Which(c.key), "scoped");
            EXPECT_NE(SettingsRegistry::Instance().Keys().find(c.key), std::string::npos);
        }
        EXPECT_EQ(Which(c.key), expectedAfter);
        // Resetting an empty optional does nothing, so the same line serves the case that had no
        // earlier registration.
        before.reset();
        EXPECT_EQ(Which(c.key), "absent");
        EXPECT_EQ(SettingsRegistry::Instance().Keys().find(c.key), std::string::npos);
    }
}

TEST(RegistryScope, AScopedTypeIsFoundOnlyWhileItsRegistrationLasts) {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Resident>("ScopeTestResident");
    {
        const engine::ScopedRegistration passing = registry.RegisterScoped<Passing>("ScopeTestPassing");
        // Resident already has a lasting registration, so the end of this scoped one must not take
        // the record away.
        const engine::ScopedRegistration resident = registry.RegisterScoped<Resident>("ScopeTestResident");
        ASSERT_NE(registry.Find("ScopeTestPassing"), nullptr);
        EXPECT_NE(registry.Find(std::type_index(typeid(Passing))), nullptr);
    }
    EXPECT_EQ(registry.Find("ScopeTestPassing"), nullptr);
    EXPECT_EQ(registry.Find(std::type_index(typeid(Passing))), nullptr);
    EXPECT_NE(registry.Find("ScopeTestResident"), nullptr) << "registered for good before the scope";
    // Registered again later, it is back.
    const engine::ScopedRegistration again = registry.RegisterScoped<Passing>("ScopeTestPassing");
    EXPECT_NE(registry.Find("ScopeTestPassing"), nullptr);
}

TEST(RegistryScope, WhileSealedAKnownTypeStillAnswersAndANewRegistrationStopsTheProcess) {
    // In this style the child process runs the test again from its start up to the death
    // statement, rather than continuing from a fork, which matters when other threads may exist.
    // The child thus registers Resident and creates the seal itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Resident>("ScopeTestResident");
    {
        const engine::RegistrySeal seal;
        EXPECT_TRUE(engine::RegistrySeal::Sealed());
        // Resident is known already, so registering it changes nothing and must hand back the
        // existing record even under the seal.
        EXPECT_EQ(&registry.Register<Resident>("ScopeTestResident"), registry.Find("ScopeTestResident"));
        EXPECT_DEATH(registry.Register<Latecomer>("ScopeTestLatecomer"),
                     "late registration refused: type \"ScopeTestLatecomer\"");
        EXPECT_DEATH(SettingsRegistry::Instance().Register("scopeTestLate", Named("late")),
                     "late registration refused: settings section \"scopeTestLate\"");
        EXPECT_DEATH(SettingsRegistry::Instance().Unregister("fixedDeltaTime"),
                     "late registration refused: removal of settings section \"fixedDeltaTime\"");
    }
    EXPECT_FALSE(engine::RegistrySeal::Sealed());
    EXPECT_EQ(registry.Find("ScopeTestLatecomer"), nullptr) << "the refused registration happened in a child";
    // The parent never ran the refused statement, so Latecomer is still unregistered here and can
    // be added normally.
    const engine::ScopedRegistration late = registry.RegisterScoped<Latecomer>("ScopeTestLatecomer");
    EXPECT_NE(registry.Find("ScopeTestLatecomer"), nullptr) << "once the seal is gone, registering works";
}

} // namespace
