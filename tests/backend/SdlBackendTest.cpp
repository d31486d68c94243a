// The window back end on SDL's dummy drivers: it starts, draws, and turns platform events
// into the input snapshot the game reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "TestFiles.h"
#include "platform/backend/Backend.h"
#include "platform/input/Controls.h"

namespace glint {
namespace {

using test::SizedOptions;

constexpr Vec2i kWindow{200, 100};

class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend_ = CreateSdlBackend(SizedOptions(kWindow), error);
    ASSERT_TRUE(backend_.host && backend_.render && backend_.audio) << error;
    HostInput drain;
    backend_.host->Poll(drain);  // whatever the window said on opening
  }

  /// Pushes events and polls once; one-shot flags are reset first, as the frame loop does.
  void PollWith(const std::vector<SDL_Event>& events) {
    input_.ClearEdges();
    for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    backend_.host->Poll(input_);
  }

  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
  }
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
  EXPECT_EQ(frame.rgb[1], 255);
  EXPECT_EQ(frame.rgb[0], 0);
  backend_.render->Present();
  EXPECT_GT(backend_.host->FrameDelta(), 0.0);
}

// A whole frame, shown: plain, gradient and textured blended triangles, an upright picture and
// a clip, then Present. Without a GPU the frame is drawn by the device and handed over once.
TEST_F(SdlBackend, WindowDrawingDoesNotAllocateOnceWarm) {
  const Color red{1, 0, 0, 1}, clearBlue{0, 0, 1, 0.5f};
  const Vertex quad[] = {
      {{0, 0}, red, {0, 0}}, {{50, 0}, red, {1, 0}}, {{50, 50}, red, {1, 1}}, {{0, 50}, red, {0, 1}}};
  const Vertex fan[] = {
      {{60, 10}, red, {0, 0}}, {{120, 20}, clearBlue, {1, 0}}, {{90, 80}, Color{0, 1, 0, 0.7f}, {0, 1}}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  ImageRgba picture{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 200)};
  const TextureId texture = backend_.render->CreateTexture(picture);
  ASSERT_NE(texture, kNoTexture);
  ImageRgb frame;
  // The first frames size the buffers (and the texture the window is shown through).
  for (int pass = 0; pass < 3; ++pass) {
    alloc::Scope counter;
    backend_.render->BeginFrame(Color{0, 0, 0, 1});
    for (int i = 0; i < 100; ++i) backend_.render->DrawGeometry(kNoTexture, quad, indices);
    backend_.render->SetClipRect(55, 0, 100, 90);
    for (int i = 0; i < 20; ++i) {
      backend_.render->DrawGeometry(kNoTexture, fan, {});
      backend_.render->DrawGeometry(texture, fan, {});
      backend_.render->DrawUprightRect(texture, {130, 10, 190, 70, 0, 0, 1, 1, clearBlue});
    }
    backend_.render->SetClipRect(0, 0, 0, 0);
    ASSERT_TRUE(backend_.render->ReadPixels(frame));
    backend_.render->Present();
    if (pass == 2) {
      EXPECT_EQ(counter.Count(), 0u) << "a warm frame of drawing allocated";
    }
  }
  EXPECT_EQ(frame.rgb[0], 255);
  EXPECT_EQ(frame.rgb[2], 0);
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
  PollWith({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEBUTTONUP, 10, 10)});
  EXPECT_TRUE(input_.pointerHeld);
  PollWith({});
  EXPECT_FALSE(input_.pointerHeld);
}

TEST_F(SdlBackend, TouchMouseEmulationAndOtherButtonsAreIgnored) {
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
  EXPECT_EQ(input_.pointerPosition, (Vec2{100, 25}));
  PollWith({Finger(SDL_FINGERMOTION, 0.1f, 0.5f)});
  EXPECT_EQ(input_.pointerPosition, (Vec2{20, 50}));
  PollWith({Finger(SDL_FINGERUP, 0.1f, 0.5f)});
  EXPECT_FALSE(input_.pointerHeld);
}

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
  backend_.host->FrameDelta();
  // The event that ends the wait stays queued for the next poll.
  SDL_Event restored = Window(SDL_WINDOWEVENT_RESTORED);
  ASSERT_EQ(SDL_PushEvent(&restored), 1) << SDL_GetError();
  backend_.host->WaitForEvents(0.5);
  EXPECT_DOUBLE_EQ(backend_.host->FrameDelta(), 1.0 / 60.0);
  PollWith({});
  EXPECT_FALSE(input_.minimised);
  PollWith({Window(SDL_WINDOWEVENT_HIDDEN)});
  EXPECT_TRUE(input_.minimised);
  PollWith({Window(SDL_WINDOWEVENT_SHOWN)});
  EXPECT_FALSE(input_.minimised);
}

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
  backend_.host->WaitForNextFrame();
  const Uint64 start = SDL_GetPerformanceCounter();
  for (int i = 0; i < 6; ++i) {
    backend_.render->Present();
    backend_.host->WaitForNextFrame();
  }
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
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
  const ClipId ogg = audio.LoadClip(GLINT_TEST_DATA "/tone-half-second.ogg", length, error);
  ASSERT_NE(ogg, kNoClip) << error;
  EXPECT_NEAR(length, 0.5f, 1e-2f);

  const int first = audio.CreateChannel();
  const int second = audio.CreateChannel();
  EXPECT_NE(first, second);
  audio.Play(first, clip, true, 0.5f);
  audio.Play(second, ogg, true, 1.0f);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.Pause(first);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.SetAllPaused(true);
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

