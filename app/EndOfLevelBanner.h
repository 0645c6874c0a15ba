#pragma once

#include <string>

namespace engine {
class SceneObject;
class Text;
class World;
} // namespace engine

namespace app {

// A panel across the middle of the screen once the level is over, saying how it went and that R
// starts it again, dark enough to read over a crowd. It stands in for the end panels until the shell
// has them, and tells the window title and the headless demo how the level ended.
class EndOfLevelBanner {
public:
    enum class Outcome { Playing, Won, Lost };

    explicit EndOfLevelBanner(engine::World& world);
    ~EndOfLevelBanner();
    EndOfLevelBanner(const EndOfLevelBanner&) = delete;
    EndOfLevelBanner& operator=(const EndOfLevelBanner&) = delete;

    const std::string& text() const;
    Outcome outcome() const { return _outcome; }
    bool panelShown() const;
    // "level won", "level lost", or "" while the level is played.
    static const char* Describe(Outcome outcome);

private:
    void Show(Outcome outcome, const char* message);

    engine::SceneObject* _panel = nullptr;
    engine::Text* _label = nullptr;
    Outcome _outcome = Outcome::Playing;
};

} // namespace app
