// Gradients: evaluation between and beyond the keys, and how content writes them.
#include "engine/math/Gradient.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/registry/GradientCodec.h"

namespace {

using engine::Color;
using engine::Gradient;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
// Alpha is 0 here, so blending towards this colour shows whether alpha is interpolated too.
constexpr Color kClearBlue{0, 0, 1, 0};

struct EvaluateCase {
    float t;
    Color expected;
};

TEST(GradientTest, BlendsLinearlyBetweenKeysAndHoldsTheEndKeysOutsideThem) {
    // Given out of order: the keys sort by time.
    const Gradient gradient({{0.75f, kClearBlue}, {0.25f, kRed}, {0.5f, kGreen}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Time 0.375 is halfway from the key at 0.25 to the one at 0.5, giving half red and half
    // green. Time 0.625 is halfway from green to clear blue, so alpha drops to 0.5 as well. NaN
    // reads as the first key.
    const EvaluateCase cases[] = {
        {-1.0f, kRed},      {0.0f, kRed},
        {0.25f, kRed},      {0.375f, {0.5f, 0.5f, 0, 1}},
        {0.5f, kGreen},     {0.625f, {0, 0.5f, 0.5f, 0.5f}},
        {1.0f, kClearBlue}, {7.0f, kClearBlue},
        {nan, kRed},
    };
    for (const EvaluateCase& c : cases) {
        const Color got = gradient.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << "t = " << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-6f) << "t = " << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << "t = " << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-6f) << "t = " << c.t;
    }
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color{}) << "no keys reads as white";
    // Both keys sit exactly at the time asked for and the first one given wins, so sorting must
    // not swap keys with equal times.
    EXPECT_EQ(Gradient({{0.5f, kRed}, {0.5f, kGreen}}).Evaluate(0.5f), kRed)
        << "equal times keep their order";
}

// Records each failure as "path: reason" so that tests can compare them. All references resolve to
// null, since a gradient holds none.
class Loader : public engine::FieldLoader {
public:
    engine::SceneObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
    engine::Component* ResolveComponent(const nlohmann::json&,
                                        const std::function<bool(const engine::Component&)>&) override {
        return nullptr;
    }
    engine::Object* ResolveAsset(const std::string&) override { return nullptr; }
    void Fail(const std::string& reason) override { failures.push_back(path + ": " + reason); }
    void PushPath(const std::string& segment) override { path += "/" + segment; }
    // Cuts at the last slash, turning "/0/color" into "/0". Each pop needs an earlier push:
    // without a slash in the path, erase would throw.
    void PopPath() override { path.erase(path.rfind('/')); }

    std::string path;
    std::vector<std::string> failures;
};

TEST(GradientTest, ContentWritesColourKeysAndBadKeysAreRefusedWithTheirPlace) {
    using Codec = engine::FieldCodec<Gradient>;
    // Written latest key first, and the green has no alpha. The loaded gradient must come out in
    // time order, with that alpha filled in as 1.
    const nlohmann::json authored = nlohmann::json::parse(R"([
        {"time": 1, "color": [0, 1, 0]},
        {"time": 0, "color": [1, 0, 0, 0.5]}
    ])");
    Loader loader;
    Gradient loaded;
    Codec::Load(loaded, authored, loader);
    EXPECT_TRUE(loader.failures.empty());
    EXPECT_EQ(loaded, Gradient({{0.0f, {1, 0, 0, 0.5f}}, {1.0f, kGreen}}));
    Gradient again;
    Codec::Load(again, Codec::Save(loaded), loader);
    EXPECT_EQ(again, loaded) << "saving and loading round-trips";

    // List positions in the expected paths count from 0. In the second case the first key is good,
    // so the error must point at "/1".
    const struct {
        const char* json;
        const char* failure;
    } bad[] = {
        {R"({"time": 0})", ": expected a list of colour keys, found object"},
        {R"([{"time": 0, "color": [1, 0, 0]}, {"color": [1, 0, 0]}])",
         "/1: expected {\"time\": t, \"color\": [r, g, b(, a)]}"},
        {R"([{"time": 1.5, "color": [1, 0, 0]}])", "/0/time: expected a number from 0 to 1"},
        {R"([{"time": 0, "color": [1, 0]}])", "/0/color: expected an array of 4 numbers"},
    };
    for (const auto& c : bad) {
        // A new loader for each case, so the comparison below also proves that there was exactly
        // one failure.
        Loader failing;
        // Starts with a key of its own, so a load that cleared the gradient before refusing the
        // content would be noticed.
        Gradient kept({{0.0f, kRed}});
        Codec::Load(kept, nlohmann::json::parse(c.json), failing);
        EXPECT_EQ(failing.failures, std::vector<std::string>{c.failure}) << c.json;
        EXPECT_EQ(kept, Gradient({{0.0f, kRed}})) << c.json << ": a refused gradient is left alone";
    }
}

} // namespace
