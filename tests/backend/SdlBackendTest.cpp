// The window back end on SDL's dummy drivers: it starts, draws, and turns platform events
// into the input snapshot the game reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "DrawingAllocations.h"
#include "TestFiles.h"
#include "platform/backend/Backend.h"

namespace glint {
namespace {

using test::SizedOptions;

// Runs the SDL window back end and feeds it made-up platform events through SDL's own queue.
// PollWith pushes events, polls the host once and leaves the result in input_, which lives across
// polls so that held and minimised states can be followed over several frames. Other tests go to
// the render device for drawing and pacing, and to the audio device for mixer channels. The window
// is twice as wide as it is high, so swapped axes show up in the touch positions.
constexpr Vec2i kWindow{200, 100};

class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend_ = CreateSdlBackend(SizedOptions(kWindow), error);
    ASSERT_TRUE(backend_.host && backend_.render && backend_.audio) << error;
    // Opening a window can queue events of its own, such as a focus change; they go into a
    // throwaway snapshot so that the tests begin with an empty queue.
    HostInput drain;
    backend_.host->Poll(drain);  // whatever the window said on opening
  }

  /// Pushes events and polls once; one-shot flags are reset first, as the frame loop does.
  void PollWith(const std::vector<SDL_Event>& events) {
    // Only the one-shot flags are reset. pointerHeld, pointerPosition and minimised are left
    // alone, because the tests check that the host carries them from one poll to the next.
    input_.backPressed = input_.quitRequested = input_.focusLost = input_.focusGained = false;
    // The loop copies each event because SDL_PushEvent takes a pointer to a non-const one. It
    // returns 1 when the event was queued, 0 when a filter dropped it and a negative value on
    // failure.
    for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    backend_.host->Poll(input_);
  }

  // Zeroing the event first leaves its mouse id at 0, which is not the id SDL gives to mouse
  // events made from touches.
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  // A non-zero repeat marks a key-down that comes from the key being held rather than from a new
  // press.
  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels. The id is
  // the same for each event, so down, motion and up belong to one finger.
  static SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }

  Backend backend_;
  HostInput input_;
};

TEST_F(SdlBackend, DrawsIntoAWindowOfTheRequestedSize) {
  EXPECT_EQ(backend_.render->OutputSize(), kWindow);
  backend_.render->BeginFrame(Color{0, 1, 0, 1});
  ImageRgb frame;
  ASSERT_TRUE(backend_.render->ReadPixels(frame));
  EXPECT_EQ(frame.width, kWindow.x);
  // The first pixel's bytes are red, green and blue, so index 1 is the green that the frame was
  // cleared to.
  EXPECT_EQ(frame.rgb[1], 255);
  EXPECT_EQ(frame.rgb[0], 0);
  backend_.render->Present();
  EXPECT_GT(backend_.host->FrameDelta(), 0.0);
}

TEST_F(SdlBackend, WindowDrawingDoesNotAllocateOnceWarm) {
  const Color red{1, 0, 0, 1};
  const Vertex quad[] = {
      {{0, 0}, red, {}}, {{50, 0}, red, {}}, {{50, 50}, red, {}}, {{0, 50}, red, {}}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  // The first pass may allocate while buffers grow to fit 100 draws; only the second is checked.
  // The counter is made anew in each pass, so the first pass's allocations do not count against
  // the second.
  for (int pass = 0; pass < 2; ++pass) {
    alloc::Scope counter;
    backend_.render->BeginFrame(Color{0, 0, 0, 1});
    for (int i = 0; i < 100; ++i) backend_.render->DrawGeometry(kNoTexture, quad, indices);
    if (pass == 1) {
      test::ExpectNoDrawingAllocations(counter.Count());
    }
  }
  // Read-back comes after the loop, so its own allocations stay out of the count. The red corner
  // proves that the draws did reach the target.
  ImageRgb frame;
  ASSERT_TRUE(backend_.render->ReadPixels(frame));
  EXPECT_EQ(frame.rgb[0], 255);
}

TEST_F(SdlBackend, MouseButtonHoldsThePointerWhereItWent) {
  PollWith({Mouse(SDL_MOUSEBUTTONDOWN, 30, 40)});
  EXPECT_TRUE(input_.pointerHeld);
  EXPECT_EQ(input_.pointerPosition, (Vec2{30, 40}));
  PollWith({});
  EXPECT_TRUE(input_.pointerHeld);
  PollWith({Mouse(SDL_MOUSEBUTTONUP, 35, 45)});
  EXPECT_FALSE(input_.pointerHeld);
  EXPECT_EQ(input_.pointerPosition, (Vec2{35, 45}));
}

TEST_F(SdlBackend, QuickClickInsideOneFrameIsStillSeenForAFrame) {
  // Both events arrive in one poll. If the release took effect at once, the game would never see
  // the click, so it is put off to the next poll, which needs no event of its own.
  PollWith({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEBUTTONUP, 10, 10)});
  EXPECT_TRUE(input_.pointerHeld);
  PollWith({});
  EXPECT_FALSE(input_.pointerHeld);
}

