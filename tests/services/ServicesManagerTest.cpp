// The services manager: the launch counter, the start-up requests, and the single listener
// that hears once how each rewarded video ended.
#include <gtest/gtest.h>

#include <vector>

#include "ServicesLaunch.h"
#include "ServicesTestSupport.h"
#include "platform/core/Application.h"

namespace glint::test {
namespace {

class ServicesManagerTest : public ::testing::Test {
 protected:
  /// A launch without consent check, its video loaded and ready to show.
  std::unique_ptr<ServicesLaunch> ReadyLaunch() {
    auto launch = std::make_unique<ServicesLaunch>(folder.path(), nullptr, HouseAdSettings{}, false);
    launch->services->LoadAds();
    EXPECT_TRUE(launch->RunUntilVideoReady());
    return launch;
  }
  ScratchFolder folder;
};

TEST_F(ServicesManagerTest, LaunchCounterCountsToThreeAndStays) {
  std::vector<int> seen;
  for (int start = 0; start < 4; ++start) {
    ServicesLaunch launch(folder.path(), nullptr, {}, false);
    // Read back from the file, as the next launch would.
    SettingsStore::Instance().Open(folder.path());
    seen.push_back(SettingsStore::Instance().GetInt(ServicesManager::kOpensCounter, 0));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
}

TEST_F(ServicesManagerTest, StartAsksForSixtyFramesAndPublishesItself) {
  Application::SetTargetFrameRate(30);
  ServicesLaunch launch(folder.path(), nullptr, {}, false);
  EXPECT_EQ(Application::targetFrameRate(), ServicesManager::kTargetFrameRate);
  EXPECT_EQ(ServicesManager::Instance(), launch.services);
  EXPECT_EQ(launch.ads.appId(), config::kAdAppId) << "the client is initialised at start";
  EXPECT_EQ(launch.ads.loadRequests(), 0) << "nothing loads before consent is settled";
}

TEST_F(ServicesManagerTest, NoVideoBeforeTheFirstRequest) {
  ServicesLaunch launch(folder.path(), nullptr, {}, false);
  launch.Frames(120);
  EXPECT_FALSE(launch.services->HasVideoAd());
  int calls = 0;
  launch.services->SetVideoAdEventListener([&](bool) { ++calls; });
  EXPECT_FALSE(launch.services->ShowVideoAds());
  launch.Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(launch.services->videoAdClosedEvent) << "the listener stays registered";
}

TEST_F(ServicesManagerTest, AVideoRunToItsEndPaysOnce) {
  auto launch = ReadyLaunch();
  std::vector<bool> heard;
  launch->services->SetVideoAdEventListener([&](bool rewarded) { heard.push_back(rewarded); });
  ASSERT_TRUE(launch->services->ShowVideoAds());
  EXPECT_TRUE(launch->ads.showing());
  launch->Frames(static_cast<int>(launch->ads.videoSeconds() / ServicesLaunch::kFrame) + 30);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(ServicesManagerTest, AVideoClosedEarlyIsHeardOnceWithoutReward) {
  auto launch = ReadyLaunch();
  std::vector<bool> heard;
  launch->services->SetVideoAdEventListener([&](bool rewarded) { heard.push_back(rewarded); });
  ASSERT_TRUE(launch->services->ShowVideoAds());
  launch->Frames(30);
  launch->ads.CloseEarly();
  launch->Frames(2);
  // A reward reported after the close is not heard.
  launch->ads.OnAdRewarded.Invoke(AdReward{});
  launch->Frames(30);
  EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(ServicesManagerTest, ASecondListenerReplacesTheFirst) {
  auto launch = ReadyLaunch();
  int first = 0, second = 0;
  launch->services->SetVideoAdEventListener([&](bool) { ++first; });
  launch->services->SetVideoAdEventListener([&](bool) { ++second; });
  ASSERT_TRUE(launch->services->ShowVideoAds());
  launch->ads.CloseEarly();
  launch->Frames(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ServicesManagerTest, TheListenerHearsAtTheNextFrameNotInsideTheCallback) {
  auto launch = ReadyLaunch();
  int calls = 0;
  launch->services->SetVideoAdEventListener([&](bool) { ++calls; });
  ASSERT_TRUE(launch->services->ShowVideoAds());
  launch->ads.CloseEarly();
  EXPECT_TRUE(launch->services->hasVideoClosed());
  EXPECT_EQ(calls, 0) << "the advert's callback only sets a flag";
  launch->Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(ServicesManagerTest, ClosingAVideoRequestsExactlyOneNewLoad) {
  auto launch = ReadyLaunch();
  const int before = launch->ads.loadRequests();
  ASSERT_TRUE(launch->services->ShowVideoAds());
  launch->Frames(10);
  EXPECT_EQ(launch->ads.loadRequests(), before) << "showing loads nothing";
  launch->ads.CloseEarly();
  launch->Frames(10);
  EXPECT_EQ(launch->ads.loadRequests(), before + 1);
  EXPECT_TRUE(launch->RunUntilVideoReady()) << "the next video becomes ready";
}

TEST_F(ServicesManagerTest, NoFillNeverBecomesReady) {
  ServicesLaunch launch(folder.path(), nullptr, HouseAdSettings{.fill = false}, false);
  bool loaded = true;
  AdManager::Instance().OnVideoAdLoaded = [&](bool ok) { loaded = ok; };
  launch.services->LoadAds();
  EXPECT_FALSE(launch.RunUntilVideoReady(300));
  EXPECT_FALSE(loaded) << "the failed load is reported";
  EXPECT_EQ(launch.ads.loadRequests(), 1) << "a failed load is not retried";
}

TEST_F(ServicesManagerTest, DisablingClearsTheListenerAndStopsHearingTheAdvert) {
  auto launch = ReadyLaunch();
  int calls = 0;
  launch->services->SetVideoAdEventListener([&](bool) { ++calls; });
  launch->services->SetEnabled(false);
  EXPECT_FALSE(launch->services->videoAdClosedEvent);
  launch->services->SetEnabled(true);
  ASSERT_TRUE(launch->services->ShowVideoAds());
  launch->ads.CloseEarly();
  EXPECT_TRUE(launch->services->hasVideoClosed()) << "enabled again, it hears the advert once more";
  launch->Frames(3);
  EXPECT_EQ(calls, 0) << "the cleared listener is not called";
}

}  // namespace
}  // namespace glint::test
