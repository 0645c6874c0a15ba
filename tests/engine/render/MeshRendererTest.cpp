// Renderers' materials: the shared asset and a renderer's own copy.
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

TEST(MeshRendererTest, AnOwnMaterialCopiesTheSharedOneOnceAndChangesOnlyThisRenderer) {
    test::TestWorld tw;
    Material* shared = tw->assets().Create<Material>("Ice");
    shared->shader = "unlit";
    shared->SetColor("_Tint", {0, 0, 1, 1});
    shared->SetFloat("_Frostlevel", 0.25f);
    shared->SetInt("_Steps", 3);
    auto* mine = tw->CreateObject("Mine")->AddComponent<MeshRenderer>();
    // A skinned renderer shares the asset too, so the later checks cover both renderer types.
    auto* theirs = tw->CreateObject("Theirs")->AddComponent<engine::SkinnedMeshRenderer>();
    mine->sharedMaterial = shared;
    theirs->sharedMaterial = shared;
    // Reading through currentMaterial() makes no copy, so this has to be checked before the first
    // material() call.
    EXPECT_EQ(mine->currentMaterial(), shared);

    // The first call makes the copy and later calls return the same one; a fresh copy each time
    // would lose earlier changes.
    Material* own = mine->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(mine->material(), own) << "one copy per renderer";
    EXPECT_EQ(mine->currentMaterial(), own);
    EXPECT_EQ(own->name(), "Ice (Instance)");
    EXPECT_EQ(own->shader, "unlit");
    // Exact comparison is fine here: 0.25 has an exact binary form and is only copied, not
    // computed.
    EXPECT_EQ(own->GetFloat("_Frostlevel"), 0.25f);
    EXPECT_EQ(own->GetInt("_Steps"), 3);

    // Written after the copy was made, so blue must survive both in the shared asset and in what
    // the other renderer draws with.
    own->SetColor("_Tint", {1, 0, 0, 1});
    EXPECT_EQ(shared->GetColor("_Tint"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(theirs->currentMaterial()->GetColor("_Tint"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(tw->assets().Find<Material>("Ice (Instance)"), nullptr) << "copies stay out of the registry";
}

TEST(MeshRendererTest, UnsetPropertiesReadAsTheShaderDefaultsAndARendererWithoutMaterialGetsABlankOne) {
    // Built directly, with no world or registry behind it, so the values read below are the
    // defaults for names that were not set.
    const Material blank;
    EXPECT_EQ(blank.GetFloat("_Progress"), 0.0f);
    EXPECT_EQ(blank.GetInt("_Progress"), 0);
    EXPECT_EQ(blank.GetColor("_Tint"), Color{});
    // Follows a GetColor() of the same name on purpose: reading a default must not create the
    // property.
    EXPECT_FALSE(blank.HasColor("_Tint"));

    test::TestWorld tw;
    auto* bare = tw->CreateObject("Bare")->AddComponent<MeshRenderer>();
    // currentMaterial() may return null, so callers that only read have to check it; material()
    // creates a blank one instead.
    EXPECT_EQ(bare->currentMaterial(), nullptr);
    ASSERT_NE(bare->material(), nullptr);
    // This second material() call must reach the same blank material, or the colour would be
    // missing from currentMaterial() on the next line.
    bare->material()->SetColor("_Tint", {0, 1, 0, 1});
    EXPECT_TRUE(bare->currentMaterial()->HasColor("_Tint"));
}

// One mesh name as written in a scene, and whether loading must accept it.
struct MeshNameCase {
    const char* name;
    const char* mesh;
    bool accepted;
};

class MeshRendererMeshNameTest : public ::testing::TestWithParam<MeshNameCase> {};

TEST_P(MeshRendererMeshNameTest, UnknownMeshesAreRefusedAtLoadWithTheirPath) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    // The name is spliced between two raw strings, so it must not contain characters that JSON
    // needs escaped, such as quotes.
    const std::string scene = std::string(R"({"objects": [{"name": "Thing", "components": [
        {"type": "MeshRenderer", "mesh": ")") +
                              GetParam().mesh + R"("}]}]})";
    const bool loaded =
        loader.LoadDocuments({{"scene.json", engine::ContentLoader::DocumentKind::Scene, scene}});
    // Fatal, because the error checks below only make sense when the outcome is the expected one.
    ASSERT_EQ(loaded, GetParam().accepted) << loader.ErrorReport();
    if (!GetParam().accepted) {
        ASSERT_FALSE(loader.errors().empty());
        const engine::ContentError& e = loader.errors().front();
        EXPECT_EQ(e.file, "scene.json");
        EXPECT_EQ(e.path, "/objects/0/components/0/mesh");
        // The message is matched against the literal name teapot, so another refused case needs
        // either that mesh name or its own expected text.
        EXPECT_NE(e.reason.find("unknown mesh \"teapot\""), std::string::npos) << e.ToString();
        EXPECT_NE(e.reason.find("capsule"), std::string::npos) << "names the meshes there are";
    }
}

// An empty name loads without error, unlike a name that matches no mesh.
INSTANTIATE_TEST_SUITE_P(Names, MeshRendererMeshNameTest,
                         ::testing::Values(MeshNameCase{"Known", "capsule", true},
                                           MeshNameCase{"Empty", "", true},
                                           MeshNameCase{"Unknown", "teapot", false}),
                         [](const ::testing::TestParamInfo<MeshNameCase>& param) {
                             return param.param.name;
                         });

} // namespace