TEST_F(SdlBackend, TouchMouseEmulationAndOtherButtonsAreIgnored) {
  // SDL can send a mouse event as well for each touch, marked with this id. Counting it would
  // handle the same touch twice.
  SDL_Event fromTouch = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  right.button.button = SDL_BUTTON_RIGHT;
  PollWith({fromTouch, right});
  EXPECT_FALSE(input_.pointerHeld);
}

TEST_F(SdlBackend, TouchHoldsAtTheFingerInOutputPixels) {
  PollWith({Finger(SDL_FINGERDOWN, 0.5f, 0.25f)});
  EXPECT_TRUE(input_.pointerHeld);
  // In the window of 200 by 100 the fractions give 0.5 * 200 = 100 and 0.25 * 100 = 25; the later
  // move gives 0.1 * 200 = 20 and 0.5 * 100 = 50.
  EXPECT_EQ(input_.pointerPosition, (Vec2{100, 25}));
  PollWith({Finger(SDL_FINGERMOTION, 0.1f, 0.5f)});
  EXPECT_EQ(input_.pointerPosition, (Vec2{20, 50}));
  PollWith({Finger(SDL_FINGERUP, 0.1f, 0.5f)});
  EXPECT_FALSE(input_.pointerHeld);
}

// Space and the mouse button are separate reasons to hold: the pointer is released only when
// neither is down.
TEST_F(SdlBackend, SpaceHoldsLikeThePointerAndMouseReleaseKeepsItHeld) {
  PollWith({Key(SDL_KEYDOWN, SDLK_SPACE)});
  EXPECT_TRUE(input_.pointerHeld);
  PollWith({Mouse(SDL_MOUSEBUTTONDOWN, 1, 1)});
  PollWith({Mouse(SDL_MOUSEBUTTONUP, 1, 1)});
  EXPECT_TRUE(input_.pointerHeld);  // Space is still down
  PollWith({Key(SDL_KEYUP, SDLK_SPACE)});
  EXPECT_FALSE(input_.pointerHeld);
}

