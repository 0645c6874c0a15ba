// The one reader of timelines and replays: each fault at the JSON path of the value it is about,
// and no value, however odd, read as another.
#include "engine/core/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::ContentError;
using engine::JsonReader;

TEST(JsonReaderTest, EachFaultIsAtThePathOfItsValue) {
    const nlohmann::json document = nlohmann::json::parse(R"({
        "list": [{"n": 3}, {"n": -2}, {"n": 2.5}, {"n": 18446744073709551615}, {"m": 1}],
        "a/b": {"s": 4, "extra": true},
        "t": -1.5
    })");
    const std::string file = "f.json";
    std::vector<ContentError> faults;
    // Readers taken from this root add to the same faults list, so a failed read returns nothing
    // and later calls go on collecting.
    const JsonReader root(document, file, faults);

    std::vector<std::int64_t> read;
    const std::optional<std::vector<JsonReader>> items = root.Member("list")->Items("expected a list");
    ASSERT_TRUE(items);
    for (const JsonReader& item : *items) {
        if (const auto n = item.Member("n", "expected a number")) {
            // The last item has no n, so it fails at Member and never gets here. Of the rest, -2
            // is whole but below 0, 2.5 is not whole, and 18446744073709551615 is above INT64_MAX;
            // just 3 is kept.
            if (const auto value = n->WholeNumber(0, INT64_MAX, "expected a whole number", "out of range")) {
                read.push_back(*value);
            }
        }
    }
    const JsonReader odd = *root.Member("a/b");
    // Found() supplies the end of the message, here ", found number" for the value 4.
    EXPECT_FALSE(odd.Member("s")->String("expected a string" + odd.Member("s")->Found()));
    EXPECT_FALSE(odd.OnlyKeys({"s"}));
    // -1.5 is a number, so the range reason is reported and not the one about the type.
    EXPECT_FALSE(root.Member("t")->Number(0.0, 1.0, "expected seconds", "must not be negative"));
    EXPECT_FALSE(root.Member("gone", "expected a thing"));
    EXPECT_FALSE(root.OptionalMember("gone")) << "an optional member that is absent is no fault";

    EXPECT_EQ(read, std::vector<std::int64_t>{3});
    // The faults are listed in the order of the calls above, because the comparison goes index by
    // index.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/list/1/n", "out of range"},
        {"/list/2/n", "expected a whole number"},
        {"/list/3/n", "out of range"}, // beyond a signed 64-bit number: never wrapped to a negative
        {"/list/4/n", "missing: expected a number"},
        {"/a~1b/s", "expected a string, found number"},
        {"/a~1b/extra", "unknown key"},
        {"/t", "must not be negative"},
        {"/gone", "missing: expected a thing"},
    };
    // A differing count stops the test here, since the loop indexes expected by the size of
    // faults.
    ASSERT_EQ(faults.size(), expected.size());
    for (std::size_t i = 0; i < faults.size(); ++i) {
        EXPECT_EQ(faults[i].file, file);
        EXPECT_EQ(faults[i].path, expected[i].first);
        EXPECT_EQ(faults[i].reason, expected[i].second);
    }
}

} // namespace
