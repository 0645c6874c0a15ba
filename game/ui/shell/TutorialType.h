#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class TypeBuilder;
class FieldLoader;
} // namespace engine

namespace game {

// One hint animation: its pictures, how long each shows (frames at 30 per second) and its text.
class TutorialType : public engine::Asset {
public:
    std::vector<std::string> sprites;
    std::vector<float> times;
    int index = -1;
    std::string text;

    void Reset() { index = -1; }
    // Steps to the next picture (wrapping) and writes it, its time in seconds and the text.
    void GetSprite(std::string& sprite, float& time, std::string& _text);

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

} // namespace game