TEST_F(SdlBackend, BackKeysAndQuitAreReported) {
  // Each row goes through its own poll. PollWith resets both flags first, so a true left by an
  // earlier row cannot pass for the result of this one.
  struct Case {
    const char* name;
    SDL_Event event;
    bool back;
    bool quit;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const Case cases[] = {
      {"escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), true, false},
      {"android back", Key(SDL_KEYDOWN, SDLK_AC_BACK), true, false},
      {"escape held down (repeat)", Key(SDL_KEYDOWN, SDLK_ESCAPE, 1), false, false},
      {"escape released", Key(SDL_KEYUP, SDLK_ESCAPE), false, false},
      {"quit", quit, false, true},
  };
  for (const Case& c : cases) {
    PollWith({c.event});
    EXPECT_EQ(input_.backPressed, c.back) << c.name;
    EXPECT_EQ(input_.quitRequested, c.quit) << c.name;
  }
}

TEST_F(SdlBackend, LosingFocusReleasesEverythingHeld) {
  // Two sources are held at once, so losing focus has to clear both; clearing the mouse alone
  // would leave the pointer held by Space.
  PollWith({Key(SDL_KEYDOWN, SDLK_SPACE), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5)});
  ASSERT_TRUE(input_.pointerHeld);
  PollWith({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(input_.focusLost);
  EXPECT_FALSE(input_.pointerHeld);
  // The key and button come up while the window is away; nothing is held when it returns.
  PollWith({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_TRUE(input_.focusGained);
  EXPECT_FALSE(input_.focusLost);
  EXPECT_FALSE(input_.pointerHeld);
  PollWith({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5)});
  EXPECT_TRUE(input_.pointerHeld);
}

TEST_F(SdlBackend, MinimisedUntilShownAgainAndTheWaitIsNotGameTime) {
  PollWith({Window(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_TRUE(input_.minimised);
  PollWith({});
  EXPECT_TRUE(input_.minimised) << "the state carries over between polls";
  // The value is not needed: the call closes the interval measured so far, so the next one would
  // cover the wait.
  backend_.host->FrameDelta();
  // The event that ends the wait stays queued for the next poll.
  SDL_Event restored = Window(SDL_WINDOWEVENT_RESTORED);
  ASSERT_EQ(SDL_PushEvent(&restored), 1) << SDL_GetError();
  backend_.host->WaitForEvents(0.5);
  // After a wait the delta is one nominal frame, not the time that passed, so the game does not
  // jump ahead when the window returns.
  EXPECT_DOUBLE_EQ(backend_.host->FrameDelta(), 1.0 / 60.0);
  // Nothing is pushed here, so the state can change only if the restore event was still queued
  // after the wait.
  PollWith({});
  EXPECT_FALSE(input_.minimised);
  PollWith({Window(SDL_WINDOWEVENT_HIDDEN)});
  EXPECT_TRUE(input_.minimised);
  PollWith({Window(SDL_WINDOWEVENT_SHOWN)});
  EXPECT_FALSE(input_.minimised);
}

// Runs without the fixture, as it needs no window. The headless host gives no user folders, which
// keeps a run apart from a person's saved data, but it still knows where the program is.
TEST(HeadlessHost, HasNoPersonsFolders) {
  std::string error;
  Backend backend = CreateHeadlessBackend(SizedOptions(kWindow), error);
  ASSERT_TRUE(backend.host) << error;
  EXPECT_EQ(backend.host->UserDataFolder(), "");
  EXPECT_EQ(backend.host->UserCacheFolder(), "");
  EXPECT_FALSE(backend.host->ProgramFolder().empty());
}

TEST_F(SdlBackend, FramesArePacedEvenWithoutADisplayRefresh) {
  // The dummy driver has no display to wait for: presenting and the limiter together must
  // still hold the loop to about 60 frames a second.
  backend_.render->Present();
  // One untimed frame comes first, so the clock starts right after a frame boundary and start-up
  // cost stays out of the measurement.
  backend_.host->WaitForNextFrame();
  const Uint64 start = SDL_GetPerformanceCounter();
  for (int i = 0; i < 6; ++i) {
    backend_.render->Present();
    backend_.host->WaitForNextFrame();
  }
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  // Six frames at 60 per second take 0.1 s. The bound of 5/60, about 0.083 s, leaves one frame of
  // slack and still catches a loop that runs free. There is no upper bound, so a slow machine does
  // not fail.
  EXPECT_GT(seconds, 5.0 / 60.0);
}

TEST_F(SdlBackend, MixerChannelsPlayPauseAndStop) {
  test::ScratchFolder folder;
  test::WriteSilentWav(folder.File("clip.wav"), 0.5, 22050);
  AudioDevice& audio = *backend_.audio;
  float length = 0;
  std::string error;
  const ClipId clip = audio.LoadClip(folder.File("clip.wav"), length, error);
  ASSERT_NE(clip, kNoClip) << error;
  EXPECT_NEAR(length, 0.5f, 1e-3f);
  // The macro must be a string literal, since it is joined to the file name at compile time. Ogg
  // is loaded next to WAV to cover a compressed format, with a length tolerance ten times wider.
  const ClipId ogg = audio.LoadClip(GLINT_TEST_DATA "/tone-half-second.ogg", length, error);
  ASSERT_NE(ogg, kNoClip) << error;
  EXPECT_NEAR(length, 0.5f, 1e-2f);

  const int first = audio.CreateChannel();
  const int second = audio.CreateChannel();
  EXPECT_NE(first, second);
  // Both clips loop, because the mixer runs in real time and a half-second clip could end before
  // the checks do.
  audio.Play(first, clip, true, 0.5f);
  audio.Play(second, ogg, true, 1.0f);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.Pause(first);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.SetAllPaused(true);
  // Holding the whole device does not change what a channel reports, so the game does not take a
  // loss of focus for the end of a sound.
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.SetAllPaused(false);
  EXPECT_FALSE(audio.IsPlaying(first));  // the game's own pause outlasts the focus pause
  audio.Resume(first);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.Stop(first);
  audio.Stop(second);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_FALSE(audio.IsPlaying(second));
}

}  // namespace
}  // namespace glint
