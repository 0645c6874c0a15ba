#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/math/Math.h"

#include "app/BotImprecision.h"
#include "app/CardPolicy.h"
#include "app/PanelTapper.h"

namespace engine {
class World;
}

namespace game {
class PlayerController;
class PowerLoader;
} // namespace game

namespace app {

// A bot at the touch screen. It reads the world each frame and, whenever the player has a dash
// charge ready and is not dashing, drags the aim stick away from the nearest living enemy and lets
// go, so that the slingshot dashes the player through it. With no enemy left it goes for the XP
// still lying about, then the training dummy. It answers each power choice on the frame after the
// cards appear, by its card policy (CardPolicy: its own taste unless --choose says otherwise). Everything it
// does follows from the world, its own frame count and its imprecision (reaction time, aim, second thoughts,
// careless cards), which it draws from its own seeded source, so a run is reproducible and seeds differ.
//
// Idle mode never touches the screen (it still answers the power choices): the player stands
// where the level put it.
class AutoPilot : public engine::InputBackend {
public:
    // Play: dashes through the nearest enemy. Idle: stands still. Random: drags the stick in a
    // random direction, as far as chance has it, at the pace Play keeps (the same reaction and hold),
    // so what it wins the powers win without the player's aim.
    enum class Mode { Play, Idle, Random };

    explicit AutoPilot(engine::World& world, Mode mode = Mode::Play,
                       BotImprecision::Skill skill = BotImprecision::Perfect(), std::uint64_t seed = 1,
                       CardPolicy policy = CardPolicy::Bot());
    ~AutoPilot() override;
    AutoPilot(const AutoPilot&) = delete;
    AutoPilot& operator=(const AutoPilot&) = delete;

    void Poll(std::vector<engine::TouchEvent>& events) override;

    // Dashes started so far (releases with a pull).
    int shots() const { return _shots; }

    // Also tap the end panels' buttons, to go on from level to level.
    void TapEndPanels() { _panels = std::make_unique<PanelTapper>(_world); }

private:
    enum class Stage { Ready, Pressed, Pulled };

    // Ground point to dash toward, if anything is worth it.
    bool PickTarget(const game::PlayerController& player, engine::Vec3& target) const;
    // The stick offset (length 0..1, screen axes) that dashes from `from` toward `target`.
    engine::Vec2 Pull(const game::PlayerController& player, const engine::Vec3& target) const;
    // The way, of a few around `from`, that the floor stays open longest (up to `reach`).
    static engine::Vec3 OpenDirection(const engine::Vec3& from, float reach);
    bool IsOnScreen(const engine::Vec3& point) const;
    void AnswerPowerChoice();

    engine::World& _world;
    std::unique_ptr<PanelTapper> _panels;
    Mode _mode;
    BotImprecision _imprecision;
    CardPolicy _policy;
    Stage _stage = Stage::Ready;
    std::int64_t _polls = 0;
    std::int64_t _stageSince = 0;
    // Since when a dash could have started, and how long the bot takes to see it this time.
    std::int64_t _readySince = -1;
    std::int64_t _reaction = 0;
    std::int64_t _hold = 0;
    engine::Vec2 _knob{0.0f};
    bool _choiceOpen = false;
    int _shots = 0;
};

} // namespace app
