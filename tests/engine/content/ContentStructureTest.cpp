// How the loader treats the shape of content as a whole: nesting, templates that lead back to
// themselves, settings, and the files of a content folder.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/registry/SettingsRegistry.h"

#include "tests/support/TestWorld.h"

namespace {

using Kind = engine::ContentLoader::DocumentKind;

// A chain of `depth` objects below the root, as a scene.
std::string Chain(int depth) {
    // Each turn wraps one more object around the leaf: Chain(0) is a lone Leaf, and Chain(2) is L,
    // then L, then Leaf. The leaf therefore sits at level `depth`, counting the root as level 0.
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "L", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "Leaf"})" + close + "]}";
}

// Counts levels as Chain does, with the root as 0: PointerToLevel(2) gives
// /objects/0/children/0/children/0.
std::string PointerToLevel(int depth) {
    std::string pointer = "/objects/0";
    for (int i = 0; i < depth; ++i) {
        pointer += "/children/0";
    }
    return pointer;
}

TEST(ContentStructureTest, TreesUpToTheDepthLimitBuildAndDeeperOnesAreRefusedAtTheirPlace) {
    constexpr int limit = engine::ObjectBuilder::kMaxDepth;
    {
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        EXPECT_TRUE(loader.LoadDocuments({{"scene.json", Kind::Scene, Chain(limit)}}))
            << loader.ErrorReport();
    }
    // 20,000 levels once overflowed the stack of the recursive builder.
    for (const int depth : {limit + 1, 20000}) {
        // One level too many and 20,000 levels must give the same single error, so the depth
        // beyond the limit makes no difference to the report.
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        ASSERT_FALSE(loader.LoadDocuments({{"scene.json", Kind::Scene, Chain(depth)}})) << depth;
        ASSERT_EQ(loader.errors().size(), 1u) << loader.ErrorReport();
        // The object at level `limit` is still allowed; what is refused is its list of children.
        // The path follows the constant, but the reason below is matched with the figure 100
        // written out, so a new limit means changing that text too.
        EXPECT_EQ(loader.errors()[0].path, PointerToLevel(limit) + "/children");
        EXPECT_NE(loader.errors()[0].reason.find("nested more than 100 levels"), std::string::npos);
        EXPECT_TRUE(loader.sceneRoots().empty());
    }
}

// A template whose spawner spawns `target`.
std::string Spawning(const std::string& name, const std::string& target) {
    // The spawner is the second component, which is why the errors expected below point to
    // /components/1/spawnTarget. Reordering the components would change those paths.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Hittable", "maxHealth": 1},
        {"type": "EnemySpawner", "spawnTarget": {"template": ")" +
           target + R"("}}]})";
}

TEST(ContentStructureTest, TemplatesThatLeadBackToThemselvesAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> templates;
        std::string error; // empty: accepted
    };
    const std::string leaf = R"({"name": "Leaf", "components": [{"type": "Hittable", "maxHealth": 1}]})";
    // The first case goes from A to B to Leaf and ends there, so it is accepted. The other two
    // come back to A, and the error spells out the way round, starting from the template in
    // t0.json.
    for (const Case& c :
         {Case{"chain", {Spawning("A", "B"), Spawning("B", "Leaf"), leaf}, ""},
          Case{"itself",
               {Spawning("A", "A")},
               "t0.json: /components/1/spawnTarget: template \"A\" would copy itself without end (A -> A)"},
          Case{"through another",
               {Spawning("A", "B"), Spawning("B", "A")},
               "t0.json: /components/1/spawnTarget: template \"A\" would copy itself without end (A -> B -> "
               "A)"}}) {
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        std::vector<engine::ContentLoader::Document> documents;
        // There is one name per template, so a case may hold three at most; a longer one needs
        // more names here.
        const char* files[] = {"t0.json", "t1.json", "t2.json"};
        for (std::size_t i = 0; i < c.templates.size(); ++i) {
            documents.push_back({files[i], Kind::Template, c.templates[i]});
        }
        // The scene places nothing, so a refusal comes from the templates themselves and not from
        // an object that uses them.
        documents.push_back({"scene.json", Kind::Scene, R"({"objects": []})"});
        const bool loaded = loader.LoadDocuments(documents);
        if (c.error.empty()) {
            EXPECT_TRUE(loaded) << c.name << ": " << loader.ErrorReport();
            continue;
        }
        ASSERT_FALSE(loaded) << c.name;
        // Only the start of the first error is compared, so further errors may follow it.
        EXPECT_EQ(loader.errors().front().ToString().rfind(c.error, 0), 0u) << loader.ErrorReport();
    }
}

