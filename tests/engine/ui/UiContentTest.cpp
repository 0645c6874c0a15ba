/*
 * Feeds a one-scene JSON document to ContentLoader and checks what reaches the Canvas,
 * RectTransform, Image and Text components, or which error comes back. Scene() builds that
 * document and splices a test's own fields into the Text component. Accepted documents are then
 * read back from the world by object path; refused ones are judged by the loader's first error,
 * its path compared whole and its reason by a fragment.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

using Kind = ContentLoader::DocumentKind;

// labelFields lands right after the fontSize value, so it must be empty or begin with a comma. The
// Text is the third component of the first child, which is why the error paths below start with
// /objects/0/children/0/components/2. Inside the raw literal \n stays two characters, a JSON
// escape that the parser turns into a newline.
std::string Scene(const std::string& labelFields) {
    return R"({"objects": [{"name": "HUD",
        "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
        "children": [{"name": "Bar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "anchoredPosition": [0, -20], "sizeDelta": [-40, 60]},
            {"type": "Image", "color": [0.1, 0.2, 0.3, 0.5], "sprite": "rounded", "fillMethod": "Horizontal",
             "fillAmount": 0.25, "raycastTarget": false},
            {"type": "Text", "text": "Level \n 2", "fontSize": 30)" +
           labelFields + "}]}]}]}";
}

TEST(UiContentTest, LoadsTheInterfaceFieldsAsAuthored) {
    ::test::TestWorld test;
    ContentLoader loader(test.world());
    ASSERT_TRUE(loader.LoadDocuments(
        {{"scene.json", Kind::Scene, Scene(R"(, "alignment": {"horizontal": "Left", "vertical": "Top"})")}}))
        << loader.ErrorReport();
    SceneObject* bar = test->Find("HUD/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(test->Find("HUD")->GetComponent<Canvas>()->referenceResolution, Vec2(1080.0f, 1920.0f));

    const auto* rect = bar->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin, Vec2(0.0f, 1.0f));
    EXPECT_EQ(rect->anchorMax, Vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->pivot, Vec2(0.5f, 1.0f));
    EXPECT_EQ(rect->anchoredPosition, Vec2(0.0f, -20.0f));
    EXPECT_EQ(rect->sizeDelta, Vec2(-40.0f, 60.0f));

    const auto* image = bar->GetComponent<Image>();
    EXPECT_EQ(image->color, (Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(image->sprite, "rounded");
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(image->fillAmount, 0.25f);
    EXPECT_FALSE(image->raycastTarget);

    const auto* text = bar->GetComponent<Text>();
    EXPECT_EQ(text->text, "Level \n 2");
    EXPECT_EQ(text->fontSize, 30.0f);
    EXPECT_EQ(text->alignment, (TextAlignment{HorizontalTextAlignment::Left, VerticalTextAlignment::Top}));
}

// Only the vertical key is given, so horizontal has to stay at Center: a partial alignment object
// changes the key it names and leaves the other alone.
TEST(UiContentTest, AMissingAlignmentKeyKeepsItsDefault) {
    ::test::TestWorld test;
    ContentLoader loader(test.world());
    ASSERT_TRUE(loader.LoadDocuments(
        {{"scene.json", Kind::Scene, Scene(R"(, "alignment": {"vertical": "Bottom"})")}}))
        << loader.ErrorReport();
    const auto* text = test->Find("HUD/Bar")->GetComponent<Text>();
    EXPECT_EQ(text->alignment,
              (TextAlignment{HorizontalTextAlignment::Center, VerticalTextAlignment::Bottom}));
}

struct RefusedCase {
    std::string name;
    std::string labelFields;
    std::string path;
    std::string reason;
};

// GoogleTest prints a parameter through this operator; without it a failing case would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << c.name;
}

class UiContentRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(UiContentRefusedTest, NamesTheFieldAndTheReason) {
    const RefusedCase& c = GetParam();
    ::test::TestWorld test;
    ContentLoader loader(test.world());
    ASSERT_FALSE(loader.LoadDocuments({{"scene.json", Kind::Scene, Scene(c.labelFields)}}));
    // front() on an empty vector is undefined, so an empty error list must end the test first.
    ASSERT_FALSE(loader.errors().empty());
    const ContentError& e = loader.errors().front();
    EXPECT_EQ(e.path, c.path);
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.ToString();
}

// The three cases fail at different depths: a bad value and an unknown key are reported at the key
// itself, a value of the wrong type at alignment. The lambda turns name into the test's suffix, so
// names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiContentRefusedTest,
    ::testing::Values(RefusedCase{"UnknownHorizontal", R"(, "alignment": {"horizontal": "Middle"})",
                                  "/objects/0/children/0/components/2/alignment/horizontal",
                                  "expected one of Left, Center, Right"},
                      RefusedCase{"UnknownAlignmentKey", R"(, "alignment": {"across": "Left"})",
                                  "/objects/0/children/0/components/2/alignment/across",
                                  "unknown key \"across\""},
                      RefusedCase{"AlignmentNotAnObject", R"(, "alignment": "Left")",
                                  "/objects/0/children/0/components/2/alignment", "expected {"}),
    [](const ::testing::TestParamInfo<RefusedCase>& tested) { return tested.param.name; });

} // namespace
} // namespace engine::testing
