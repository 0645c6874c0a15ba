/*
 * Checks two ways of reaching one shared object through Instance: a component found or made in the
 * scene, and an asset looked up in the registry. They differ after a loss. A component singleton
 * that was destroyed, or whose program has quit, answers null and logs a message, while an asset
 * singleton searches again.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/AssetRegistry.h"
#include "game/core/SingletonAsset.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

// Each test has types of its own: a singleton that shut down stays shut for the whole process.
struct FoundAudio : Singleton<FoundAudio> {};
struct MadeAudio : Singleton<MadeAudio> {};
struct QuitAudio : Singleton<QuitAudio> {};
struct Catalogue : SingletonAsset<Catalogue> {};

TEST(SingletonTest, FindsTheActiveComponentInTheScene) {
    ::test::TestWorld world;
    world->CreateObject("Inactive")->SetActive(false);
    // The inactive object is created first and carries the same component, so a search that did
    // not skip it could return the wrong one.
    world->Find("Inactive")->AddComponent<FoundAudio>();
    FoundAudio* placed = world->CreateObject("Audio")->AddComponent<FoundAudio>();

    EXPECT_EQ(FoundAudio::Instance(), placed);
    EXPECT_EQ(FoundAudio::Instance(), placed);
}

TEST(SingletonTest, MakesOneWhenNoneExistsAndShutsDownWhenItIsDestroyed) {
    ::test::TestWorld world;
    MadeAudio* made = MadeAudio::Instance();
    ASSERT_NE(made, nullptr);
    // The name is built from the type's qualified name, so renaming MadeAudio or moving it to
    // another namespace changes this text and the warning below.
    EXPECT_EQ(made->gameObject().name(), "game::testing::(anonymous namespace)::MadeAudio (Singleton)");
    EXPECT_TRUE(made->gameObject().persistent());
    EXPECT_EQ(MadeAudio::Instance(), made);

    world->Destroy(&made->gameObject());
    world.Step();
    ::test::LogCapture log;
    EXPECT_EQ(MadeAudio::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[Singleton] Instance 'game::testing::(anonymous namespace)::MadeAudio' already "
                             "destroyed. Returning null."));
}

TEST(SingletonTest, AnswersNoneOnceTheProgramQuits) {
    ::test::TestWorld world;
    // The instance is made before the quit, so the null afterwards comes from quitting and not
    // from a failure to make one.
    ASSERT_NE(QuitAudio::Instance(), nullptr);
    engine::Application::Quit();
    ::test::LogCapture log;
    EXPECT_EQ(QuitAudio::Instance(), nullptr);
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(SingletonAssetTest, LooksAgainUntilAnAssetIsLoadedThenKeepsTheFirst) {
    ::test::TestWorld world;
    // With no asset registered the answer is null; unlike a component singleton, nothing is made
    // to fill the gap.
    EXPECT_EQ(Catalogue::Instance(), nullptr);
    Catalogue* first = world->assets().Create<Catalogue>("First");
    world->assets().Create<Catalogue>("Second");
    EXPECT_EQ(Catalogue::Instance(), first);

    world->assets().Remove(*first);
    EXPECT_EQ(Catalogue::Instance()->name(), "Second"); // the cached asset went, so it looks again
}

} // namespace
} // namespace game::testing
