// The null audio device keeps channel state honestly on the clock it is given.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/backend/Backend.h"

namespace glint {
namespace {

using test::SizedOptions;

// Drives the headless back end's audio device with a silent half-second clip, moving its clock by
// hand through Advance, so no real time has to pass. The fixture writes the clip, loads it and
// opens one channel, which the tests then play, pause, stop or loop. Most checks step to just
// before and just after the half-second mark. Pausing one channel and holding the whole device are
// kept apart: the first changes what IsPlaying reports, the second does not.
constexpr double kClipSeconds = 0.5;
constexpr int kRate = 8000;

class NullAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend_ = CreateHeadlessBackend(SizedOptions({16, 16}), error);
    ASSERT_TRUE(backend_.audio) << error;
    // A plain pointer for short calls; backend_ keeps ownership, so it must outlive each use of
    // audio_.
    audio_ = backend_.audio.get();
    test::WriteSilentWav(folder_.File("half.wav"), kClipSeconds, kRate);
    float length = 0;
    clip_ = audio_->LoadClip(folder_.File("half.wav"), length, error);
    ASSERT_NE(clip_, kNoClip) << error;
    EXPECT_NEAR(length, kClipSeconds, 1e-4);
    channel_ = audio_->CreateChannel();
  }

  // Declared before backend_, so it is destroyed after it, and the back end is gone before the
  // folder that held its clip.
  test::ScratchFolder folder_;
  Backend backend_;
  AudioDevice* audio_ = nullptr;
  ClipId clip_ = kNoClip;
  int channel_ = -1;
};

TEST_F(NullAudio, OneShotPlaysForItsLengthThenStops) {
  EXPECT_FALSE(audio_->IsPlaying(channel_));
  audio_->Play(channel_, clip_, false, 1.0f);
  EXPECT_TRUE(audio_->IsPlaying(channel_));
  audio_->Advance(0.3);
  EXPECT_TRUE(audio_->IsPlaying(channel_));
  // The clock stands at 0.3 + 0.19 = 0.49 s, just short of the clip's 0.5 s; the next step takes
  // it to 0.51 s and past the end.
  audio_->Advance(0.19);
  EXPECT_TRUE(audio_->IsPlaying(channel_));
  audio_->Advance(0.02);
  EXPECT_FALSE(audio_->IsPlaying(channel_));
}

TEST_F(NullAudio, LoopKeepsPlaying) {
  audio_->Play(channel_, clip_, true, 1.0f);
  // 600 steps of 1/60 s make 10 s, twenty times the length of the clip.
  for (int i = 0; i < 600; ++i) audio_->Advance(1.0 / 60.0);
  EXPECT_TRUE(audio_->IsPlaying(channel_));
  audio_->Stop(channel_);
  EXPECT_FALSE(audio_->IsPlaying(channel_));
}

TEST_F(NullAudio, PausedChannelHoldsItsPlaceUntilResumed) {
  audio_->Play(channel_, clip_, false, 1.0f);
  audio_->Advance(0.4);
  audio_->Pause(channel_);
  EXPECT_FALSE(audio_->IsPlaying(channel_));
  // These 5 s must not count. After resuming at 0.4 s, a step of 0.09 reaches 0.49 s and one of
  // 0.02 reaches 0.51 s, where the clip ends.
  audio_->Advance(5.0);
  audio_->Resume(channel_);
  EXPECT_TRUE(audio_->IsPlaying(channel_));
  audio_->Advance(0.09);
  EXPECT_TRUE(audio_->IsPlaying(channel_));
  audio_->Advance(0.02);
  EXPECT_FALSE(audio_->IsPlaying(channel_));
}

TEST_F(NullAudio, PlayAgainRestartsFromTheBeginning) {
  audio_->Play(channel_, clip_, false, 1.0f);
  audio_->Advance(0.4);
  audio_->Play(channel_, clip_, false, 1.0f);
  // Without a restart the clip would be at 0.8 s and finished; started afresh it is only at 0.4 s.
  audio_->Advance(0.4);
  EXPECT_TRUE(audio_->IsPlaying(channel_));
}

TEST_F(NullAudio, AllPausedFreezesEveryChannelButKeepsTheirState) {
  const int other = audio_->CreateChannel();
  audio_->Play(channel_, clip_, false, 1.0f);
  audio_->Play(other, clip_, false, 1.0f);
  audio_->Pause(other);
  audio_->SetAllPaused(true);
  // None of the 3 s may reach the clip, which is why it still has its full half second when the
  // hold is lifted, and plays on at 0.49 s.
  audio_->Advance(3.0);
  // The game's own view of the channels is unchanged while the whole device is held.
  EXPECT_TRUE(audio_->IsPlaying(channel_));
  EXPECT_FALSE(audio_->IsPlaying(other));
  audio_->SetAllPaused(false);
  EXPECT_FALSE(audio_->IsPlaying(other));  // it was paused by the game, not by the focus loss
  audio_->Advance(0.49);
  EXPECT_TRUE(audio_->IsPlaying(channel_));
  audio_->Advance(0.02);
  EXPECT_FALSE(audio_->IsPlaying(channel_));
}

TEST_F(NullAudio, UnknownChannelsAndClipsAreIgnored) {
  audio_->Play(channel_ + 5, clip_, false, 1.0f);
  audio_->Play(-1, clip_, false, 1.0f);
  EXPECT_FALSE(audio_->IsPlaying(channel_ + 5));
  // A loop is started first, so the channel is busy when it is given an unknown clip. That request
  // must leave it silent rather than let the old loop run on.
  audio_->Play(channel_, clip_, true, 1.0f);
  audio_->Play(channel_, clip_ + 40, false, 1.0f);
  EXPECT_FALSE(audio_->IsPlaying(channel_));
  audio_->Play(channel_, kNoClip, false, 1.0f);
  EXPECT_FALSE(audio_->IsPlaying(channel_));
}

TEST_F(NullAudio, UnreadableClipGivesAnError) {
  float length = -1;
  std::string error;
  EXPECT_EQ(audio_->LoadClip(folder_.File("missing.wav"), length, error), kNoClip);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace glint
