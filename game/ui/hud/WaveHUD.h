#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
class TypeBuilder;
} // namespace engine

namespace game {

class WaveController;

// Where the player stands in the level's waves: "Wave 2/4" and the enemies left in it, and a
// banner that announces each wave as it starts and fades. Shows nothing in a level without waves.
class WaveHUD : public engine::Component {
public:
    engine::Ref<engine::Text> waveLabel;
    engine::Ref<engine::Text> enemiesLabel;
    engine::Ref<engine::CanvasGroup> banner;
    engine::Ref<engine::Text> bannerText;
    // How long the banner stays, then how long it takes to fade.
    float bannerTime = 1.4f;
    float bannerFade = 0.4f;

    void Start() override;
    void Update() override;

    // The texts for a wave: "Wave 2/4", "7 enemies left".
    static std::string WaveText(int wave, int waves);
    static std::string EnemiesText(int left, bool breather);

    static void Describe(engine::TypeBuilder& t);

private:
    void ShowLabels(const WaveController* waves);
    void Announce(const WaveController& waves);
    void FadeBanner();

    int _seenStarts = 0;
    float _bannerElapsed = 0.0f;
    bool _bannerShown = false;
};

} // namespace game
