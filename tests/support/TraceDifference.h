#pragma once

#include <sstream>
#include <string>

namespace test {

// The first line where two traces part, for a message that says where.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a);
    std::istringstream right(b);
    std::string l;
    std::string r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) {
            return "none";
        }
        if (!moreLeft || !moreRight || l != r) {
            return "line " + std::to_string(line) + ":\n  " + (moreLeft ? l : "(end)") + "\n  " +
                   (moreRight ? r : "(end)");
        }
    }
}

} // namespace test
