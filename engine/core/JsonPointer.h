#pragma once

#include <string>

namespace engine {

// JSON pointers name the place of a fault inside an authored file ("/objects/3/components/0/radius").
class JsonPointer {
public:
    // `pointer` with one more segment, escaped as pointers require ("~" as "~0", "/" as "~1").
    static std::string Join(const std::string& pointer, const std::string& segment) {
        std::string out = pointer + "/";
        for (const char c : segment) {
            if (c == '~') {
                out += "~0";
            } else if (c == '/') {
                out += "~1";
            } else {
                out += c;
            }
        }
        return out;
    }
};

} // namespace engine
