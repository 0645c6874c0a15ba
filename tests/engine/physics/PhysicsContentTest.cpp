// Physics in authored content: the "physics" settings and the fields of the physics components.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::RigidbodyConstraints;
using engine::Vec3;
using Kind = engine::ContentLoader::DocumentKind;

// A scene without objects, so that the settings document is the only one with anything to get
// wrong.
constexpr const char* kEmptyScene = R"({"objects": []})";

TEST(PhysicsSettingsTest, GravityAndIgnoredLayerPairsComeFromTheSettings) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    // The settings carry one pair of different layers and one layer paired with itself.
    ASSERT_TRUE(loader.LoadDocuments(
        {{"settings.json", Kind::Settings,
          R"({"physics": {"gravity": [0, -2, 0.5], "ignoreLayerCollisions": [[6, 7], [8, 8]]}})"},
         {"scene.json", Kind::Scene, kEmptyScene}}))
        << loader.ErrorReport();

    const engine::PhysicsWorld& physics = tw->GetService<engine::PhysicsWorld>();
    EXPECT_EQ(physics.gravity(), Vec3(0, -2, 0.5f));
    EXPECT_TRUE(physics.collisionMatrix().Ignores(6, 7));
    // A pair is written once but holds in both orders.
    EXPECT_TRUE(physics.collisionMatrix().Ignores(7, 6));
    EXPECT_TRUE(physics.collisionMatrix().Ignores(8, 8));
    // Pairing 6 with 7 touches nothing else: layer 6 still meets itself, and layer 7 still meets
    // layer 0.
    EXPECT_FALSE(physics.collisionMatrix().Ignores(6, 6));
    EXPECT_FALSE(physics.collisionMatrix().Ignores(0, 7));
}

// One refused settings document. The path must match in full, while the reason is only a fragment
// that the message has to contain.
struct SettingsErrorCase {
    const char* name;
    const char* settings;
    const char* path;
    const char* reason;
};

// GoogleTest prints the parameter through this operator, so a failure shows the case's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const SettingsErrorCase& c) {
    return os << c.name;
}

class PhysicsSettingsErrorTest : public ::testing::TestWithParam<SettingsErrorCase> {};

// Settings take effect as a whole or not at all. UnknownKey carries a valid gravity, and
// LayerOutOfRange a valid gravity and a valid first pair, yet the world must still have its
// default gravity and an untouched collision matrix afterwards.
TEST_P(PhysicsSettingsErrorTest, IsRefusedAtItsPathAndNothingOfItApplies) {
    const SettingsErrorCase& c = GetParam();
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());

    EXPECT_FALSE(loader.LoadDocuments(
        {{"settings.json", Kind::Settings, c.settings}, {"scene.json", Kind::Scene, kEmptyScene}}));

    // Exactly one error: a mistake in the settings must not bring further complaints, about the
    // scene for instance.
    ASSERT_EQ(loader.errors().size(), 1u) << loader.ErrorReport();
    const engine::ContentError& e = loader.errors().front();
    EXPECT_EQ(e.file, "settings.json");
    EXPECT_EQ(e.path, c.path);
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.ToString();
    const engine::PhysicsWorld& physics = tw->GetService<engine::PhysicsWorld>();
    EXPECT_EQ(physics.gravity(), Vec3(0, -9.81f, 0));
    EXPECT_EQ(physics.collisionMatrix(), engine::CollisionMatrix());
}

// Paths go as deep as the fault can be placed. In LayerOutOfRange the pair [6, 7] is good and [6,
// 32] exceeds the highest layer, 31, so the path ends in index 1. MisspeltSection is caught one
// level up, among the names of the settings themselves. For unknown names the expected reason
// includes the list of known ones, so adding a setting means changing these rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSettingsErrorTest,
    ::testing::Values(
        SettingsErrorCase{"NotAnObject", R"({"physics": 3})", "/physics", "expected an object"},
        SettingsErrorCase{"UnknownKey", R"({"physics": {"gravity": [0, 1, 0], "drag": 1}})", "/physics/drag",
                          "unknown physics setting (known: gravity, ignoreLayerCollisions)"},
        SettingsErrorCase{"ShortGravity", R"({"physics": {"gravity": [0, -1]}})", "/physics/gravity",
                          "expected an array of 3 numbers"},
        SettingsErrorCase{"PairsNotAList", R"({"physics": {"ignoreLayerCollisions": 6}})",
                          "/physics/ignoreLayerCollisions", "expected an array of layer pairs"},
        SettingsErrorCase{
            "LayerOutOfRange",
            R"({"physics": {"gravity": [0, -1, 0], "ignoreLayerCollisions": [[6, 7], [6, 32]]}})",
            "/physics/ignoreLayerCollisions/1", "a pair of layer numbers from 0 to 31"},
        SettingsErrorCase{"NotAPair", R"({"physics": {"ignoreLayerCollisions": [[6]]}})",
                          "/physics/ignoreLayerCollisions/0", "a pair of layer numbers"},
        SettingsErrorCase{"MisspeltSection", R"({"physic": {}})", "/physic",
                          "unknown setting (known: fixedDeltaTime, maximumDeltaTime, physics)"}),
    [](const auto& param) { return std::string(param.param.name); });

