/*
 * Exercises name lookup, refusal of duplicates, removal and destruction through the world, with
 * shared variables as sample assets. Where lifetime matters, a weak Ref is taken beside the raw
 * pointer, because the Ref turns false once its asset is gone.
 */
#include "engine/core/AssetRegistry.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::AssetRegistry;
using engine::SharedVariable;

TEST(AssetRegistry, NamesAreUniqueAndLookupsAreTyped) {
    AssetRegistry assets;
    auto* first = assets.Create<SharedVariable<int>>("Score");
    const engine::Ref<SharedVariable<int>> ref = first;

    // Names are unique across asset types, so a float variable cannot take the int variable's name
    // and Create returns null.
    EXPECT_EQ(assets.Create<SharedVariable<float>>("Score"), nullptr);
    EXPECT_TRUE(ref) << "the refused duplicate leaves the first in place";
    EXPECT_EQ(assets.Find<SharedVariable<int>>("Score"), first);
    EXPECT_EQ(assets.Find<SharedVariable<float>>("Score"), nullptr);
    EXPECT_EQ(assets.All().size(), 1u);
}

TEST(AssetRegistry, RemovingAnAssetItDoesNotHoldChangesNothing) {
    AssetRegistry assets;
    auto* held = assets.Create<SharedVariable<int>>("Score");
    SharedVariable<int> stranger;
    stranger.setName("Score");

    // The stranger shares only the name with the held asset, so Remove has to match by identity;
    // matching by name would drop the wrong one.
    assets.Remove(stranger);

    EXPECT_EQ(assets.Find("Score"), held);
    EXPECT_EQ(assets.All().size(), 1u);
}

TEST(AssetRegistry, DestroyingAnAssetThroughTheWorldFreesIt) {
    test::TestWorld tw;
    auto* score = tw->assets().Create<SharedVariable<int>>("Score");
    const engine::Ref<SharedVariable<int>> ref = score;

    tw->Destroy(score);

    EXPECT_FALSE(ref);
    EXPECT_EQ(tw->assets().Find("Score"), nullptr);
}

} // namespace
