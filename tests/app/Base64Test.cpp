/*
 * Checks Base64 in both directions against known pairs and with all 256 byte values, and that
 * malformed text gives no value at all.
 */
#include "app/Base64.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Base64, RoundTripsAnyBytesAndRefusesWhatIsNotBase64) {
    // The explicit length keeps the leading zero byte, which would otherwise end the string.
    const std::pair<std::string, std::string> known[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff\x10", 3), "AP8Q"},
    };
    for (const auto& [bytes, text] : known) {
        EXPECT_EQ(app::Base64Encode(bytes), text);
        EXPECT_EQ(app::Base64Decode(text), bytes);
    }
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    EXPECT_EQ(app::Base64Decode(app::Base64Encode(all)), all);
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "=Zm9"}) {
        EXPECT_FALSE(app::Base64Decode(bad).has_value()) << bad;
    }
}

} // namespace
