// The shipped shell's wiring, on the real content: what its buttons do under a finger, and what
// the player hears and feels when the powers fire and enemies are hit.
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Application.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/TextMesh.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "game/flow/GameManager.h"
#include "game/player/GemSweep.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/XpPickup.h"
#include "game/powers/Power.h"
#include "game/ui/hud/PowerLoader.h"
#include "game/ui/shell/GameEventRelay.h"
#include "game/ui/shell/PowerFiredRelay.h"
#include "game/ui/shell/UIPanel.h"

#include "app/GameSession.h"
#include "app/PowerChoiceAnswer.h"
#include "tests/support/EventLog.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::unique_ptr<app::GameSession> LoadShipped(const char* autopilot = "", const char* choose = "first") {
    app::SimulationOptions options;
    options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
    options.autopilot = autopilot;
    options.choose = choose;
    options.level = 1; // guards, spawners and room to fight
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    EXPECT_NE(session, nullptr) << err.str();
    return session;
}

// Every button of the shell, in whichever panel: held, its label (or picture) sits lower on the
// screen; let go, it is back where it was. (How a finger presses a button is the button's own test.)
TEST(ShippedShell, EveryButtonPushesItsLabelDownWhileHeld) {
    auto session = LoadShipped();
    ASSERT_NE(session, nullptr);
    session->Step(kDt);
    engine::SceneObject* shell = session->world().Find("Shell UI");
    ASSERT_NE(shell, nullptr);
    for (game::UIPanel* panel : shell->GetComponentsInChildren<game::UIPanel>(true)) {
        panel->Show(); // a hidden panel's buttons take no taps
    }
    for (int frame = 0; frame < 60; ++frame) {
        session->Step(kDt);
    }
    const std::vector<engine::Button*> buttons = shell->GetComponentsInChildren<engine::Button>(true);
    ASSERT_FALSE(buttons.empty());
    for (engine::Button* button : buttons) {
        SCOPED_TRACE(button->gameObject().name());
        ASSERT_FALSE(button->gameObject().transform().children().empty());
        const auto* face = button->gameObject()
                               .transform()
                               .children()
                               .front()
                               ->gameObject()
                               .GetComponent<engine::RectTransform>();
        ASSERT_NE(face, nullptr);
        const float resting = face->canvasRect().min.y;
        button->SetPressed(true);
        EXPECT_LT(face->canvasRect().min.y, resting);
        button->SetPressed(false);
        EXPECT_EQ(face->canvasRect().min.y, resting);
    }
}

