/*
 * Checks how component types become records in the type registry, and holds the registered types
 * to two rules about their fields. Small local components supply known inputs: some are registered
 * in the shared registry, others only described into records the test owns. The rule checks are
 * first tried on those local records, where the expected findings are known, and then run over the
 * registered types after the game's own have been added. Registrations stay for the rest of the
 * process, so later tests can see types that earlier ones added.
 */
#include "engine/registry/TypeRegistry.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cxxabi.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/registry/TypeBuilder.h"
#include "game/GameTypes.h"

#include "tests/support/LogCapture.h"

namespace {

using engine::TypeRegistry;

class Mover : public engine::Component {
public:
    float speed = 2.0f;
    int lastStep = 0;
    // The empty override matters: the registration test expects the record's callbacks to be
    // exactly CallsUpdate.
    void Update() override {}
    void Step(int n) { lastStep = n; }
    static void Describe(engine::TypeBuilder& t) {
        t.Field("speed", &Mover::speed);
        t.Operation("Step", &Mover::Step);
    }
};

class Impostor : public engine::Component {
public:
    static void Describe(engine::TypeBuilder&) {}
};

class Late : public engine::Component {
public:
    static void Describe(engine::TypeBuilder&) {}
};

TEST(TypeRegistry, RegistersFieldsOperationsAndCallbacksOnce) {
    TypeRegistry& registry = TypeRegistry::Instance();
    const engine::TypeInfo& info = registry.Register<Mover>("RegistryMover");
    // The type is already known, so the second name is ignored: the first record comes back and
    // "RegistryMoverAgain" leads nowhere.
    const engine::TypeInfo& again = registry.Register<Mover>("RegistryMoverAgain");

    EXPECT_EQ(&info, &again);
    EXPECT_EQ(registry.Find("RegistryMoverAgain"), nullptr);
    EXPECT_EQ(info.callbacks, engine::CallsUpdate);
    EXPECT_NE(info.FindField("speed"), nullptr);
    ASSERT_NE(info.FindOperation("Step"), nullptr);

    const std::unique_ptr<engine::Object> made = info.create();
    // The cast to a reference throws if create() built some other type, so the test cannot go on
    // with a wrong object.
    auto& mover = dynamic_cast<Mover&>(*made);
    const int argument = 5;
    // The argument is passed by address, so its type must match what Step takes, here an int.
    info.FindOperation("Step")->invoke(mover, &argument);
    EXPECT_EQ(mover.lastStep, 5);
    EXPECT_EQ(registry.Of(mover), &info);
    EXPECT_EQ(registry.Inspect(mover)["speed"], 2.0f);
}

TEST(TypeRegistry, ASecondTypeUnderATakenNameIsReportedAndLeavesNoStaleEntry) {
    // The capture has to exist before the clashing registration, or the error would be logged
    // unseen.
    test::LogCapture log;
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Impostor>("RegistryTaken");
    registry.Register<Late>("RegistryTaken");

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RegistryTaken"));
    const engine::TypeInfo* byName = registry.Find("RegistryTaken");
    ASSERT_NE(byName, nullptr);
    // Whatever the name leads to, a type never leads to a record it does not own.
    Impostor impostor;
    Late late;
    // The casts give both pointers one type, which the braced list needs to be deduced.
    for (const engine::Object* object :
         {static_cast<const engine::Object*>(&impostor), static_cast<const engine::Object*>(&late)}) {
        // A type may have no record at all, since only one of the two can own the name. If a
        // record is found, it must be the one under the name and its type must equal the object's
        // dynamic type.
        if (const engine::TypeInfo* info = registry.Of(*object)) {
            EXPECT_EQ(info, byName);
            EXPECT_EQ(info->type, std::type_index(typeid(*object)));
        }
    }
}

// A small family for the base-field check: a base with two fields, an abstract middle with one.
class Walker : public engine::Component {
public:
    float reach = 1.0f;
    float speed = 2.0f;
    static void Describe(engine::TypeBuilder& t) {
        t.Field("reach", &Walker::reach);
        t.Field("speed", &Walker::speed);
    }
};

// This Describe hides Walker's and never calls it, so the record holds "own" but neither "reach"
// nor "speed".
class Forgetful : public Walker {
public:
    int own = 0;
    static void Describe(engine::TypeBuilder& t) { t.Field("own", &Forgetful::own); }
};

class Dutiful : public Walker {
public:
    int own = 0;
    static void Describe(engine::TypeBuilder& t) {
        Walker::Describe(t);
        t.Field("own", &Dutiful::own);
    }
};

class Plain : public Walker {}; // no Describe of its own: the base's serves

class Hopper : public Walker {
public:
    float height = 1.0f;
    // The pure virtual destructor makes Hopper abstract, so it can be described but not created.
    ~Hopper() override = 0;
    static void Describe(engine::TypeBuilder& t) {
        Walker::Describe(t);
        t.Field("height", &Hopper::height);
    }
};
// A pure virtual destructor still needs a body, because the destructors of derived classes call
// it.
Hopper::~Hopper() = default;

// Calls its grandparent's Describe and passes over its parent's, so the record has reach and speed
// but lacks height.
class SkipsTheMiddle : public Hopper {
public:
    static void Describe(engine::TypeBuilder& t) { Walker::Describe(t); }
};

class SkipsEverything : public Hopper {
public:
    static void Describe(engine::TypeBuilder&) {}
};

struct BaseFieldCase {
    const char* name;
    // The type is a template argument fixed at compile time, so each row wraps its own Describe
    // call to let one loop run them all.
    std::function<std::unique_ptr<engine::TypeInfo>()> describe;
    std::vector<std::string> expected;
};

TEST(TypeRegistry, ASubclassThatForgetsItsBasesDescribeIsNamedWithTheMissingFields) {
    // These types are described but never registered, so their deliberate gaps do not reach the
    // check over the whole registry at the end.
    const std::vector<BaseFieldCase> cases = {
        {"Dutiful", [] { return TypeRegistry::Describe<Dutiful>("Dutiful"); }, {}},
        {"Plain", [] { return TypeRegistry::Describe<Plain>("Plain"); }, {}},
        {"Forgetful",
         [] { return TypeRegistry::Describe<Forgetful>("Forgetful"); },
         {"Forgetful lacks the fields of its base Walker (reach, speed): its Describe does not call "
          "Walker's"}},
        {"SkipsTheMiddle",
         [] { return TypeRegistry::Describe<SkipsTheMiddle>("SkipsTheMiddle"); },
         {"SkipsTheMiddle lacks the fields of its base Hopper (height): its Describe does not call "
          "Hopper's"}},
        {"SkipsEverything",
         [] { return TypeRegistry::Describe<SkipsEverything>("SkipsEverything"); },
         {"SkipsEverything lacks the fields of its base Walker (reach, speed): its Describe does not call "
          "Walker's",
          "SkipsEverything lacks the fields of its base Hopper (reach, speed, height): its Describe does not "
          "call Hopper's"}},
    };
    const auto walker = TypeRegistry::Describe<Walker>("Walker");
    const auto hopper = TypeRegistry::Describe<Hopper>("Hopper");
    for (const BaseFieldCase& c : cases) {
        const auto type = c.describe();
        // The type stands between the two possible bases, so a base must be found whether it comes
        // earlier or later in the list. Hopper is also passed for types that do not derive from
        // it, such as Dutiful, and must add no message there. SkipsEverything gives two messages,
        // Walker's first, following the list.
        EXPECT_EQ(TypeRegistry::MissingBaseFields({walker.get(), type.get(), hopper.get()}), c.expected)
            << c.name;
    }
}

// "Type.field" for each number among `types` that declares neither a unit nor limits and is not in
// `free`.
std::vector<std::string> UndeclaredNumbers(const std::vector<const engine::TypeInfo*>& types,
                                           const std::set<std::string>& free) {
    std::vector<std::string> undeclared;
    for (const engine::TypeInfo* type : types) {
        for (const engine::FieldInfo& field : type->fields) {
            // Built from the record's name, not the C++ class name, so entries in the free set
            // must use the registered name.
            const std::string name = type->name + "." + field.name;
            if (field.numbers && field.limits.unit.empty() && !field.limits.bounded() &&
                !free.contains(name)) {
                undeclared.push_back(name);
            }
        }
    }
    return undeclared;
}

// Whether the type is one of the engine's or the game's, not one a test made for itself.
bool OfTheProduct(const engine::TypeInfo& type) {
    int status = 0;
    // The demangler returns a buffer from malloc, so it has to be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.type.name(), nullptr, nullptr, &status), std::free);
    // A nonzero status means no name was produced, so the pointer is read only on success. A class
    // in this file's unnamed namespace demangles to a name starting with "(anonymous namespace)"
    // and is thus left out, while engine::testing::X passes the prefix test but fails the second
    // one.
    const std::string text = status == 0 && name ? name.get() : "";
    // Types the tests register live in a testing namespace; the one test binary holds them too.
    return (text.starts_with("engine::") || text.starts_with("game::")) &&
           text.find("::testing::") == std::string::npos;
}

TEST(TypeRegistry, TheCheckOfUndeclaredNumbersNamesThemAndSkipsTheFreeOnes) {
    const auto mover = TypeRegistry::Describe<Mover>("RegistryMover");
    // Only speed is reported: lastStep is also a number, but Mover's Describe does not list it as
    // a field.
    EXPECT_EQ(UndeclaredNumbers({mover.get()}, {}), std::vector<std::string>{"RegistryMover.speed"});
    EXPECT_TRUE(UndeclaredNumbers({mover.get()}, {"RegistryMover.speed"}).empty());
}

// Every authored number says what it measures or which values it takes, where it is declared.
// The few below are truly free: any value means something.
TEST(TypeRegistry, EveryNumberOfARegisteredTypeDeclaresItsUnitOrItsLimits) {
    // Called in both tests that go through the registry, so each has the game's types even when
    // run alone.
    game::RegisterGameTypes();
    // Entries are matched as exact "Type.field" text, so renaming a listed type or field means
    // changing its entry here too.
    static const std::set<std::string> kFree = {
        // Shared values and lists: what they measure is up to the fields that read them.
        "FloatConstant.value", "FloatVariable.value", "IntConstant.value", "IntVariable.value",
        "IntList.items", "Vec2Constant.value", "Vec2Variable.value", "Vec3Constant.value",
        "Vec3Variable.value",
        // Directions, any length: only where they point counts.
        "LookAtCamera.worldUp", "LookAtTargetObject.worldUp",
        // A seed and two orders: every number is one.
        "PoissonDiscScatter.seed", "TextMesh.sortingOrder", "VirtualCamera.priority"};
    std::vector<const engine::TypeInfo*> product;
    for (const engine::TypeInfo* type : TypeRegistry::Instance().All()) {
        // Without this filter, Mover's speed would be reported whenever the first test had already
        // registered it in the same process.
        if (OfTheProduct(*type)) {
            product.push_back(type);
        }
    }
    // An empty list would let the check below pass without having looked at anything.
    ASSERT_FALSE(product.empty());
    const std::vector<std::string> undeclared = UndeclaredNumbers(product, kFree);
    std::string lines;
    for (const std::string& name : undeclared) {
        lines += "  " + name + "\n";
    }
    EXPECT_TRUE(undeclared.empty()) << "numbers without a unit or limits:\n" << lines;
}

// Here the list is not filtered, so types registered by tests are held to the rule as well. A
// component added to the registry by a test must therefore call its base's Describe if that base
// has fields.
TEST(TypeRegistry, EveryRegisteredTypeKeepsTheFieldsOfItsBases) {
    game::RegisterGameTypes();
    const std::vector<std::string> problems = TypeRegistry::MissingBaseFields(TypeRegistry::Instance().All());
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

} // namespace
