#pragma once

#include <string>

namespace engine {
class Text;
class World;
} // namespace engine

namespace app {

// A line across the middle of the window once the level is over, saying how it went and that R
// starts it again. It stands in for the end panels until the shell has them.
class EndOfLevelBanner {
public:
    explicit EndOfLevelBanner(engine::World& world);
    ~EndOfLevelBanner();
    EndOfLevelBanner(const EndOfLevelBanner&) = delete;
    EndOfLevelBanner& operator=(const EndOfLevelBanner&) = delete;

    const std::string& text() const;

private:
    void Show(const char* message);

    engine::Text* _label = nullptr;
};

} // namespace app
