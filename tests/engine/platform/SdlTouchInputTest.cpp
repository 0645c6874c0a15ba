/*
 * Feeds hand-built SDL events to an SdlTouchInput and checks the touch events that a poll hands
 * back. The builders fill in the fields a test needs, Feed translates and queues, and Drain
 * empties the queue. Mouse positions arrive in window points and finger positions as fractions of
 * the window, and both must come out in drawable pixels counted from the bottom, which is why the
 * surface size is set before any event. The left mouse button acts as finger 0, and real fingers
 * get ids from 1 up. Losing focus ends all held touches and notifies listeners of the static
 * Application.
 */
#include "engine/platform/SdlTouchInput.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"

namespace {

using engine::SdlTouchInput;
using engine::TouchEvent;
using Kind = engine::TouchEvent::Kind;

// The position is in window points from the top left, as SDL reports it. The default which of 0
// stands for a real mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike mouse events, x and y run from 0 to 1 across the window.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

std::vector<TouchEvent> Drain(SdlTouchInput& input) {
    std::vector<TouchEvent> events;
    input.Poll(events);
    return events;
}

class SdlTouchInputTest : public ::testing::Test {
protected:
    // A high-DPI window: 270 x 480 points over a 540 x 960 drawable.
    void SetUp() override { input.SetSurface(270, 480, 540, 960); }
    SdlTouchInput input;
};

TEST_F(SdlTouchInputTest, LeftMouseDragIsFingerZeroInDrawablePixelsFromTheBottom) {
    input.Feed(MouseMotion(10, 10)); // hovering is no touch
    input.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 400));
    input.Feed(MouseMotion(120, 380));
    input.Feed(MouseButton(SDL_MOUSEBUTTONUP, 130, 370));

    const auto events = Drain(input);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Press);
    EXPECT_EQ(events[1].kind, Kind::Move);
    EXPECT_EQ(events[2].kind, Kind::Release);
    for (const TouchEvent& e : events) {
        EXPECT_EQ(e.fingerId, 0);
    }
    // The drawable is twice the window size, and y is flipped: (100, 400) becomes (200, 800), then
    // 960 - 800 = 160. The release at (130, 370) gives 260 and 960 - 740 = 220.
    EXPECT_EQ(events[0].position, (engine::Vec2{200.0f, 160.0f}));
    EXPECT_EQ(events[2].position, (engine::Vec2{260.0f, 220.0f}));
    EXPECT_TRUE(Drain(input).empty()) << "a poll hands events over once";
}

TEST_F(SdlTouchInputTest, OtherButtonsAndMouseEventsMirroredFromTouchesAreIgnored) {
    EXPECT_FALSE(input.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));
    // SDL can repeat a touch as a mouse event marked SDL_TOUCH_MOUSEID. Accepting it would count
    // one finger twice, as finger 0 and under its own id.
    EXPECT_FALSE(input.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.Feed(MouseMotion(6, 6, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(Drain(input).empty());
}

TEST_F(SdlTouchInputTest, FingersGetSmallDistinctIdsThatAreReusedAfterRelease) {
    input.Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    input.Feed(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    input.Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    input.Feed(Finger(SDL_FINGERDOWN, 7, 1.0f, 0.0f));

    const auto events = Drain(input);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].fingerId, 1);
    // 0.5 of 540 is 270; 0.25 of 960 is 240 from the top, so 720 from the bottom. Ids start at 1
    // because 0 belongs to the mouse.
    EXPECT_EQ(events[0].position, (engine::Vec2{270.0f, 720.0f}));
    EXPECT_EQ(events[1].fingerId, 2);
    EXPECT_EQ(events[1].position, (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(events[2].kind, Kind::Release);
    EXPECT_EQ(events[3].fingerId, 1) << "the released id is free again";
    EXPECT_EQ(events[3].position, (engine::Vec2{540.0f, 960.0f}));
}

// The window losing focus and a phone sending the app to the background both end every touch and
// tell the game it is out of sight.
TEST_F(SdlTouchInputTest, LosingFocusCancelsEveryFingerAndTheMouse) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    for (const SDL_Event& away : {focus, background}) {
        SCOPED_TRACE(away.type);
        std::vector<bool> focused;
        // The lambda holds a reference to a local of this loop pass, so the listener must be
        // removed before the pass ends; this is the key that Remove finds it by.
        engine::Application::OnFocusChanged().Add(this, [&focused](bool on) { focused.push_back(on); });
        input.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
        input.Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
        // Takes the two presses out of the queue, so that what is polled later can only come from
        // the focus loss and after.
        Drain(input);

        input.Feed(away);
        input.Feed(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)); // already ended: no second end
        input.Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
        engine::Application::OnFocusChanged().Remove(this);

        const auto events = Drain(input);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, Kind::Cancel);
        EXPECT_EQ(events[0].fingerId, 0);
        EXPECT_EQ(events[1].kind, Kind::Cancel);
        EXPECT_EQ(events[1].fingerId, 1);
        EXPECT_EQ(focused, std::vector<bool>{false});
    }
    // The focus state is static and outlasts this fixture, so it is put back for the tests that
    // follow.
    engine::Application::SetFocused(true);
}

} // namespace
