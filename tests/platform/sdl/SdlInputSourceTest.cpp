/*
 * Pushes raw SDL events into the queue and checks the input events the source makes of them for a
 * 64 by 48 window. Six go in and four come out in the order they were pushed: a click, a touch, a
 * piece of text and Enter. The right button and the mouse copy of a touch are dropped.
 */
#include "platform/sdl/SdlInputSource.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/sdl/RenderTarget.h"

using platform::EN_INPUT_EVENT;
using platform::RenderTarget;
using platform::SdlInputSource;
using platform::ST_InputEvent;

TEST(SdlInputSource, WindowEventsBecomeInputInPixelsFromTheLowerLeft) {
    // Without a display the window opens on the dummy driver and draws in software.
    auto window = RenderTarget::CreateWindowTarget("test", 64, 48);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->PixelWidth(), 64);
    EXPECT_EQ(window->PixelHeight(), 48);
    SdlInputSource source(*window);
    std::vector<ST_InputEvent> drained;
    source.Poll(drained);  // whatever the window's creation queued

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 5;
    // SDL copies the event into its queue, so the same struct can be changed and pushed again.
    SDL_PushEvent(&e);
    e.button.button = SDL_BUTTON_RIGHT;  // only the primary button clicks
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;  // a finger seen again as a mouse is not taken twice
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "ư");
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);

    std::vector<ST_InputEvent> events;
    source.Poll(events);
    // An assertion rather than an expectation, since the lines below index four entries.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, EN_INPUT_EVENT::MouseDown);
    EXPECT_FLOAT_EQ(events[0].position.x, 10);
    // SDL counts rows from the top and the source from the bottom: 48 - 5 = 43.
    EXPECT_FLOAT_EQ(events[0].position.y, 43);
    EXPECT_EQ(events[1].kind, EN_INPUT_EVENT::FingerDown);
    // Finger positions are fractions of the window: 0.5 * 64 = 32 across, and 48 - 0.25 * 48 = 36
    // up.
    EXPECT_FLOAT_EQ(events[1].position.x, 32);
    EXPECT_FLOAT_EQ(events[1].position.y, 36);
    EXPECT_EQ(events[2].kind, EN_INPUT_EVENT::TextCommit);
    EXPECT_EQ(events[2].Text(), "ư");
    EXPECT_EQ(events[3].kind, EN_INPUT_EVENT::Enter);
}
