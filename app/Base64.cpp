/*
 * Converts bytes to base64 and back, moving three bytes or four characters at a time through a
 * 24-bit chunk. Decoding is strict: a length that is not a multiple of four, a character outside
 * the alphabet, white space included, or misplaced padding gives nothing. Empty input gives an
 * empty string both ways.
 */
#include "app/Base64.h"

#include <array>

namespace app {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    // The padding sign also gives -1; the decoder deals with valid padding before it asks here.
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}
} // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned int chunk = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Missing bytes count as zero. The cast keeps bytes above 0x7f from spreading their
            // sign over the chunk.
            chunk = (chunk << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes need n + 1 characters: the single byte "M" becomes "TQ==".
            out += k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 0x3f] : '=';
        }
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        unsigned int chunk = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const bool last = i + 4 == text.size();
            // Padding may fill only the last two places of the last group, so "TQ==" passes and
            // "TQ=A" does not.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++padding;
                chunk <<= 6;
                continue;
            }
            const int value = ValueOf(c);
            if (value < 0 || padding > 0) {
                return std::nullopt;
            }
            chunk = (chunk << 6) | static_cast<unsigned int>(value);
        }
        for (int k = 0; k < 3 - padding; ++k) {
            out += static_cast<char>((chunk >> (16 - 8 * k)) & 0xff);
        }
    }
    return out;
}

} // namespace app
