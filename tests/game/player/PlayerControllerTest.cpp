/*
 * Plays scripted touches to a running player and checks what comes of them: swipe dashes, aimed
 * dashes, enemies hurt on the way, and the answers to death, level-ups and chosen powers. Each
 * touch change is followed by at least one step before the next, because the player acts on input
 * in frames. In the aim modes the length of the pull comes from the shared aim variable, which the
 * tests write after the press. Results are read back from position, remaining charges and the
 * engine's time scale.
 */
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Hittable.h"
#include "game/powers/Power.h"

#include "tests/game/player/PlayerFixture.h"
#include "tests/game/powers/RecordingPower.h"

namespace game::testing {
namespace {

constexpr int kEnemyLayer = 8;
const engine::Vec2 kScreenCentre{270.0f, 480.0f};

class PlayerControllerTest : public PlayerFixture {
protected:
    // A dash in the aim modes needs the first release behind it: the controller starts as if aiming.
    void Tap() {
        // Press and release get a frame each, so that the controller meets them as two separate
        // states.
        touch.Press(kScreenCentre);
        Step();
        touch.Release(kScreenCentre);
        Step();
    }

    // Ten health makes the damage easy to read off afterwards: 8 left means one hit of 2, and an
    // untouched target still has 10.
    Hittable* Enemy(const engine::Vec3& at) {
        engine::SceneObject* object = world().CreateObject("Enemy");
        object->setTag("Enemy");
        object->setLayer(kEnemyLayer);
        object->transform().setPosition(at);
        auto* target = object->AddComponent<Hittable>();
        target->maxHealth = 10;
        target->currentHealth = 10;
        object->AddComponent<engine::SphereCollider>()->setRadius(0.6f);
        return target;
    }
};

struct SwipeCase {
    const char* name;
    float pixels;
    // This is also the number of charges spent, which is how the test counts dashes.
    int dashes;
};

class SwipeTest : public PlayerControllerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, AFingerThatTravelsFarEnoughFiresOneDashAlongIt) {
    // The threshold lies between the two cases, which travel 30 and 60 pixels.
    player->minDistanceToTriggerDash = 50.0f;
    touch.Press(kScreenCentre);
    Step();
    touch.Move(kScreenCentre + engine::Vec2(GetParam().pixels, 0.0f));
    Step();
    // The finger goes on to 1.5 times the first offset. The short case then stands at 45 pixels,
    // still under the threshold of 50, while the long one reaches 90.
    touch.Move(kScreenCentre + engine::Vec2(GetParam().pixels * 1.5f, 0.0f));
    Step(25);
    touch.Release(kScreenCentre);
    Step(5);
    // About 0.6 s have passed since the swipe, far less than a charge needs to come back, so a
    // spent charge still shows as missing.
    EXPECT_EQ(movement->dashesAvailable, 1 - GetParam().dashes);
    if (GetParam().dashes > 0) {
        // The wall's walkable edge is at 4.4, so the full 5 units don't fit. Shortened in half
        // units the dash tries 4.5 and then 4.0, and the tolerance accepts a stop between 3.95 and
        // 4.45.
        EXPECT_NEAR(Position().x, 4.2f, 0.25f); // screen right is world +x, stopped short of the wall
        EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
    } else {
        EXPECT_EQ(Position(), engine::Vec3(0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Distance, SwipeTest,
                         ::testing::Values(SwipeCase{"Short", 30.0f, 0}, SwipeCase{"Long", 60.0f, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayerControllerTest, NoSwipeDashWithoutACharge) {
    movement->dashesAvailable = 0;
    touch.Press(kScreenCentre);
    Step();
    touch.Move(kScreenCentre + engine::Vec2(0.0f, 200.0f));
    Step(30);
    EXPECT_EQ(Position(), engine::Vec3(0.0f));
}

struct AimCase {
    const char* name;
    DashType mode;
    // The sign tells the side the player faces and dashes to, and the size is the pull of 0.5
    // times the dash distance of 5.
    float expectedX;
};

class AimTest : public PlayerControllerTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimTest, ReleasingDashesAlongOrAgainstThePullScaledByIt) {
    player->dashType = GetParam().mode;
    Tap();
    touch.Press(kScreenCentre);
    Step();
    aim->SetValue({0.5f, 0.0f});
    // Twenty frames are 0.4 s, longer than the glide of the time scale, so it has settled by the
    // checks below.
    Step(20);
    // A force of 1.5 has to stand for half of the maximum, since the dash below covers half of its
    // distance.
    EXPECT_FLOAT_EQ(player->Force(), 1.5f);
    EXPECT_NEAR(engine::Time::timeScale(), 0.4f, 1e-4f); // glided down over 0.3 s of real time
    EXPECT_NEAR(player->transform().forward().x, GetParam().expectedX > 0 ? 1.0f : -1.0f, 1e-3f);

    touch.Release(kScreenCentre);
    // The dash takes 0.4 s of game time, which would need a whole second at a scale of 0.4. These
    // 0.8 s are enough only because the time scale rises again after the release.
    Step(40);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The release also clears the shared pull, so the next aim doesn't begin with an old one.
    EXPECT_EQ(aim->Value(), engine::Vec2(0.0f));
    EXPECT_NEAR(Position().x, GetParam().expectedX, 1e-3f); // half of the 5-unit dash
}

INSTANTIATE_TEST_SUITE_P(Modes, AimTest,
                         ::testing::Values(AimCase{"Opposite", DashType::AimOpositeDirection, -2.5f},
                                           AimCase{"Along", DashType::AimToDirection, 2.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

// With no sling force, force / maxSlingForce would be 0 / 0: the pull alone sets the dash.
TEST_P(AimTest, WithoutASlingForceThePullAloneSetsTheDash) {
    player->dashType = GetParam().mode;
    // The expected ends stay the same as with a sling force: 0.5 of 5 units, to either side.
    player->maxSlingForce = 0.0f;
    Tap();
    touch.Press(kScreenCentre);
    Step();
    aim->SetValue({0.5f, 0.0f});
    Step(20);
    touch.Release(kScreenCentre);
    Step(40);
    EXPECT_NEAR(Position().x, GetParam().expectedX, 1e-3f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, APullOfATenthIsNoDash) {
    player->dashType = DashType::AimToDirection;
    Tap();
    touch.Press(kScreenCentre);
    Step();
    aim->SetValue({0.1f, 0.0f});
    Step(5);
    touch.Release(kScreenCentre);
    Step(30);
    // The kept charge is the telling check: a real dash at this pull would have spent it to move
    // 0.5 units.
    EXPECT_EQ(movement->dashesAvailable, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
}

TEST_F(PlayerControllerTest, AnAimNeedsAChargeReady) {
    player->dashType = DashType::AimToDirection;
    Tap();
    // The charge is taken away only after the tap, so the aim below is refused for the missing
    // charge and not for a missing first release.
    movement->dashesAvailable = 0;
    touch.Press(kScreenCentre);
    Step();
    aim->SetValue({0.8f, 0.0f});
    Step(20);
    EXPECT_FALSE(player->Aiming());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f); // no slow-down began
    touch.Release(kScreenCentre);
    Step(30);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
}

TEST_F(PlayerControllerTest, APressOnTheInterfaceStartsNoAim) {
    player->dashType = DashType::AimToDirection;
    Tap();
    // A button-sized image over the centre of the screen.
    engine::SceneObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* card = world().CreateObject("Card", canvas);
    auto* rect = card->AddComponent<engine::RectTransform>();
    // The difference is (0, 0), which leaves the image in the middle of the canvas, under the
    // finger.
    rect->anchoredPosition = kScreenCentre - engine::Vec2(270.0f, 480.0f);
    card->AddComponent<engine::Image>();
    touch.Press(kScreenCentre);
    Step();
    EXPECT_FALSE(player->Aiming());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    touch.Release(kScreenCentre);
    Step();
    // With only the image switched off, the same press at the same place has to aim, which shows
    // that the image was what held it back.
    card->SetActive(false);
    touch.Press(kScreenCentre);
    Step();
    EXPECT_TRUE(player->Aiming()) << "the same press on the arena aims";
}

TEST_F(PlayerControllerTest, ASecondAimDuringADashCutsItShort) {
    player->dashType = DashType::AimToDirection;
    // The second aim needs a charge ready while the first dash is still running, so one charge
    // wouldn't do.
    movement->dashCount = movement->dashesAvailable = 2;
    Tap();
    touch.Press(kScreenCentre);
    Step();
    aim->SetValue({0.0f, 1.0f});
    Step(2);
    touch.Release(kScreenCentre);
    Step(4); // a third of the way north
    touch.Press(kScreenCentre);
    Step();
    EXPECT_TRUE(player->Aiming());
    aim->SetValue({-1.0f, 0.0f});
    Step(2);
    // Sampled while the second aim is held. If the first dash ran on after this, z would end near
    // 5 instead of staying here.
    const float reachedZ = Position().z;
    touch.Release(kScreenCentre);
    Step(40);
    EXPECT_LT(reachedZ, 5.0f);
    EXPECT_NEAR(Position().z, reachedZ, 1e-3f); // the first dash stopped where it stood
    EXPECT_NEAR(Position().x, -5.0f, 1e-3f);    // the second went its full distance west
    EXPECT_EQ(movement->dashesAvailable, 0);
}

TEST_F(PlayerControllerTest, TheDashHurtsEachEnemyOnItsPathOnce) {
    // The mask holds one bit per layer, so layer 8 is the value 256. The enemies are put on the
    // same layer by Enemy().
    player->enemyLayer = engine::LayerMask{1} << kEnemyLayer;
    player->dashType = DashType::AimToDirection;
    Hittable* onPath = Enemy({0.0f, 1.0f, 1.5f});     // crossed by all three rays
    Hittable* pastTheEnd = Enemy({0.0f, 1.0f, 4.0f}); // beyond the 2.5 travelled, within 5
    Hittable* aside = Enemy({3.0f, 1.0f, 1.5f});
    Tap();
    touch.Press(kScreenCentre);
    Step();
    aim->SetValue({0.0f, 0.5f});
    Step(3);
    touch.Release(kScreenCentre);
    Step(40);
    EXPECT_NEAR(Position().z, 2.5f, 1e-3f);
    // One hit of 2 for the whole dash. Counting each of the three rays separately would leave 4.
    EXPECT_EQ(onPath->currentHealth, 8);
    // Hurt although the player stops at 2.5 and the sphere only begins at 3.4: the damage reaches
    // along the full dash distance, not the part scaled by the pull.
    EXPECT_EQ(pastTheEnd->currentHealth, 8);
    EXPECT_EQ(aside->currentHealth, 10);
}

TEST_F(PlayerControllerTest, DeathFailsTheLevelOneSecondLater) {
    int retries = 0;
    auto* retry = world().assets().Create<engine::EventChannel<>>("Retry");
    // The fixture gives the manager no retry channel, so the test supplies its own to count on.
    GameManager::Instance()->OnLevelRetry = retry;
    retry->Register(this, [&] { ++retries; });
    player->Damage(20);
    EXPECT_FALSE(player->isAlive);
    // The two steps lie on either side of the second: 49 frames are 0.98 s, and two more make 1.02
    // s.
    Step(49);
    EXPECT_EQ(retries, 0);
    Step(2);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameState::GameOver);
}

TEST_F(PlayerControllerTest, ALevelUpShieldsThePlayerUntilThePowerIsChosen) {
    // Exactly the first requirement, so one level is gained. No frame runs in this test, so the
    // shield has to be up as soon as the event returns.
    PlayerLevelSystem::OnEnemyKilled.Raise(100);
    player->Damage(5);
    EXPECT_EQ(player->currentHealth, 20); // between the level-up and the choice
    PlayerLevelSystem::OnEndChoosePower.Raise();
    player->Damage(5);
    EXPECT_EQ(player->currentHealth, 15);
}

TEST_F(PlayerControllerTest, ChoosingAnActivePowerAgainUpgradesIt) {
    RecordingPower::Register();
    auto first = std::make_unique<RecordingPower>();
    first->powerName = "Bolt";
    auto second = std::make_unique<RecordingPower>();
    second->powerName = "Bolt";
    player->AddPower(std::move(first));
    player->AddPower(std::move(second));
    // An assertion that ends the test, because front() on an empty list is undefined.
    ASSERT_EQ(player->activePowers.size(), 1u);
    const Power& power = *player->activePowers.front();
    EXPECT_EQ(power.currentPowerState, PowerState::Improvement);
    EXPECT_EQ(power.caster.get(), player);
}

TEST_F(PlayerControllerTest, FacingTheWorldOriginChangesNothing) {
    // Away from the origin, so that (0, 0, 0) would give a real direction to turn to if it weren't
    // taken as no direction at all.
    PlaceAt({1, 0, 1});
    player->SetFaceDirection({0, 0, 5}, false);
    const engine::Quat facing = player->transform().rotation();
    player->SetFaceDirection({0, 0, 0}, true);
    EXPECT_EQ(player->transform().rotation(), facing);
    // The call is logged even though the rotation stays. The text pins two decimals and a
    // capitalised flag.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "## Look direction (0.00, 0.00, 0.00) Look Away True"));
}

} // namespace
} // namespace game::testing
