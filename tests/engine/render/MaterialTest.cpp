// Materials authored in content: shader name and named float, int and colour properties.
#include "engine/render/Material.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::Material;
using Kind = engine::ContentLoader::DocumentKind;

// The fields are pasted straight after the type, so a non-empty argument must begin with a comma.
// The material is the only asset, which is why error paths start with /assets/0.
std::string Assets(const std::string& materialFields) {
    return R"({"assets": [{"name": "Ice", "type": "Material")" + materialFields + "}]}";
}

// Passes an empty but valid scene along with the assets, so a failed load can be put down to the
// material.
bool Load(engine::ContentLoader& loader, const std::string& assets) {
    return loader.LoadDocuments(
        {{"assets/materials.json", Kind::Assets, assets}, {"scene.json", Kind::Scene, R"({"objects": []})"}});
}

TEST(MaterialTest, AuthoredPropertiesReachTheMaterial) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    // A fatal assertion, because the checks below mean nothing if loading failed; the report is
    // printed to show why.
    ASSERT_TRUE(Load(loader, Assets(R"(, "shader": "unlit", "floats": {"_Frostlevel": 0.5, "_Progress": 1},
        "ints": {"_Steps": 3}, "colors": {"_Tint": [0.1, 0.2, 0.3], "_Rim": [1, 0, 0, 0.5]})")))
        << loader.ErrorReport();
    const Material* ice = tw->assets().Find<Material>("Ice");
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->shader, "unlit");
    EXPECT_FLOAT_EQ(ice->GetFloat("_Frostlevel"), 0.5f);
    EXPECT_FLOAT_EQ(ice->GetFloat("_Progress"), 1.0f) << "an integer is a fine float";
    EXPECT_EQ(ice->GetInt("_Steps"), 3);
    EXPECT_EQ(ice->GetColor("_Tint"), (Color{0.1f, 0.2f, 0.3f, 1.0f})) << "alpha defaults to 1";
    EXPECT_EQ(ice->GetColor("_Rim"), (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    // Kinds are kept apart: `_Steps` was authored as an int and must not show up as a float.
    EXPECT_FALSE(ice->HasFloat("_Steps"));
}

// One faulty material: `fields` goes into the document, `path` must match the reported location
// exactly, and `reason` need only occur somewhere in the message.
struct BadMaterial {
    const char* name;
    std::string fields;
    std::string path;
    std::string reason;
};

class MaterialErrorTest : public ::testing::TestWithParam<BadMaterial> {};

TEST_P(MaterialErrorTest, IsRefusedWithFilePathAndReason) {
    const BadMaterial& c = GetParam();
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    ASSERT_FALSE(Load(loader, Assets(c.fields)));
    // Must stay fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(loader.errors().empty());
    // Only the first error is compared, so each case should hold a single fault.
    const engine::ContentError& e = loader.errors().front();
    EXPECT_EQ(e.file, "assets/materials.json");
    EXPECT_EQ(e.path, c.path);
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.ToString();
}

// A path names the property, not the element inside it: for [1, 0, "x"] it ends at `_Tint`, and
// the index 2 appears in the reason. The int 1.5 is refused, whereas the whole number 1 is
// accepted as a float in the test above.
INSTANTIATE_TEST_SUITE_P(
    Malformed, MaterialErrorTest,
    ::testing::Values(
        BadMaterial{"FloatsNotAnObject", R"(, "floats": [1, 2])", "/assets/0/floats", "expected an object"},
        BadMaterial{"FloatAsString", R"(, "floats": {"_Frostlevel": "cold"})", "/assets/0/floats/_Frostlevel",
                    "expected a number, found string"},
        BadMaterial{"IntAsFraction", R"(, "ints": {"_Steps": 1.5})", "/assets/0/ints/_Steps",
                    "expected an integer"},
        BadMaterial{"ColorTooShort", R"(, "colors": {"_Tint": [1, 0]})", "/assets/0/colors/_Tint",
                    "array of 4 numbers"},
        BadMaterial{"ColorWithAString", R"(, "colors": {"_Tint": [1, 0, "x"]})", "/assets/0/colors/_Tint",
                    "expected a number at index 2"},
        BadMaterial{"ShaderNotAString", R"(, "shader": 3)", "/assets/0/shader", "expected a string"},
        BadMaterial{"UnknownShader", R"(, "shader": "chrome")", "/assets/0/shader",
                    "unknown shader \"chrome\""}),
    [](const ::testing::TestParamInfo<BadMaterial>& param) { return param.param.name; });

} // namespace