TEST(ContentStructureTest, SettingsApplyOnlyWhenTheWholeContentIsAccepted) {
    // The time step is reached through static functions and outlives each test world, so it is
    // kept here and put back at the end for the tests that follow.
    const float before = engine::Time::fixedDeltaTime();
    {
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        // The settings are valid and come first, but the object in the scene is not accepted. A
        // loader that applied each document as it read it would leave 0.05 behind.
        EXPECT_FALSE(
            loader.LoadDocuments({{"settings.json", Kind::Settings, R"({"fixedDeltaTime": 0.05})"},
                                  {"scene.json", Kind::Scene, R"({"objects": [{"nameless": 1}]})"}}));
        EXPECT_EQ(engine::Time::fixedDeltaTime(), before);
    }
    test::TestWorld world;
    engine::ContentLoader loader(world.world());
    ASSERT_TRUE(loader.LoadDocuments({{"settings.json", Kind::Settings, R"({"fixedDeltaTime": 0.05})"},
                                      {"scene.json", Kind::Scene, R"({"objects": []})"}}))
        << loader.ErrorReport();
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.05f);
    // The check above is an EXPECT, which does not leave the test, so the old step is restored
    // even when that check fails.
    engine::Time::setFixedDeltaTime(before);
}

TEST(ContentStructureTest, SettingsSectionsAreTheOnesModulesRegistered) {
    int seen = 0;
    // The handler keeps a reference to `seen`, which is declared first and so is destroyed after
    // the registration.
    const engine::ScopedRegistration counter = engine::SettingsRegistry::Instance().RegisterScoped(
        "testCounter",
        [&seen](
            const nlohmann::json& value, const std::string& pointer,
            const engine::SettingsRegistry::Fail& fail) -> std::optional<engine::SettingsRegistry::Apply> {
            if (!value.is_number_integer()) {
                fail(pointer, "expected a count");
                return std::nullopt;
            }
            // Checking and applying are separate: the handler only returns the action, and `seen`
            // changes when that action is run. The number is copied into it, so it does not depend
            // on the JSON value still being there.
            return [&seen, n = value.get<int>()](engine::World&) { seen = n; };
        });
    struct Case {
        const char* settings;
        std::string error; // empty: accepted
        int seen;
    };
    // The last case expects the list of known sections word for word, so registering another
    // section means updating this text.
    for (const Case& c :
         {Case{R"({"testCounter": 3})", "", 3},
          Case{R"({"testCounter": "x"})", "/testCounter: expected a count", 0},
          Case{R"({"speed": 1})",
               "/speed: unknown setting (known: fixedDeltaTime, maximumDeltaTime, physics, testCounter)",
               0}}) {
        // All cases share this variable; without the reset, the 3 from the first would still be
        // there when the refused ones expect 0.
        seen = 0;
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        const bool loaded = loader.LoadDocuments({{"settings.json", Kind::Settings, c.settings},
                                                  {"scene.json", Kind::Scene, R"({"objects": []})"}});
        EXPECT_EQ(loaded, c.error.empty()) << c.settings << "\n" << loader.ErrorReport();
        if (!c.error.empty()) {
            ASSERT_EQ(loader.errors().size(), 1u);
            EXPECT_EQ(loader.errors()[0].ToString(), "settings.json: " + c.error);
        }
        EXPECT_EQ(seen, c.seen) << c.settings;
    }
}

// Gives each test a content folder of its own under the temporary directory, with the process
// number in its name so that test runs side by side do not meet. The folder is removed with
// everything in it when the test ends.
class ContentFolderTest : public ::testing::Test {
protected:
    ContentFolderTest()
        : dir(std::filesystem::temp_directory_path() / ("slingdash-folder-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir / "assets");
    }
    ~ContentFolderTest() override { std::filesystem::remove_all(dir); }

    // Loads the folder into a new world with a new loader on each call, so a second report holds
    // nothing from the first. A load that succeeds fails the test, but the report is still
    // returned.
    std::string LoadError() {
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        EXPECT_FALSE(loader.LoadFolder(dir));
        return loader.ErrorReport();
    }

    std::filesystem::path dir;
};

TEST_F(ContentFolderTest, EveryFileThatIsNotARegularFileIsNamedForWhatItIs) {
    std::filesystem::create_directory(dir / "scene.json");
    EXPECT_EQ(LoadError(), (dir / "scene.json").string() + ": is a directory, not a file\n");
    std::filesystem::remove(dir / "scene.json");
    // A proper scene takes the directory's place, so the next report holds only the two faults
    // added below.
    std::ofstream(dir / "scene.json") << R"({"objects": []})";
    // The link points to itself, so following it never reaches a file, and the system's own
    // message for that is part of the expected text.
    std::filesystem::create_symlink(dir / "settings.json", dir / "settings.json"); // a loop
    std::filesystem::create_directory(dir / "assets" / "odd.json");
    // Both faults must appear in one report, settings before assets, which shows that loading does
    // not stop at the first unreadable file.
    EXPECT_EQ(LoadError(), (dir / "settings.json").string() +
                               ": cannot be read: Too many levels of symbolic links\n" +
                               (dir / "assets" / "odd.json").string() + ": is a directory, not a file\n");
}

} // namespace