// Every field is authored explicitly, and the same checks then run on the loaded object and on a
// copy made with Instantiate. A field that loads but is left out of copying fails in the second
// round.
TEST(PhysicsComponentContentTest, AuthoredFieldsReachTheComponentsAndSurviveACopy) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    ASSERT_TRUE(
        loader.LoadDocuments({{"scene.json", Kind::Scene, R"({"objects": [{"name": "Thing", "components": [
        {"type": "SphereCollider", "radius": 2, "center": [0, 1, 0], "isTrigger": true},
        {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2},
        {"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 0, 1]},
        {"type": "Rigidbody", "mass": 3, "useGravity": false, "isKinematic": true,
         "constraints": ["FreezePositionY", "FreezeRotationX", "FreezeRotationZ"]}]}]})"}}))
        << loader.ErrorReport();

    engine::SceneObject* thing = tw->Find("Thing");
    engine::SceneObject* copy = tw->Instantiate(*thing);
    for (engine::SceneObject* object : {thing, copy}) {
        auto* sphere = object->GetComponent<engine::SphereCollider>();
        EXPECT_EQ(sphere->radius(), 2.0f);
        EXPECT_EQ(sphere->center(), Vec3(0, 1, 0));
        EXPECT_TRUE(sphere->isTrigger);
        auto* capsule = object->GetComponent<engine::CapsuleCollider>();
        EXPECT_EQ(capsule->radius(), 0.25f);
        EXPECT_EQ(capsule->height(), 3.0f);
        EXPECT_EQ(capsule->direction(), 2);
        auto* box = object->GetComponent<engine::BoxCollider>();
        EXPECT_EQ(box->size(), Vec3(1, 2, 3));
        EXPECT_EQ(box->center(), Vec3(0, 0, 1));
        auto* body = object->GetComponent<engine::Rigidbody>();
        EXPECT_EQ(body->mass(), 3.0f);
        EXPECT_FALSE(body->useGravity());
        EXPECT_TRUE(body->isKinematic());
        // The authored names combine into one value: 84 is 4 + 16 + 64, three bits for three
        // names.
        EXPECT_EQ(body->constraints(), static_cast<RigidbodyConstraints>(84));
    }
    // Three colliders on each of the two objects; the Rigidbody does not count as one. The copy's
    // colliders must therefore be registered with the physics world as well.
    EXPECT_EQ(tw->GetService<engine::PhysicsWorld>().colliderCount(), 6u);
}

// One component with a bad value. The component text is a complete JSON object, since it is pasted
// unchanged into a scene; the reason is again a fragment.
struct FieldErrorCase {
    const char* name;
    const char* component;
    const char* path;
    const char* reason;
};

std::ostream& operator<<(std::ostream& os, const FieldErrorCase& c) {
    return os << c.name;
}

class PhysicsFieldErrorTest : public ::testing::TestWithParam<FieldErrorCase> {};

// Looks only at the first error, unlike the settings test, so further errors after it would not
// fail a case.
TEST_P(PhysicsFieldErrorTest, BadValuesAreRefusedAtTheirField) {
    const FieldErrorCase& c = GetParam();
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    // The pasted text becomes the only component of the only object, which is why the expected
    // paths all start with /objects/0/components/0.
    const std::string scene =
        std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}";

    EXPECT_FALSE(loader.LoadDocuments({{"scene.json", Kind::Scene, scene}}));

    ASSERT_FALSE(loader.errors().empty());
    const engine::ContentError& e = loader.errors().front();
    EXPECT_EQ(e.path, c.path);
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.ToString();
}

// The limits differ at zero: mass must be above it, so 0 is refused, whereas a radius or a size
// may equal it and needs a negative value to fail. Direction 3 is the first value past the range.
// A bad element of a size is reported at the field, with its index in the reason, but a bad
// constraint name at its own index in the list. Constraints may be a number or a list of names,
// and each form has its own refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsFieldErrorTest,
    ::testing::Values(
        FieldErrorCase{"NegativeRadius", R"({"type": "SphereCollider", "radius": -1})",
                       "/objects/0/components/0/radius", "-1 is out of range [Limit: >= 0] [Units: wu]"},
        FieldErrorCase{"NoSuchAxis", R"({"type": "CapsuleCollider", "direction": 3})",
                       "/objects/0/components/0/direction", "3 is out of range [Limit: from 0 to 2]"},
        FieldErrorCase{"NegativeSize", R"({"type": "BoxCollider", "size": [1, -1, 1]})",
                       "/objects/0/components/0/size", "element 1 (-1) is out of range [Limit: >= 0]"},
        FieldErrorCase{"MasslessBody", R"({"type": "Rigidbody", "mass": 0})", "/objects/0/components/0/mass",
                       "0 is out of range [Limit: > 0] [Units: kg]"},
        FieldErrorCase{"UnknownConstraintBit", R"({"type": "Rigidbody", "constraints": 1})",
                       "/objects/0/components/0/constraints", "unknown flags"},
        FieldErrorCase{"UnknownConstraintName", R"({"type": "Rigidbody", "constraints": ["FreezeY"]})",
                       "/objects/0/components/0/constraints/0", "unknown flag \"FreezeY\""}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
