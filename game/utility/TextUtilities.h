#pragma once

#include <string>
#include <string_view>

namespace game {

// Text written without building temporary strings.
class TextUtilities {
public:
    static constexpr std::string_view digits = "0123456789";

    // Above the most negative 32-bit integer; digits are taken from `digits`.
    static void AppendNonAlloc(std::string& builder, int i);
};

} // namespace game
