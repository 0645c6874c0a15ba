/*
 * Loads small JSON documents held in memory and checks both outcomes: a refusal that names the
 * file, path and reason, or a finished scene. Most scenes are refused in a table of cases that
 * share one assets file and one template, so the scene text is the only thing that differs. The
 * builders paste JSON fragments together, and the expected paths depend on where each fragment
 * lands. The successful load then checks field values, transforms, and that templates stay out of
 * the scene.
 */
#include "engine/content/ContentLoader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"

#include "tests/support/TestWorld.h"

namespace {

using Kind = engine::ContentLoader::DocumentKind;

// Go carries no payload and Count carries an int, which gives the wiring cases a channel that fits
// and one that does not. State refers to Changed within the same document.
constexpr const char* kAssets = R"({"assets": [
    {"name": "Changed", "type": "OnChangeGameStateEvent"},
    {"name": "State", "type": "GameStateVariable", "changeChannel": "Changed"},
    {"name": "Go", "type": "EventChannel"},
    {"name": "Count", "type": "IntEvent"}
]})";

// The template has a child Model and no Arm; the case that asks for Grunt/Arm depends on that.
constexpr const char* kTemplate = R"({"name": "Grunt", "components": [{"type": "Hittable", "maxHealth": 5}],
    "children": [{"name": "Model"}]})";

// The extra text lands inside the component's braces, right after the last field, so it must be
// empty or begin with a comma.
std::string Manager(const std::string& extra = "") {
    return R"({"name": "GameManager", "components": [{"type": "GameManager", "gameStateVariable": "State",
        "onChangeGameStateEvent": "Changed", "TrackLevelProgressionStarted": "Go",
        "TrackLevelProgressionFail": "Go")" +
           extra + "}]}";
}

// Takes the comma-separated objects without brackets; an empty string gives a valid scene with no
// objects.
std::string Scene(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

// One faulty scene and the first error it should give. The path is a JSON pointer, left empty when
// the text cannot be parsed at all. The name becomes part of the test's name, so it may hold only
// characters that GoogleTest accepts there.
struct LoadCase {
    const char* name;
    std::string scene;
    std::string file;
    std::string path;
    std::string reason;
};

class ContentErrorTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ContentErrorTest, IsRefusedWithFilePathAndReasonAndNothingRuns) {
    const LoadCase& c = GetParam();
    test::TestWorld world;
    engine::ContentLoader loader(world.world());
    // The assets and the template are valid in every case, so any error belongs to the scene.
    const bool loaded = loader.LoadDocuments({{"assets/a.json", Kind::Assets, kAssets},
                                              {"templates/grunt.json", Kind::Template, kTemplate},
                                              {"scene.json", Kind::Scene, c.scene}});
    ASSERT_FALSE(loaded);
    ASSERT_FALSE(loader.errors().empty());
    // One fault may lead to others, so only the first error is compared.
    const engine::ContentError& e = loader.errors().front();
    EXPECT_EQ(e.file, c.file);
    EXPECT_EQ(e.path, c.path);
    // A substring match, so a case can leave out the parts of the message that it does not test.
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.ToString();
    // A refusal must leave no roots behind, even when the objects before the faulty one were
    // sound.
    EXPECT_TRUE(loader.sceneRoots().empty());
    EXPECT_EQ(game::GameManager::Instance(), nullptr); // refused content never starts
}

