// Authored numbers: integers that do not fit their field, floats beyond a float's range, and values
// outside the limits a field declares are refused at their path, naming the limit.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMaskCodec.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"

#include "tests/support/TestWorld.h"

namespace {

// A component with one field for each kind of check. The defaults lie within the declared limits,
// so a scene that sets a single field can fail on that field alone.
class Limited : public engine::Component {
public:
    int count = 1;
    float speed = 1.0f;
    float free = 0.0f;
    float cell = 1.0f;
    engine::Vec3 size{1.0f};
    std::vector<float> steps;
    engine::LayerMask mask = 0;
    std::uint32_t plain = 0;
    engine::AvoidanceQuality mode = engine::AvoidanceQuality::None;

    static void Describe(engine::TypeBuilder& t) {
        // InRange, AtLeast and AtMost admit the bound itself, while Above and Below do not: a
        // count of 8 and a speed of 50 pass, a speed of 0 and a step of 1 fail.
        t.Field("count", &Limited::count).InRange(1, 8);
        t.Field("speed", &Limited::speed).Above(0).AtMost(50).Unit("wu/s");
        t.Field("free", &Limited::free);
        t.Field("cell", &Limited::cell).AtLeast(0.01);
        // On a vector or a list the limit applies to each element, and the message names the index
        // of the one that fails.
        t.Field("size", &Limited::size).AtLeast(0).Unit("wu");
        t.Field("steps", &Limited::steps).Below(1);
        // LayerMask and a plain unsigned integer are described the same way but read differently:
        // the mask also takes a list of layer numbers, the plain field takes a number only.
        t.Field("mask", &Limited::mask);
        t.Field("plain", &Limited::plain);
        t.Field("mode", &Limited::mode);
    }
};

struct Case {
    const char* field;
    const char* value;
    const char* path;   // empty: accepted
    const char* reason; // the start of the message
};

class FieldLimitsTest : public ::testing::TestWithParam<Case> {
protected:
    // Registration is by type and lasts for the process, so once per suite is enough; the loader
    // then finds the component by this name.
    static void SetUpTestSuite() { engine::TypeRegistry::Instance().Register<Limited>("LimitsTestLimited"); }
};

TEST_P(FieldLimitsTest, NumbersOutsideTheirTypeOrLimitAreRefused) {
    const Case& c = GetParam();
    test::TestWorld world;
    engine::ContentLoader loader(world.world());
    // The value is spliced in as raw JSON, so a case can supply a number or an array. For count
    // and 9 the component ends in "count": 9.
    const std::string scene =
        std::string(R"({"objects": [{"name": "A", "components": [{"type": "LimitsTestLimited", ")") +
        c.field + "\": " + c.value + "}]}]}";
    const bool loaded =
        loader.LoadDocuments({{"scene.json", engine::ContentLoader::DocumentKind::Scene, scene}});
    // Compares the text and not the pointer; an accepted case has no error to look at and stops
    // here.
    if (std::string(c.path).empty()) {
        EXPECT_TRUE(loaded) << loader.ErrorReport();
        return;
    }
    ASSERT_FALSE(loaded);
    // Exactly one error: a value refused for its type must not be reported a second time for its
    // limit.
    ASSERT_EQ(loader.errors().size(), 1u) << loader.ErrorReport();
    EXPECT_EQ(loader.errors()[0].path, std::string("/objects/0/components/0/") + c.path);
    // rfind with position 0 can match only at the start, so this is a prefix test and a case may
    // leave out the tail of a long message.
    EXPECT_EQ(loader.errors()[0].reason.rfind(c.reason, 0), 0u) << loader.errors()[0].reason;
}

// The cases sit on both sides of each bound. The type's range has to be checked on the number as
// written: 4294967298 is 2^32 + 2 and would wrap to 2, a legal count, just as 4294967297 would
// wrap to 1 in the enumeration. 3.4e38 is just under the largest float, 3.5e38 just over. A list
// element that fits no float is reported at its own path, steps/0, while one outside the limit is
// reported at the field, with the index in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldLimitsTest,
    ::testing::Values(
        Case{"count", "8", "", ""}, Case{"count", "9", "count", "9 is out of range [Limit: from 1 to 8]"},
        Case{"count", "0", "count", "0 is out of range [Limit: from 1 to 8]"},
        // Once narrowed to 2 and to -2147483648.
        Case{"count", "4294967298", "count",
             "integer 4294967298 is out of range (from -2147483648 to 2147483647)"},
        Case{"count", "2147483648", "count", "integer 2147483648 is out of range"},
        Case{"count", "-9223372036854775808", "count", "integer -9223372036854775808 is out of range"},
        Case{"speed", "50", "", ""},
        Case{"speed", "0", "speed", "0 is out of range [Limit: > 0 and <= 50] [Units: wu/s]"},
        Case{"speed", "50.5", "speed", "50.5 is out of range"},
        // Once an infinity in the simulation.
        // A float holds the decimal limit a little below it; the limit must admit it.
        Case{"cell", "0.01", "", ""},
        Case{"cell", "0.0099", "cell", "0.0099 is out of range [Limit: >= 0.01]"},
        Case{"free", "3.4e38", "", ""},
        Case{"free", "3.5e38", "free", "number 3.5e+38 is out of range (a float holds"},
        Case{"free", "-3.5e38", "free", "number -3.5e+38 is out of range"},
        Case{"size", "[1, 3.5e38, 1]", "size", "at index 1: number 3.5e+38 is out of range"},
        Case{"size", "[1, 0, -0.5]", "size", "element 2 (-0.5) is out of range [Limit: >= 0] [Units: wu]"},
        Case{"steps", "[0, 0.5]", "", ""},
        Case{"steps", "[0, 1]", "steps", "element 1 (1) is out of range [Limit: < 1]"},
        Case{"steps", "[1e39]", "steps/0", "number 1e+39 is out of range"},
        // Once passed as mask 3 and as layer 3.
        Case{"mask", "4294967295", "", ""},
        Case{"mask", "4294967299", "mask", "integer 4294967299 is out of range (from 0 to"},
        Case{"mask", "[4294967299]", "mask", "layer numbers go from 0 to 31"}, Case{"mask", "[6, 7]", "", ""},
        // A plain unsigned field is a number, not a mask.
        Case{"plain", "7", "", ""},
        Case{"plain", "[6, 7]", "plain", "expected a non-negative integer, found array"},
        Case{"plain", "4294967296", "plain", "integer 4294967296 is out of range (from 0 to"},
        Case{"mode", "4294967297", "mode", "no value 4294967297 in this enumeration"}),
    [](const ::testing::TestParamInfo<Case>& param) { return "Case" + std::to_string(param.index); });

