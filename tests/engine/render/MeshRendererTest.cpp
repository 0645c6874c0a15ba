// Renderers' materials: the shared asset and a renderer's own copy.
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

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
    auto* theirs = tw->CreateObject("Theirs")->AddComponent<engine::SkinnedMeshRenderer>();
    mine->sharedMaterial = shared;
    theirs->sharedMaterial = shared;
    EXPECT_EQ(mine->currentMaterial(), shared);

    Material* own = mine->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(mine->material(), own) << "one copy per renderer";
    EXPECT_EQ(mine->currentMaterial(), own);
    EXPECT_EQ(own->name(), "Ice (Instance)");
    EXPECT_EQ(own->shader, "unlit");
    EXPECT_EQ(own->GetFloat("_Frostlevel"), 0.25f);
    EXPECT_EQ(own->GetInt("_Steps"), 3);

    own->SetColor("_Tint", {1, 0, 0, 1});
    EXPECT_EQ(shared->GetColor("_Tint"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(theirs->currentMaterial()->GetColor("_Tint"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(tw->assets().Find<Material>("Ice (Instance)"), nullptr) << "copies stay out of the registry";
}

TEST(MeshRendererTest, UnsetPropertiesReadAsTheShaderDefaultsAndARendererWithoutMaterialGetsABlankOne) {
    const Material blank;
    EXPECT_EQ(blank.GetFloat("_Progress"), 0.0f);
    EXPECT_EQ(blank.GetInt("_Progress"), 0);
    EXPECT_EQ(blank.GetColor("_Tint"), Color{});
    EXPECT_FALSE(blank.HasColor("_Tint"));

    test::TestWorld tw;
    auto* bare = tw->CreateObject("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->currentMaterial(), nullptr);
    ASSERT_NE(bare->material(), nullptr);
    bare->material()->SetColor("_Tint", {0, 1, 0, 1});
    EXPECT_TRUE(bare->currentMaterial()->HasColor("_Tint"));
}

} // namespace