// The limits are chosen to catch narrowing. Layer 4294967299 is 2^32 + 3 and would pass as 3 if
// cut to 32 bits before the range check. 3.5e38 fits a double but exceeds the largest float, about
// 3.4e38, and 1e400 exceeds a double as well. In BadJson the stray brace is the 14th character,
// hence column 14. Cases that put a manager first expect their wiring at object index 1.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ContentErrorTest,
    ::testing::Values(
        LoadCase{"BadJson", R"({"objects": [})", "scene.json", "",
                 "invalid JSON: parse error at line 1, column 14"},
        LoadCase{"UnknownComponent", Scene(R"({"name": "A", "components": [{"type": "Jetpack"}]})"),
                 "scene.json", "/objects/0/components/0/type", "unknown component type \"Jetpack\""},
        LoadCase{"UnknownField",
                 Scene(R"({"name": "A", "components": [{"type": "EnemySpawner", "speed": 3}]})"),
                 "scene.json", "/objects/0/components/0/speed", "unknown field of EnemySpawner"},
        LoadCase{"WrongType",
                 Scene(R"({"name": "A", "components": [{"type": "EnemySpawner", "timeToSpawn": "soon"}]})"),
                 "scene.json", "/objects/0/components/0/timeToSpawn", "expected a number, found string"},
        LoadCase{
            "MissingAsset",
            Scene(R"({"name": "A", "components": [{"type": "EnemySpawner", "OnStartGameplay": "Gone"}]})"),
            "scene.json", "/objects/0/components/0/OnStartGameplay", "no asset named \"Gone\""},
        LoadCase{
            "AssetOfAnotherType",
            Scene(R"({"name": "A", "components": [{"type": "EnemySpawner", "OnStartGameplay": "State"}]})"),
            "scene.json", "/objects/0/components/0/OnStartGameplay", "not of the expected type"},
        LoadCase{
            "MissingTemplate",
            Scene(
                R"({"name": "A", "components": [{"type": "EnemySpawner", "spawnTarget": {"template": "Ghost"}}]})"),
            "scene.json", "/objects/0/components/0/spawnTarget", "no template named \"Ghost\""},
        LoadCase{"MissingObjectInTemplate", Scene(R"({"name": "A", "components": [{"type": "EnemySpawner",
                     "spawnTarget": {"template": "Grunt", "object": "Grunt/Arm"}}]})"),
                 "scene.json", "/objects/0/components/0/spawnTarget", "no object at \"Grunt/Arm\""},
        LoadCase{"WiringToNobody",
                 Scene(R"({"name": "W", "components": [{"type": "ChannelListener", "channel": "Go",
                     "responses": [{"object": "Nobody", "component": "GameManager", "operation": "LevelWin"}]}]})"),
                 "scene.json", "/objects/0/components/0/responses/0/object", "no scene object at \"Nobody\""},
        LoadCase{"WiringToAMissingComponent",
                 Scene(R"({"name": "W", "components": [{"type": "ChannelListener", "channel": "Go",
                     "responses": [{"object": "W", "component": "GameManager", "operation": "LevelWin"}]}]})"),
                 "scene.json", "/objects/0/components/0/responses/0/component",
                 "has no GameManager component"},
        LoadCase{
            "WiringToAnUnknownOperation",
            Scene(Manager() + R"(, {"name": "W", "components": [{"type": "ChannelListener", "channel": "Go",
                     "responses": [{"object": "GameManager", "component": "GameManager", "operation": "Explode"}]}]})"),
            "scene.json", "/objects/1/components/0/responses/0/operation", "has no operation \"Explode\""},
        LoadCase{"WiringWithoutAPayload",
                 Scene(Manager() +
                       R"(, {"name": "W", "components": [{"type": "ChannelListener", "channel": "Count",
                     "responses": [{"object": "GameManager", "component": "GameManager", "operation": "ChangeGameState"}]}]})"),
                 "scene.json", "/objects/1/components/0/responses/0", "does not carry"},
        LoadCase{"ManagerWithoutItsState", Scene(R"({"name": "M", "components": [{"type": "GameManager"}]})"),
                 "scene.json", "/objects/0/components/0/gameStateVariable", "must be assigned"},
        LoadCase{"ObjectWithoutName", Scene(R"({"components": []})"), "scene.json", "/objects/0/name",
                 "needs a non-empty name"},
        LoadCase{"LayerOutOfRange", Scene(R"({"name": "A", "layer": 40})"), "scene.json", "/objects/0/layer",
                 "from 0 to 31"},
        LoadCase{"BadPosition", Scene(R"({"name": "A", "position": [1, 2]})"), "scene.json",
                 "/objects/0/position", "array of 3 numbers"},
        LoadCase{"LayerBeyondItsType", Scene(R"({"name": "A", "layer": 4294967299})"), "scene.json",
                 "/objects/0/layer", "from 0 to 31"},
        LoadCase{"PositionBeyondAFloat", Scene(R"({"name": "A", "position": [3.5e38, 0, 0]})"), "scene.json",
                 "/objects/0/position/0", "number 3.5e+38 is out of range"},
        LoadCase{"NumberBeyondADouble", Scene(R"({"name": "A", "position": [0, 1e400, 0]})"), "scene.json",
                 "/objects/0/position/1", "number 1e400 is too large for a double"}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return param.param.name; });

