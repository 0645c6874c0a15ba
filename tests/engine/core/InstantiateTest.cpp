/*
 * Checks how `Instantiate` copies a tree of objects, from a template or from a live object.
 * Components are remade through the type registry and get the fields their type describes;
 * references into the copied tree are redirected to the copy, while others stay as they are. The
 * tests set up a source, copy it, and compare values, pointers and the callbacks that Probe writes
 * to the shared Journal. Types must be registered before the copy is made, because an unregistered
 * one is left out. The last test covers the searches by tag and by type.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/SharedVariable.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"

#include "tests/support/LogCapture.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using Lines = std::vector<std::string>;
using test::Journal;
using test::Probe;

// Authored fields of every kind that cloning treats differently.
class Loadout : public engine::Component {
public:
    float speed = 1.0f;
    std::string label;
    Vec3 offset{0.0f};
    std::vector<int> counts;
    Ref<SceneObject> inside;  // points into the same tree
    Ref<Probe> insideProbe;   // a component in the same tree
    Ref<SceneObject> outside; // points elsewhere in the scene
    Ref<engine::SharedVariable<int>> asset;
    std::vector<Ref<SceneObject>> many;
    int runtimeOnly = 0; // not authored: a copy starts from the default

    // Copying goes by this list: a new member that is not named here starts at its default in
    // every copy, as `runtimeOnly` does.
    static void Describe(engine::TypeBuilder& t) {
        t.Field("speed", &Loadout::speed);
        t.Field("label", &Loadout::label);
        t.Field("offset", &Loadout::offset);
        t.Field("counts", &Loadout::counts);
        t.Field("inside", &Loadout::inside);
        t.Field("insideProbe", &Loadout::insideProbe);
        t.Field("outside", &Loadout::outside);
        t.Field("asset", &Loadout::asset);
        t.Field("many", &Loadout::many);
    }
};

// Never given to the type registry, so a copy cannot recreate it.
class Unregistered : public engine::Component {};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        // Registration must come before the first `Instantiate`, which creates components by their
        // registered type.
        Probe::Register();
        engine::TypeRegistry::Instance().Register<Loadout>("TestLoadout");
    }
    test::TestWorld tw;
};

TEST_F(InstantiateTest, ATemplateNeverRunsAndItsCopyRunsCreationParentBeforeChildren) {
    SceneObject* root = tw->CreateTemplate("Ship");
    root->AddComponent<Probe>();
    SceneObject* wing = tw->CreateTemplate("Wing", root);
    wing->AddComponent<Probe>();
    tw->CreateTemplate("Tip", wing)->AddComponent<Probe>();
    tw.Step(2);
    EXPECT_TRUE(Journal::Lines().empty());
    // The argument `true` asks for inactive objects too. Templates are left out even then, so
    // being a template is different from being inactive.
    EXPECT_TRUE(tw->FindObjectsOfType<Probe>(true).empty());

    // Awake and OnEnable have run for the whole tree by the time this returns, each object
    // finishing both before its child begins. Start waits for the next frame.
    SceneObject* copy = tw->Instantiate(*root);
    EXPECT_EQ(Journal::Lines(), (Lines{"Ship:Awake", "Ship:OnEnable", "Wing:Awake", "Wing:OnEnable",
                                       "Tip:Awake", "Tip:OnEnable"}));
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(tw->FindObjectsOfType<Probe>().size(), 3u);

    Journal::Clear();
    tw.Step();
    EXPECT_EQ(Journal::Only({"Start"}), (Lines{"Ship:Start", "Wing:Start", "Tip:Start"}));
    EXPECT_EQ(tw->FindTemplate("Ship"), root);
}

TEST_F(InstantiateTest, CopiesAuthoredValuesAndRedirectsOnlyReferencesIntoTheTree) {
    auto* variable = tw->assets().Create<engine::SharedVariable<int>>("Score");
    SceneObject* elsewhere = tw->CreateObject("Elsewhere");
    SceneObject* root = tw->CreateTemplate("Turret");
    SceneObject* barrel = tw->CreateTemplate("Barrel", root);
    auto* barrelProbe = barrel->AddComponent<Probe>();
    barrelProbe->value = 7;
    barrelProbe->other = root; // a child pointing at its own root
    // Not among the copied fields of Probe: the copy is expected to hold 0 below, whereas `value`
    // comes across as 7.
    barrelProbe->scratch = 99;
    auto* source = root->AddComponent<Loadout>();
    source->speed = 3.5f;
    source->label = "north";
    source->offset = {1, 2, 3};
    source->counts = {4, 5};
    source->inside = barrel;
    source->insideProbe = barrelProbe;
    source->outside = elsewhere;
    source->asset = variable;
    // Mixes the three possible targets in one list, so each element has to be judged by itself:
    // barrel becomes the copied barrel, `elsewhere` stays, and root becomes the copy.
    source->many = {barrel, elsewhere, root};
    source->runtimeOnly = 12;

    SceneObject* copy = tw->Instantiate(*root);
    // Yields null when there is no such child, so the assertion below reports the failure before
    // anything is dereferenced.
    SceneObject* copyBarrel =
        copy->transform().Find("Barrel") ? &copy->transform().Find("Barrel")->gameObject() : nullptr;
    ASSERT_NE(copyBarrel, nullptr);
    // Guards the pointer checks that follow: if the copy shared the template's barrel, they would
    // pass without any redirection.
    ASSERT_NE(copyBarrel, barrel);
    const auto* cloned = copy->GetComponent<Loadout>();
    ASSERT_NE(cloned, nullptr);

    EXPECT_EQ(cloned->speed, 3.5f);
    EXPECT_EQ(cloned->label, "north");
    EXPECT_EQ(cloned->offset, Vec3(1, 2, 3));
    EXPECT_EQ(cloned->counts, (std::vector<int>{4, 5}));
    EXPECT_EQ(cloned->inside.get(), copyBarrel);
    EXPECT_EQ(cloned->insideProbe.get(), copyBarrel->GetComponent<Probe>());
    EXPECT_EQ(cloned->outside.get(), elsewhere);
    // An asset is shared by the original and the copy, not duplicated.
    EXPECT_EQ(cloned->asset.get(), variable);
    ASSERT_EQ(cloned->many.size(), 3u);
    EXPECT_EQ(cloned->many[0].get(), copyBarrel);
    EXPECT_EQ(cloned->many[1].get(), elsewhere);
    EXPECT_EQ(cloned->many[2].get(), copy);
    EXPECT_EQ(cloned->runtimeOnly, 0);
    const auto* clonedProbe = copyBarrel->GetComponent<Probe>();
    EXPECT_EQ(clonedProbe->value, 7);
    // The reference leads upwards, from the child to its root, so the root's copy must be known
    // when the child's fields are redirected.
    EXPECT_EQ(clonedProbe->other.get(), copy);
    EXPECT_EQ(clonedProbe->scratch, 0);
    // The template itself is untouched.
    EXPECT_EQ(source->inside.get(), barrel);
    // Redirecting must write to the copies alone, or the next copy of this template would point
    // into the first one.
    EXPECT_EQ(barrelProbe->other.get(), root);
}

TEST_F(InstantiateTest, CopyingALiveObjectRunsCreationOnTheCopyOnly) {
    SceneObject* original = tw->CreateObject("Live");
    original->AddComponent<Probe>()->value = 5;
    original->setTag("Enemy");
    original->setLayer(3);
    original->transform().setLocalPosition({1, 0, 0});
    // Lets the original get through its own Awake, OnEnable and Start, so that after the Journal
    // is cleared any new line belongs to the copy.
    tw.Step();
    Journal::Clear();

    // The given position takes the place of the copied (1, 0, 0), which the original keeps.
    SceneObject* copy = tw->Instantiate(*original, Vec3(0, 0, 9));
    EXPECT_EQ(Journal::Lines(), (Lines{"Live:Awake", "Live:OnEnable"}));
    EXPECT_EQ(copy->GetComponent<Probe>()->value, 5);
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->transform().position(), Vec3(0, 0, 9));
    EXPECT_EQ(original->transform().position(), Vec3(1, 0, 0));

    Journal::Clear();
    tw.Step();
    // Both objects are called "Live", so a count of one means that only the copy has started.
    EXPECT_EQ(Journal::Count("Live:Start"), 1u) << "the original started long ago";
}

TEST_F(InstantiateTest, TheCopyKeepsEnabledAndActiveFlags) {
    SceneObject* root = tw->CreateTemplate("Root");
    root->AddComponent<Probe>()->setEnabled(false);
    SceneObject* hidden = tw->CreateTemplate("Hidden", root);
    hidden->AddComponent<Probe>();
    hidden->SetActive(false);

    SceneObject* copy = tw->Instantiate(*root);

    // Root is active but its Probe is disabled, so it wakes without being enabled. Hidden is
    // inactive, so its Probe gets neither call.
    EXPECT_EQ(Journal::Lines(), (Lines{"Root:Awake"}));
    EXPECT_FALSE(copy->GetComponent<Probe>()->enabled());
    const SceneObject& copyHidden = copy->transform().children().at(0)->gameObject();
    // The flag of the child itself was copied; it is not inactive merely because of its parent.
    EXPECT_FALSE(copyHidden.activeSelf());
    EXPECT_FALSE(copyHidden.activeInHierarchy());
}

TEST_F(InstantiateTest, PlacesTheCopyAtTheGivenWorldPlacementUnderTheGivenParent) {
    SceneObject* holder = tw->CreateObject("Holder");
    holder->transform().setLocalPosition({10, 0, 0});
    SceneObject* prefab = tw->CreateTemplate("Prefab");
    prefab->transform().setLocalPosition({5, 5, 5});
    const engine::Quat turn = engine::math::FromEulerDegrees({0, 90, 0});

    // With no placement given, the copy keeps the position stored in the template.
    SceneObject* kept = tw->Instantiate(*prefab);
    SceneObject* placed = tw->Instantiate(*prefab, Vec3(1, 2, 3), turn, holder);

    EXPECT_EQ(kept->transform().position(), Vec3(5, 5, 5));
    EXPECT_EQ(placed->transform().parent(), &holder->transform());
    EXPECT_EQ(placed->transform().position(), Vec3(1, 2, 3));
    // The position passed in is in world space. The holder stands at x = 10, so x = 1 in the world
    // becomes 1 - 10 = -9 below it.
    EXPECT_EQ(placed->transform().localPosition(), Vec3(-9, 2, 3));
    // A quaternion and its negative describe the same turn, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(placed->transform().rotation(), turn)), 1.0f, 1e-5f);
}

// The copy is hung inside the very tree being copied. If the walk over the original reached the
// new branch, it would copy the copy as well.
TEST(InstantiateIntoItself, CopiesTheTreeOnceWhenTheParentIsInsideTheOriginal) {
    for (const char* parentPath : {"Root", "Root/Branch"}) {
        SCOPED_TRACE(parentPath);
        // A new world for each path, so the counts below start from nothing.
        test::TestWorld tw;
        Journal::Clear();
        Probe::Register();
        SceneObject* root = tw->CreateObject("Root");
        root->AddComponent<Probe>();
        tw->CreateObject("Branch", root);
        SceneObject* parent = tw->Find(parentPath);

        SceneObject* copy = tw->Instantiate(*root, std::nullopt, std::nullopt, parent);

        EXPECT_EQ(copy->transform().parent(), &parent->transform());
        // One child, the copied Branch; a second would mean that the copy had been picked up as
        // part of the original.
        EXPECT_EQ(copy->transform().children().size(), 1u);
        // Root then holds Branch and the copy, which makes 2. Branch had no children, so it holds
        // the copy alone.
        EXPECT_EQ(parent->transform().children().size(), parent == root ? 2u : 1u);
        // Root, Branch and a copy of each.
        EXPECT_EQ(tw->Objects().size(), 4u);
        // One Awake from the original when its Probe was added, and one from the copy.
        EXPECT_EQ(Journal::Count("Root:Awake"), 2u);
    }
}

TEST_F(InstantiateTest, AComponentOfAnUnregisteredTypeIsLeftOutWithAnError) {
    // Has to exist before the copy is made in order to catch the error logged then.
    test::LogCapture log;
    SceneObject* prefab = tw->CreateTemplate("Mixed");
    prefab->AddComponent<Unregistered>();
    prefab->AddComponent<Probe>()->value = 4;

    SceneObject* copy = tw->Instantiate(*prefab);

    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    // The unregistered component comes first, and skipping it must not stop the ones behind it
    // from being copied.
    EXPECT_EQ(copy->GetComponent<Probe>()->value, 4);
    // The error names the object that held the component, so its source can be found.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Mixed\""));
}

TEST_F(InstantiateTest, TheTypedFormReturnsTheCopyOfTheGivenComponent) {
    test::LogCapture log; // the unregistered component is reported
    SceneObject* prefab = tw->CreateTemplate("Pair");
    prefab->AddComponent<Unregistered>();
    prefab->AddComponent<Probe>()->value = 1;
    // The copy lacks the unregistered component, so this Probe is at index 2 in the source but at
    // index 1 in the copy. The values 1 and 2 show whether the right one is returned despite the
    // shift.
    auto* second = prefab->AddComponent<Probe>();
    second->value = 2;

    Probe* copy = tw->Instantiate(*second);

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->value, 2);
    // The whole object was copied, not just the component asked for: both Probes are there, and
    // only the unregistered component is missing.
    EXPECT_EQ(copy->gameObject().components().size(), 2u);
}

class QueryTest : public ::testing::Test {
protected:
    test::TestWorld tw;
};

TEST_F(QueryTest, FindWithTagAndFindObjectsOfTypeSeeOnlyActiveLiveObjects) {
    SceneObject* first = tw->CreateObject("First");
    first->setTag("Enemy");
    first->AddComponent<Probe>();
    SceneObject* parent = tw->CreateObject("Parent");
    SceneObject* second = tw->CreateObject("Second", parent);
    second->setTag("Enemy");
    second->AddComponent<Probe>();
    SceneObject* sleeping = tw->CreateObject("Sleeping");
    sleeping->setTag("Enemy");
    sleeping->AddComponent<Probe>();
    // Still carries the tag and a Probe, so its own active flag is the one thing that keeps it out
    // of the searches.
    sleeping->SetActive(false);
    SceneObject* prefab = tw->CreateTemplate("Prefab");
    prefab->setTag("Enemy");
    prefab->AddComponent<Probe>();

    EXPECT_EQ(tw->FindWithTag("Enemy"), first);
    // The results come in creation order, and Second counts although it is a child and not a root.
    EXPECT_EQ(tw->FindGameObjectsWithTag("Enemy"), (std::vector<SceneObject*>{first, second}));
    EXPECT_EQ(tw->FindWithTag("Player"), nullptr);
    EXPECT_EQ(tw->FindObjectsOfType<Probe>(),
              (std::vector<Probe*>{first->GetComponent<Probe>(), second->GetComponent<Probe>()}));
    // First, Second and Sleeping; the template's Probe is left out here as well.
    EXPECT_EQ(tw->FindObjectsOfType<Probe>(true).size(), 3u);
    EXPECT_EQ(tw->FindObjectOfType<Probe>(), first->GetComponent<Probe>());

    tw->Destroy(first);
    EXPECT_EQ(tw->FindWithTag("Enemy"), first) << "present until the end of the frame";
    tw.Step();
    EXPECT_EQ(tw->FindWithTag("Enemy"), second);
    EXPECT_EQ(tw->FindObjectsOfType<Probe>().size(), 1u);
    // Second's own flag is still set. It drops out because its parent is inactive, so the searches
    // must go by the state of the whole hierarchy.
    parent->SetActive(false);
    EXPECT_EQ(tw->FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(tw->FindObjectOfType<Probe>(), nullptr);
}

} // namespace