TEST_F(SdlBackend, KeysOfTheMenusAndFullscreenArePresses) {
  struct Case {
    const char* name;
    SDL_Event event;
    NavPresses nav;
    bool fullscreen;
  };
  const Case cases[] = {
      {"up", Key(SDL_KEYDOWN, SDLK_UP), {.up = true}, false},
      {"down", Key(SDL_KEYDOWN, SDLK_DOWN), {.down = true}, false},
      {"left", Key(SDL_KEYDOWN, SDLK_LEFT), {.left = true}, false},
      {"right held down (repeat)", Key(SDL_KEYDOWN, SDLK_RIGHT, 1), {.right = true}, false},
      {"return", Key(SDL_KEYDOWN, SDLK_RETURN), {.submit = true}, false},
      {"keypad enter", Key(SDL_KEYDOWN, SDLK_KP_ENTER), {.submit = true}, false},
      {"return held down (repeat)", Key(SDL_KEYDOWN, SDLK_RETURN, 1), {}, false},
      {"space", Key(SDL_KEYDOWN, SDLK_SPACE), {.submit = true}, false},
      {"alt+return", Key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT), {}, true},
      {"f11", Key(SDL_KEYDOWN, SDLK_F11), {}, true},
      {"up released", Key(SDL_KEYUP, SDLK_UP), {}, false},
  };
  for (const Case& c : cases) {
    PollWith({c.event});
    EXPECT_EQ(input_.nav.up, c.nav.up) << c.name;
    EXPECT_EQ(input_.nav.down, c.nav.down) << c.name;
    EXPECT_EQ(input_.nav.left, c.nav.left) << c.name;
    EXPECT_EQ(input_.nav.right, c.nav.right) << c.name;
    EXPECT_EQ(input_.nav.submit, c.nav.submit) << c.name;
    EXPECT_EQ(input_.fullscreenToggled, c.fullscreen) << c.name;
    PollWith({Key(SDL_KEYUP, SDLK_SPACE)});
  }
}

// The names the input script accepts are SDL's own, so a script can name any key SDL can send.
TEST(KeyNames, AreTheNamesSdlGivesItsKeys) {
  int named = 0;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const SDL_Keycode key = SDL_SCANCODE_TO_KEYCODE(scancode);
    const std::string sdlName = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    if (sdlName.empty()) continue;
    ++named;
    EXPECT_EQ(CanonicalKeyName(sdlName), SDL_GetKeyName(SDL_GetKeyFromName(sdlName.c_str())))
        << "scancode " << scancode << " " << sdlName << " key " << key;
  }
  EXPECT_GT(named, 200);
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const char* sdlName = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    ASSERT_NE(sdlName, nullptr) << b;
    EXPECT_EQ(PadButtonName(static_cast<PadButton>(b)), sdlName) << b;
    EXPECT_EQ(PadButtonFromName(sdlName), static_cast<PadButton>(b)) << sdlName;
  }
  EXPECT_EQ(kPadButtonCount, SDL_CONTROLLER_BUTTON_MAX);
}

/// A controller plugged into SDL's virtual joystick driver: the window back end sees it the
/// way it sees a real one, through SDL's game controller events.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
  }
  ~VirtualPad() { Unplug(); }
  bool ok() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void Unplug() {
    if (!joystick_) return;
    // Device indices move up as other devices go, so find this one's by its instance id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

class SdlGamepad : public SdlBackend {
 protected:
  void SetUp() override {
    // The dummy video driver's window never has the keyboard focus; SDL would otherwise
    // hold back controller input meant for another window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlBackend::SetUp();
  }
  void TearDown() override { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }
  /// Polls until SDL has delivered what the virtual pad did.
  void Settle() { PollWith({}); }
};

TEST_F(SdlGamepad, SouthButtonHoldsAndReleasesTheClimb) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  Settle();  // the controller is seen and opened
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Settle();
  EXPECT_TRUE(input_.pointerHeld);
  EXPECT_TRUE(input_.nav.submit);
  Settle();
  EXPECT_TRUE(input_.pointerHeld) << "held while the button stays down";
  EXPECT_FALSE(input_.nav.submit);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  Settle();
  EXPECT_FALSE(input_.pointerHeld);
}

TEST_F(SdlGamepad, StartPausesBIsBackAndTheDpadAndStickNavigate) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  Settle();
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  Settle();
  EXPECT_TRUE(input_.pauseTogglePressed);
  EXPECT_FALSE(input_.backPressed);
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  Settle();
  EXPECT_TRUE(input_.backPressed);
  EXPECT_FALSE(input_.pauseTogglePressed);
  EXPECT_FALSE(input_.pointerHeld);
  pad.Button(SDL_CONTROLLER_BUTTON_B, false);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Settle();
  EXPECT_TRUE(input_.nav.left);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // pushed down
  Settle();
  EXPECT_TRUE(input_.nav.down);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 31000);
  Settle();
  EXPECT_FALSE(input_.nav.down) << "one press per push";
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Settle();
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  Settle();
  EXPECT_TRUE(input_.nav.down) << "pushed again after coming back";
}

TEST_F(SdlGamepad, UnpluggingReportsTheRemovalAndLetsGoOfItsHold) {
  VirtualPad first, second;
  ASSERT_TRUE(first.ok() && second.ok()) << SDL_GetError();
  Settle();
  second.Button(SDL_CONTROLLER_BUTTON_A, true);  // any controller plays
  Settle();
  ASSERT_TRUE(input_.pointerHeld);
  first.Unplug();
  Settle();
  EXPECT_TRUE(input_.controllerRemoved);
  EXPECT_TRUE(input_.pointerHeld) << "the other controller still holds";
  Settle();
  EXPECT_FALSE(input_.controllerRemoved) << "reported once";
  second.Unplug();
  Settle();
  EXPECT_TRUE(input_.controllerRemoved);
  EXPECT_FALSE(input_.pointerHeld);
}

}  // namespace
}  // namespace glint