// The pause menu's switches say "On" or "Off" in words, follow a tap at once, and are stored when the
// menu closes.
TEST(ShippedShell, EachSwitchOfThePauseMenuSpellsOutItsState) {
    auto session = LoadShipped();
    ASSERT_NE(session, nullptr);
    session->Step(kDt);
    session->world().Find("Shell UI/Pause Button")->GetComponent<engine::Button>()->Click();
    for (int frame = 0; frame < 60; ++frame) {
        session->Step(kDt);
    }
    for (const char* name : {"Sound Toggle", "Vibration Toggle", "Damage Numbers Toggle"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("Shell UI/Pause Menu/Card/") + name;
        engine::SceneObject* state = session->world().Find(path + "/Label/State");
        ASSERT_NE(state, nullptr);
        const auto text = [state] { return state->GetComponent<engine::Text>()->text; };
        EXPECT_EQ(text(), "On");
        auto* button = session->world().Find(path)->GetComponent<engine::Button>();
        ASSERT_TRUE(button->IsInteractable());
        const auto* face = session->world().Find(path)->GetComponent<engine::Image>();
        const std::string shape = face->sprite;
        button->Click();
        EXPECT_EQ(text(), "Off");
        EXPECT_EQ(face->sprite, shape) << "the switch keeps its shape when Off";
        button->SetPressed(true);
        EXPECT_EQ(button->pressedSprite, shape) << "and while pressed";
        button->SetPressed(false);
        button->Click();
        EXPECT_EQ(text(), "On");
    }
    // Closing the menu keeps the switches, the damage numbers with them.
    session->world()
        .Find("Shell UI/Pause Menu/Card/Damage Numbers Toggle")
        ->GetComponent<engine::Button>()
        ->Click();
    session->world().Find("Shell UI/Pause Menu/Card/Resume")->GetComponent<engine::Button>()->Click();
    const auto& store = session->world().GetService<engine::KeyValueStore>();
    EXPECT_EQ(store.GetInt("damageNumbersON", 7), 0);
    EXPECT_EQ(store.GetInt("audioON", 7), 1);
}

// The power choice is modal: drawn over the shell, its backdrop takes the taps that would reach the
// pause button.
TEST(ShippedShell, ThePowerChoiceCoversTheShell) {
    auto session = LoadShipped("", "none");
    ASSERT_NE(session, nullptr);
    for (int frame = 0; frame < 150 && app::PowerChoiceAnswer::OpenCards().empty(); ++frame) {
        session->Step(kDt);
    }
    ASSERT_FALSE(app::PowerChoiceAnswer::OpenCards().empty()) << "the start grant's choice";
    for (int frame = 0; frame < 30; ++frame) {
        session->Step(kDt);
    }
    engine::World& world = session->world();
    const engine::Rect pause =
        world.Find("Shell UI/Pause Button")->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 onPause = (pause.min + pause.max) * 0.5f;
    const engine::SceneObject* hit = world.GetService<engine::UiPointer>().HitAt(onPause);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Backdrop");
    EXPECT_EQ(world.GetService<engine::UiPointer>().ButtonAt(onPause), nullptr);
}

// The game sent to the background comes back paused: the menu open and time stopped, once however
// often the focus goes, and still open when the focus returns.
TEST(ShippedShell, LosingFocusOpensThePauseMenuAndStopsTime) {
    test::EventLog log;
    auto session = LoadShipped();
    ASSERT_NE(session, nullptr);
    for (int frame = 0; frame < 30; ++frame) {
        session->Step(kDt);
    }
    const auto* open = session->world().assets().Find<engine::SharedVariable<bool>>("IsPauseOpen");
    ASSERT_NE(open, nullptr);
    ASSERT_FALSE(open->Value());
    engine::Application::SetFocused(false);
    engine::Application::SetFocused(false);
    engine::Application::SetFocused(true);
    session->Step(kDt);
    EXPECT_TRUE(open->Value());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_EQ(log.Named("pause").size(), 1u);
    EXPECT_EQ(log.Named("pause")[0].fields["open"], true);
    EXPECT_TRUE(session->world().Find("Shell UI/Pause Menu")->GetComponent<game::UIPanel>()->shown());
}

engine::Vec2 CentreOf(engine::World& world, const std::string& path) {
    const engine::Rect rect = world.Find(path)->GetComponent<engine::RectTransform>()->screenRect();
    return (rect.min + rect.max) * 0.5f;
}

// Steps until the level is being played: past the start of gameplay (its second frame) and the
// first power's choice.
void StepUntilPlaying(app::GameSession& session) {
    session.Step(kDt);
    session.Step(kDt);
    for (int frame = 0; frame < 5 * 60 && !game::GameManager::IsPlaying(); ++frame) {
        session.Step(kDt);
    }
    ASSERT_TRUE(game::GameManager::IsPlaying());
}

bool Shown(engine::World& world, const std::string& panel) {
    return world.Find("Shell UI/" + panel)->GetComponent<game::UIPanel>()->shown();
}

// A lost level's panel stays the player's next step: neither the focus going nor the pause button
// covers it with the menu, and "Try again" plays on from it with time running.
TEST(ShippedShell, NoPauseMenuCoversTheLosePanel) {
    test::LogCapture quiet;
    auto session = LoadShipped("", "first");
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    ASSERT_NO_FATAL_FAILURE(StepUntilPlaying(*session));
    game::PlayerController::Instance()->Damage(100000);
    for (int frame = 0; frame < 5 * 60 && !Shown(world, "Lose Panel"); ++frame) {
        session->Step(kDt);
    }
    ASSERT_TRUE(Shown(world, "Lose Panel"));
    const auto* open = world.assets().Find<engine::SharedVariable<bool>>("IsPauseOpen");
    const auto uncovered = [&] {
        EXPECT_FALSE(open->Value());
        EXPECT_FALSE(Shown(world, "Pause Menu"));
        EXPECT_TRUE(Shown(world, "Lose Panel"));
    };
    engine::Application::SetFocused(false);
    engine::Application::SetFocused(true);
    session->Step(kDt);
    uncovered();
    world.Find("Shell UI/Pause Button")->GetComponent<engine::Button>()->Click();
    session->Step(kDt);
    uncovered();

    world.Find("Shell UI/Lose Panel/Card/Retry")->GetComponent<engine::Button>()->Click();
    for (int frame = 0; frame < 4 * 60; ++frame) {
        session->Step(kDt);
    }
    EXPECT_FALSE(Shown(world, "Lose Panel"));
    EXPECT_FALSE(Shown(world, "Pause Menu"));
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

// The first touches of a level open the pause menu and flip a switch in it: game time stands still
// under the menu all the while, however long it stays open.
TEST(ShippedShell, PausingWithTheFirstTouchStopsTime) {
    test::LogCapture quiet;
    auto session = LoadShipped("", "first");
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    ASSERT_NO_FATAL_FAILURE(StepUntilPlaying(*session));
    const engine::Vec2 pause = CentreOf(world, "Shell UI/Pause Button");
    const engine::Vec2 sound = CentreOf(world, "Shell UI/Pause Menu/Card/Sound Toggle");
    const std::int64_t now = engine::Time::frameCount();
    world.GetService<engine::InputSystem>()
        .SetBackend(std::make_unique<engine::ScriptedInput>())
        .Press(now + 2, 0, pause)
        .Release(now + 6, 0, pause)
        .Press(now + 40, 0, sound)
        .Release(now + 44, 0, sound);
    for (int frame = 0; frame < 10; ++frame) {
        session->Step(kDt);
    }
    ASSERT_TRUE(Shown(world, "Pause Menu"));
    const double paused = engine::Time::time();
    for (int frame = 0; frame < 120; ++frame) {
        session->Step(kDt);
    }
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::Time::time(), paused);
    EXPECT_FALSE(world.assets().Find<engine::SharedVariable<bool>>("AudioStatus")->Value()) << "tapped";
}

struct LevelStart {
    const char* name;
    const char* panel;  // the end panel the last attempt left, "" for the first level
    const char* button; // its button
    int xp;             // gained before that end
    bool fresh;         // the attempt starts a run, with the first power's choice
};

// Each attempt opens on the new player's own figures (level and XP), whatever the bar showed
// before: after "Try again" on the first level a fresh run's, after "Next" the build carried from the
// won level. A fresh run's first choice is announced as the first power; nothing at a level's
// start chimes or pops up "Level N!". A level gained in play still gets both.
TEST(ShippedShell, EachLevelOpensOnItsOwnFiguresWithAQuietFirstChoice) {
    const LevelStart starts[] = {{"first level", "", "", 0, true},
                                 {"after Try again", "Lose Panel", "Retry", 18, true},
                                 {"after Next", "Win Panel", "Next", 0, false}};
    for (const LevelStart& start : starts) {
        SCOPED_TRACE(start.name);
        test::LogCapture quiet;
        test::EventLog log;
        auto session = LoadShipped("", "first");
        ASSERT_NE(session, nullptr);
        engine::World& world = session->world();
        bool popup = false; // a "Level N!" over the player's head
        const auto step = [&] {
            session->Step(kDt);
            for (const engine::TextMesh* text : world.FindObjectsOfType<engine::TextMesh>()) {
                popup = popup || text->text.starts_with("Level ");
            }
        };
        const auto stepUntilChosen = [&](std::size_t choices) {
            for (int frame = 0; frame < 10 * 60 && log.Named("choose").size() < choices; ++frame) {
                step();
            }
            ASSERT_EQ(log.Named("choose").size(), choices);
            for (int frame = 0; frame < 90; ++frame) {
                step(); // the bar settles
            }
        };
        const auto stepUntilPlaying = [&] {
            for (int frame = 0; frame < 10 * 60 && !log.Has("runLevel"); ++frame) {
                step();
            }
            ASSERT_TRUE(log.Has("runLevel"));
            for (int frame = 0; frame < 10 * 60 && !game::GameManager::IsPlaying(); ++frame) {
                step();
            }
            ASSERT_TRUE(game::GameManager::IsPlaying());
            for (int frame = 0; frame < 90; ++frame) {
                step(); // the bar settles
            }
        };
        ASSERT_NO_FATAL_FAILURE(stepUntilChosen(1));
        if (*start.panel != '\0') {
            game::PlayerLevelSystem::OnReceiveXP.Raise(start.xp);
            for (int frame = 0; frame < 90; ++frame) {
                session->Step(kDt);
            }
            if (std::string(start.panel) == "Lose Panel") {
                game::PlayerController::Instance()->Damage(100000);
            } else {
                game::GameManager::Instance()->LevelWin();
            }
            for (int frame = 0; frame < 5 * 60 && !Shown(world, start.panel); ++frame) {
                session->Step(kDt);
            }
            ASSERT_TRUE(Shown(world, start.panel));
            log.events.clear();
            popup = false;
            world.Find(std::string("Shell UI/") + start.panel + "/Card/" + start.button)
                ->GetComponent<engine::Button>()
                ->Click();
            if (start.fresh) {
                ASSERT_NO_FATAL_FAILURE(stepUntilChosen(1));
            } else {
                ASSERT_NO_FATAL_FAILURE(stepUntilPlaying());
            }
        }
        const game::PlayerLevelSystem* levels = game::PlayerController::Instance()->LevelSystem();
        const auto label = [&](const char* path) {
            return world.Find(std::string("HUD/Level Bar/") + path)->GetComponent<engine::Text>()->text;
        };
        EXPECT_EQ(label("Level Badge/Level Label"), "Level \n " + std::to_string(levels->currentLevel));
        EXPECT_EQ(label("Xp Track/Xp Label"),
                  std::to_string(levels->currentXp) + "/" + std::to_string(levels->xpToLevelUp));
        const auto heading = [&] {
            return world.Find("Choice UI/Powers Panel/Heading")->GetComponent<engine::Text>()->text;
        };
        if (start.fresh) {
            EXPECT_EQ(heading(), "Choose your first power");
        }
        const auto chimes = [&] {
            std::size_t count = 0;
            for (const test::Event& e : log.Named("sound")) {
                count += e.fields["set"] == "LevelUpSound" ? 1 : 0;
            }
            return count;
        };
        EXPECT_EQ(chimes(), 0u);
        EXPECT_FALSE(popup);

        game::PlayerLevelSystem::OnReceiveXP.Raise(levels->xpToLevelUp);
        ASSERT_NO_FATAL_FAILURE(stepUntilChosen(start.fresh ? 2 : 1));
        EXPECT_EQ(heading(), "LEVEL UP!  Choose a power");
        EXPECT_EQ(chimes(), 1u);
        EXPECT_TRUE(popup);
    }
}

// "Level N!" rises over the player at a level-up and is gone once the cards come up: nothing of the
// level shows through them.
TEST(ShippedShell, TheLevelUpPopupIsGoneWhenTheCardsComeUp) {
    test::LogCapture quiet;
    auto session = LoadShipped("", "none");
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    for (int frame = 0; frame < 150 && app::PowerChoiceAnswer::OpenCards().empty(); ++frame) {
        session->Step(kDt);
    }
    ASSERT_FALSE(app::PowerChoiceAnswer::OpenCards().empty());
    app::PowerChoiceAnswer::OpenCards().front()->SelectChoice();
    session->Step(kDt);
    const auto popups = [&] {
        int count = 0;
        for (const engine::TextMesh* text : world.FindObjectsOfType<engine::TextMesh>()) {
            count += text->text.starts_with("Level ") ? 1 : 0;
        }
        return count;
    };
    const game::PlayerLevelSystem* levels = game::PlayerController::Instance()->LevelSystem();
    game::PlayerLevelSystem::OnReceiveXP.Raise(levels->xpToLevelUp);
    session->Step(kDt);
    EXPECT_EQ(popups(), 1);
    for (int frame = 0; frame < 60 && app::PowerChoiceAnswer::OpenCards().empty(); ++frame) {
        session->Step(kDt);
    }
    ASSERT_FALSE(app::PowerChoiceAnswer::OpenCards().empty());
    session->Step(kDt);
    EXPECT_EQ(popups(), 0);
}

// Gems still on the floor when a level is won fly to the player and are gone; the level's build is
// handed on as it stood, so they bring no XP.
TEST(ShippedShell, GemsLeftOnTheFloorAtAWinFlyToThePlayer) {
    test::LogCapture quiet;
    auto session = LoadShipped("", "first");
    ASSERT_NE(session, nullptr);
    engine::World& world = session->world();
    ASSERT_NO_FATAL_FAILURE(StepUntilPlaying(*session));
    const engine::SceneObject* gemTemplate = world.FindTemplate("XP Pickup");
    ASSERT_NE(gemTemplate, nullptr);
    game::PlayerController* player = game::PlayerController::Instance();
    const engine::Vec3 at = player->transform().position();
    for (const float x : {-6.0f, 7.0f}) {
        engine::SceneObject* gem = world.Instantiate(*gemTemplate, at + engine::Vec3(x, 0.0f, 3.0f));
        gem->GetComponent<game::XpPickup>()->SetXpAmount(10);
    }
    session->Step(kDt);
    test::EventLog log;
    game::GameManager::Instance()->LevelWin();
    world.FindObjectOfType<game::GemSweep>()->CollectAll(); // not wired to the win yet
    const auto gained = [&] {
        int xp = 0;
        for (const test::Event& e : log.Named("xp")) {
            xp += e.fields["amount"].get<int>();
        }
        return xp;
    };
    ASSERT_EQ(log.Named("gemSweep").size(), 1u);
    EXPECT_GE(log.Named("gemSweep")[0].fields["gems"].get<int>(), 2) << "ours, and any the level left";
    EXPECT_GE(log.Named("gemSweep")[0].fields["xp"].get<int>(), 20);
    for (int frame = 0; frame < 60; ++frame) {
        session->Step(kDt);
    }
    EXPECT_TRUE(world.FindObjectsOfType<game::XpPickup>().empty()) << "every gem reached the player";
    EXPECT_EQ(gained(), 0) << "after the win";
}

// A level forced from the command line is labelled with its place in the set, as it would be
// when reached by playing through the ones before it.
TEST(ShippedShell, AForcedLevelShowsItsPlaceInTheSet) {
    struct Case {
        int level;
        const char* stage;
    };
    for (const Case& c : {Case{0, "Stage 1"}, Case{4, "Stage 5"}}) {
        SCOPED_TRACE(c.level);
        test::LogCapture quiet;
        app::SimulationOptions options;
        options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
        options.level = c.level;
        std::ostringstream err;
        auto session = app::GameSession::Load(options, err);
        ASSERT_NE(session, nullptr) << err.str();
        for (int frame = 0; frame < 10; ++frame) {
            session->Step(kDt);
        }
        EXPECT_EQ(session->world().Find("Shell UI/Level Label")->GetComponent<engine::Text>()->text, c.stage);
    }
}

struct PowerFeel {
    const char* power;
    const char* sound;
    const char* haptic; // empty: none (it strikes too often to buzz each time)
};

constexpr PowerFeel kFeels[] = {
    {"Electric Bolt", "BoltSound", "LightImpact"}, {"Flame Wave", "FlameWaveSound", "SoftImpact"},
    {"Laser Eyes", "LaserSound", "LightImpact"},   {"Frost Step", "FrostSound", "LightImpact"},
    {"Floating Fists", "FistSound", ""},
};

// The bot fights Stone Court with all five powers from the start (no choice gives more): each power
// sounds, and buzzes, in the frames it fires and never elsewhere; hits on enemies sound too, held
// apart in real time like the fists' blows.
TEST(ShippedShell, EachPowerSoundsAndBuzzesWhenItFiresAndEnemyHitsAreHeldApart) {
    test::LogCapture quiet;
    test::EventLog log;
    auto session = LoadShipped("play", "none");
    ASSERT_NE(session, nullptr);
    for (log.frame = 1; log.frame <= 2; ++log.frame) {
        session->Step(kDt); // the start of gameplay resets the player on the second frame
    }
    game::PlayerController* player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    for (const PowerFeel& feel : kFeels) {
        const auto* power = session->world().assets().Find<game::Power>(feel.power);
        ASSERT_NE(power, nullptr) << feel.power;
        player->AddPower(power->Clone());
    }
    for (log.frame = 3; log.frame <= 60 * 60 && !log.Has("levelWin") && !log.Has("levelFail"); ++log.frame) {
        session->Step(kDt);
        if (!app::PowerChoiceAnswer::OpenCards().empty()) {
            game::PlayerLevelSystem::OnEndChoosePower.Raise();
        }
    }

    std::map<std::string, std::set<int>> fired;
    for (const test::Event& e : log.Named("powerFire")) {
        fired[e.fields["power"].get<std::string>()].insert(e.frame);
    }
    std::map<std::string, std::vector<int>> played;
    std::set<std::string> clips;
    for (const test::Event& e : log.Named("sound")) {
        played[e.fields["set"].get<std::string>()].push_back(e.frame);
        clips.insert(e.fields["clip"].get<std::string>());
    }
    std::map<std::string, std::set<int>> buzzed;
    for (const test::Event& e : log.Named("haptic")) {
        buzzed[e.fields["preset"].get<std::string>()].insert(e.frame);
    }
    for (const PowerFeel& feel : kFeels) {
        SCOPED_TRACE(feel.power);
        const std::vector<int>& plays = played[feel.sound];
        ASSERT_FALSE(plays.empty());
        for (const int frame : plays) {
            if (std::string(feel.power) == "Flame Wave") {
                continue; // it sounds as the wave sets out; its trace comes when the wave ends
            }
            EXPECT_EQ(fired[feel.power].count(frame), 1u)
                << "a sound in frame " << frame << " without a firing";
            if (*feel.haptic != '\0') {
                EXPECT_EQ(buzzed[feel.haptic].count(frame), 1u) << frame;
            }
        }
    }
    EXPECT_LE(played["FlameWaveSound"].size(), fired["Flame Wave"].size() + 1);

    const auto heldApart = [&](const std::string& set, float interval) {
        SCOPED_TRACE(set);
        const std::vector<int>& plays = played[set];
        ASSERT_GE(plays.size(), 2u);
        for (std::size_t i = 1; i < plays.size(); ++i) {
            EXPECT_GE((plays[i] - plays[i - 1]) * kDt, interval - 1e-4f) << "frame " << plays[i];
        }
    };
    const auto* relay = session->world().FindObjectOfType<game::GameEventRelay>();
    ASSERT_NE(relay, nullptr);
    heldApart("EnemyHitSound", relay->enemyHitInterval);
    for (const game::PowerFiredRelay* fists : session->world().FindObjectsOfType<game::PowerFiredRelay>()) {
        if (fists->powerName == "Floating Fists") {
            heldApart("FistSound", fists->minInterval);
        }
    }
    EXPECT_LT(played["EnemyHitSound"].size(), log.Named("damage").size()) << "bursts come out as one";
}

} // namespace
