#pragma once

namespace app {

// How the level on screen went, for the window title and the headless demo's closing line. The
// game's end panels show it to the player; this only listens to the game manager's channels, and
// goes back to Playing when the next attempt starts.
class LevelOutcome {
public:
    enum class Outcome { Playing, Won, Lost };

    LevelOutcome();
    ~LevelOutcome();
    LevelOutcome(const LevelOutcome&) = delete;
    LevelOutcome& operator=(const LevelOutcome&) = delete;

    Outcome outcome() const { return _outcome; }
    int wins() const { return _wins; }
    int losses() const { return _losses; }
    // "level won", "level lost", or "" while the level is played.
    static const char* Describe(Outcome outcome);

private:
    void End(Outcome outcome);

    Outcome _outcome = Outcome::Playing;
    int _wins = 0;
    int _losses = 0;
};

} // namespace app