// Asset names are unique across files, not just within one: Go comes from a.json, so the repeat in
// b.json is the one refused.
TEST(ContentLoaderTest, RefusesBrokenAssetFiles) {
    test::TestWorld world;
    engine::ContentLoader loader(world.world());
    ASSERT_FALSE(loader.LoadDocuments({{"assets/a.json", Kind::Assets, kAssets},
                                       {"assets/b.json", Kind::Assets,
                                        R"({"assets": [{"name": "Go", "type": "EventChannel"},
                                                       {"name": "Odd", "type": "Teapot"}]})"},
                                       {"scene.json", Kind::Scene, Scene("")}}));
    ASSERT_EQ(loader.errors().size(), 2u); // every fault is reported, not just the first
    // The text form is file, path and reason joined by colons, and errors come in document order.
    EXPECT_EQ(loader.errors()[0].ToString(),
              "assets/b.json: /assets/0/name: an asset named \"Go\" already exists");
    EXPECT_EQ(loader.errors()[1].ToString(), "assets/b.json: /assets/1/type: unknown asset type \"Teapot\"");
}

// Loads one valid scene that combines a manager, a nested spawner and a template reference, then
// reads the results back from the live objects.
TEST(ContentLoaderTest, SetsEveryFieldBeforeCreationAndRedirectsTemplateReferences) {
    test::TestWorld world;
    engine::ContentLoader loader(world.world());
    // The spawner sits at local (1, 0, 0) under a level at (0, 0, 5), so its world position should
    // be (1, 0, 5). The manager's extra field starts with the comma that the builder needs.
    const std::string scene = Scene(Manager(R"(, "shouldShowLosePanel": true)") + R"(,
        {"name": "Level", "position": [0, 0, 5], "components": [{"type": "LevelController", "xpPerEnemy": 7}],
         "children": [{"name": "Spawner", "position": [1, 0, 0], "rotation": [0, 90, 0],
                       "components": [{"type": "EnemySpawner", "timeToSpawn": 1.5, "maxSpawnCount": 2,
                                       "spawnTarget": {"template": "Grunt"}, "OnStartGameplay": "Go"}]}]})");
    ASSERT_TRUE(loader.LoadDocuments({{"assets/a.json", Kind::Assets, kAssets},
                                      {"templates/grunt.json", Kind::Template, kTemplate},
                                      {"scene.json", Kind::Scene, scene}}))
        << loader.ErrorReport();

    // The manager registered on its channel in Awake, so its fields were set before it.
    game::GameManager* manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->shouldShowLosePanel);
    // Exactly one listener shows that the manager registered once and that nothing else in the
    // scene listens on this channel.
    EXPECT_EQ(world->assets().Find<game::OnChangeGameStateEvent>("Changed")->ListenerCount(), 1u);
    EXPECT_EQ(game::LevelController::Instance()->xpPerEnemy, 7);

    // Children are found by a slash-separated path from their root.
    engine::SceneObject* spawner = world->Find("Level/Spawner");
    ASSERT_NE(spawner, nullptr);
    // World x comes from the spawner's own offset and world z from its parent, so together they
    // show that the hierarchy was applied.
    EXPECT_NEAR(spawner->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(spawner->transform().position().z, 5.0f, 1e-5f);
    EXPECT_NEAR(spawner->transform().forward().x, 1.0f, 1e-5f); // yaw 90 turns +z to +x
    // The roots are the manager and the level; the spawner is a child and the template does not
    // count.
    ASSERT_EQ(loader.sceneRoots().size(), 2u);
    EXPECT_NE(world->FindTemplate("Grunt"), nullptr);
    EXPECT_EQ(world->Find("Grunt"), nullptr); // templates are not scene objects
}

} // namespace