// Engine values that would stall a frame or divide by zero: an agent radius of 10,000 once made one
// frame of the crowd take seconds; a field of view or a reference resolution of 0 divides by zero.
TEST(FieldLimitsTest, EngineValuesThatStallOrDivideByZeroAreRefused) {
    // The error text starts with the path below the component, since the component's own path is
    // the same in all cases.
    struct EngineCase {
        const char* component;
        const char* error;
    };
    for (const EngineCase& c : {
             EngineCase{R"({"type": "NavMeshAgent", "radius": 10000})",
                        "/radius: 10000 is out of range [Limit: from 0 to 10] [Units: wu]"},
             EngineCase{R"({"type": "Camera", "fieldOfView": 0})",
                        "/fieldOfView: 0 is out of range [Limit: from 1 to 179] [Units: degrees]"},
             EngineCase{R"({"type": "Canvas", "referenceResolution": [0, 960]})",
                        "/referenceResolution: element 0 (0) is out of range [Limit: > 0] [Units: px]"},
             EngineCase{R"({"type": "Text", "fontSize": 1e6})",
                        "/fontSize: 1e+06 is out of range [Limit: > 0 and <= 1000] [Units: px]"},
         }) {
        // A new world and loader for each case, so no error or object of the previous one is left
        // in the report.
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        ASSERT_FALSE(loader.LoadDocuments(
            {{"scene.json", engine::ContentLoader::DocumentKind::Scene,
              std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}"}}))
            << c.component;
        // Compares the whole report, so a second error or a change in wording, limit or unit also
        // fails.
        EXPECT_EQ(loader.ErrorReport(), std::string("scene.json: /objects/0/components/0") + c.error + "\n");
    }
}

TEST(FieldLimitsTest, TheDeclarationReadsWithItsUnitAndLimit) {
    // Registers again so that this test also works when run alone; a type already registered gives
    // back its existing record.
    const engine::TypeInfo& info = engine::TypeRegistry::Instance().Register<Limited>("LimitsTestLimited");
    // The declaration puts the unit before the limit, the reverse of the refusal messages above. A
    // field with neither gives an empty text.
    EXPECT_EQ(info.FindField("speed")->limits.Text(), "[Units: wu/s] [Limit: > 0 and <= 50]");
    EXPECT_EQ(info.FindField("count")->limits.Text(), "[Limit: from 1 to 8]");
    EXPECT_EQ(info.FindField("free")->limits.Text(), "");
}

} // namespace
