// The consent check against a real HTTPS server on the loopback address: each reply leads to
// its outcome and settings, the frame never waits on the network, and a settled question is
// not asked again.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "LoopbackPort.h"
#include "ServicesLaunch.h"
#include "ServicesTestSupport.h"
#include "platform/core/Application.h"
#include "platform/desktop/CurlHttpClient.h"

namespace glint::test {
namespace {

using Clock = std::chrono::steady_clock;

// Short enough to keep the never-answering case quick, long enough for a loaded machine.
// The case that never answers waits out this timeout; every other case gets a long one, so a
// slow, busy machine (a sanitizer build, parallel tests) never turns a reply into a timeout.
constexpr double kTestTimeoutSeconds = 3.0;
constexpr double kPatientTimeoutSeconds = 20.0;
// Far longer than any request may take; a check still running then has hung.
constexpr double kGiveUpSeconds = 40.0;
// A frame that waits on the network would take the whole timeout; one that does not takes
// a few milliseconds. The bound sits far from both.
constexpr double kFrameMustNotWaitSeconds = 1.0;

// What a launch looks like once its check is over. Error and Unreadable both leave the question
// unsettled and show no notice; they differ in that adverts load after an Error only.
enum class Expect { Notice, NotNeeded, Error, Unreadable };

struct Case {
  const char* name;
  const char* reply;  // the server's case, or "refused" / "untrusted"
  Expect expect;
};

// Test names and failure messages show the case by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// One HTTPS server on the loopback address for each suite, and a fresh data folder a test.
class ConsentServerTest : public ::testing::Test {
 protected:
  // The folder comes first because the server is given its path. A derived suite inherits this
  // function and so starts a server of its own.
  static void SetUpTestSuite() {
    serverFolder = new ScratchFolder();
    server = new HttpsTestServer(serverFolder->path());
  }
  // Takes things down in reverse, so the folder outlives the server that was given its path. The
  // pointers are cleared for the next suite to fill.
  static void TearDownTestSuite() {
    delete server;
    delete serverFolder;
    server = nullptr;
    serverFolder = nullptr;
  }
  // A fatal failure here skips the test body. Without it, cases that expect an Error could pass
  // merely because no server was there.
  void SetUp() override { ASSERT_TRUE(server->running()) << "the HTTPS test server did not start"; }

  std::unique_ptr<CurlHttpClient> Client(bool trustServer, double timeout = kPatientTimeoutSeconds) {
    CurlHttpSettings settings;
    settings.timeoutSeconds = timeout;
    if (trustServer) settings.extraCaFile = server->certificate();
    std::string error;
    auto client = CurlHttpClient::Create(settings, error);
    EXPECT_TRUE(client) << error;
    return client;
  }

  /// Runs frames until the check is over, noting the longest frame.
  double RunCheck(ServicesLaunch& launch) {
    // Covers the frames run while the check is in progress, including the one that ends it. The
    // frame that starts the check is not timed.
    double longest = 0;
    const auto start = Clock::now();
    launch.Frame();  // the first frame starts the check
    while (launch.consent->checking()) {
      const auto before = Clock::now();
      launch.Frame();
      longest = std::max(longest, std::chrono::duration<double>(Clock::now() - before).count());
      // Turns a hung check into a failure instead of a stuck test run. ADD_FAILURE is used because
      // the fatal assertions cannot return from a function with a result.
      if (std::chrono::duration<double>(Clock::now() - start).count() > kGiveUpSeconds) {
        ADD_FAILURE() << "the check never ended";
        break;
      }
    }
    // Gives whatever follows the result two more frames to happen before the caller looks at the
    // notice and the adverts.
    launch.Frames(2);
    return longest;
  }

  static inline ScratchFolder* serverFolder = nullptr;
  static inline HttpsTestServer* server = nullptr;
  // Launches within one test share this folder, which is how a later launch finds what an earlier
  // one stored.
  ScratchFolder data;
};

class ConsentCheckTest : public ConsentServerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ConsentCheckTest, EachReplyHasItsOutcome) {
  const Case& c = GetParam();
  const std::string reply = c.reply;
  auto client = Client(reply != "untrusted", reply == "hang" ? kTestTimeoutSeconds : kPatientTimeoutSeconds);
  ServicesLaunch launch(data.path(), client.get());
  if (reply == "refused") {
    launch.consent->RequestURL = "https://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/getconfig/pubvendors";
  } else {
    launch.consent->RequestURL = server->Url(reply == "untrusted" ? "true" : reply);
  }
  const double longest = RunCheck(launch);
  EXPECT_LT(longest, kFrameMustNotWaitSeconds) << "a frame waited on the network";

  const SettingsStore& settings = SettingsStore::Instance();
  const bool adsRequested = launch.ads.loadRequests() > 0;
  switch (c.expect) {
    case Expect::Notice:
      EXPECT_TRUE(launch.notice.showing);
      EXPECT_FALSE(adsRequested) << "adverts wait for the agreement";
      EXPECT_FALSE(settings.HasKey(GDPRCheck::prefs_needs_concent));
      break;
    case Expect::NotNeeded:
      EXPECT_FALSE(launch.notice.showing);
      EXPECT_TRUE(adsRequested);
      EXPECT_EQ(settings.GetInt(GDPRCheck::prefs_needs_concent, 1), 0);
      break;
    case Expect::Error:
      EXPECT_FALSE(launch.notice.showing);
      EXPECT_TRUE(adsRequested) << "a failed request loads adverts";
      EXPECT_FALSE(settings.HasKey(GDPRCheck::prefs_needs_concent)) << "the next launch asks again";
      break;
    case Expect::Unreadable:
      EXPECT_FALSE(launch.notice.showing);
      EXPECT_FALSE(adsRequested) << "a reply that says neither yes nor no loads nothing";
      EXPECT_FALSE(settings.HasKey(GDPRCheck::prefs_needs_concent));
      break;
  }
  EXPECT_FALSE(settings.HasKey(GDPRCheck::prefs_has_agreed));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ConsentCheckTest,
    ::testing::Values(Case{"InEea", "true", Expect::Notice}, Case{"NotInEea", "false", Expect::NotNeeded},
                      Case{"EmptyObjectCountsAsFalse", "empty", Expect::NotNeeded},
                      Case{"NotJson", "notjson", Expect::Unreadable},
                      Case{"MemberNotABoolean", "string", Expect::Unreadable},
                      Case{"Status500", "status500", Expect::Error},
                      Case{"AnyTwoHundredIsAnAnswer", "status201", Expect::NotNeeded},
                      // Both carry the body of a "no", which must not count without a 2xx.
                      Case{"RedirectIsNotAnAnswer", "redirect302", Expect::Error},
                      Case{"Status404IsNotAnAnswer", "status404", Expect::Error},
                      Case{"ConnectionRefused", "refused", Expect::Error},
                      Case{"NeverAnswersTimesOut", "hang", Expect::Error},
                      Case{"UntrustedCertificateRefused", "untrusted", Expect::Error}),
    [](const auto& info) { return std::string(info.param.name); });

// Two launches on one data folder: what the first settles, the second does not ask again.
struct Launches {
  const char* name;
  const char* firstReply;  // the server's case for the first launch
  bool agree;              // the player agrees on the first launch's notice
  const char* nextReply;   // the server's case for the second launch
  int nextRequests;        // requests the second launch makes
  bool nextNotice;         // the second launch shows the notice
  int nextAdLoads;         // adverts the second launch loads
};

void PrintTo(const Launches& c, std::ostream* os) { *os << c.name; }

class ConsentLaunchesTest : public ConsentServerTest, public ::testing::WithParamInterface<Launches> {};

TEST_P(ConsentLaunchesTest, TheSecondLaunchFollowsWhatTheFirstSettled) {
  const Launches& c = GetParam();
  auto client = Client(true);
  {
    ServicesLaunch first(data.path(), client.get());
    first.consent->RequestURL = server->Url(c.firstReply);
    RunCheck(first);
    ASSERT_EQ(first.notice.showing, std::string(c.firstReply) == "true");
    if (c.agree) {
      first.consent->AgreeClicked();
      EXPECT_FALSE(first.notice.showing);
      EXPECT_EQ(first.ads.loadRequests(), 1);
      first.consent->AgreeClicked();
      EXPECT_EQ(first.ads.loadRequests(), 1) << "a second press loads nothing more";
      EXPECT_TRUE(first.RunUntilVideoReady());
    }
  }
  CountingHttpClient counting(client.get());
  ServicesLaunch next(data.path(), &counting);
  next.consent->RequestURL = server->Url(c.nextReply);
  RunCheck(next);  // a launch that asks nothing still runs its frames
  EXPECT_EQ(counting.requests, c.nextRequests);
  EXPECT_EQ(next.notice.showing, c.nextNotice);
  EXPECT_EQ(next.ads.loadRequests(), c.nextAdLoads);
}

INSTANTIATE_TEST_SUITE_P(
    TwoLaunches, ConsentLaunchesTest,
    ::testing::Values(
        Launches{"AfterNotNeededTheNextLaunchAsksNothing", "false", false, "true", 0, false, 1},
        Launches{"AgreeingLoadsAdvertsAndIsNeverAskedAgain", "true", true, "true", 0, false, 1},
        Launches{"ANoticeLeftUnansweredIsShownAgainNextLaunch", "true", false, "true", 1, true, 0},
        Launches{"AFailedRequestIsMadeAgainNextLaunch", "status500", false, "false", 1, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class ConsentLinksTest : public ConsentServerTest {};

TEST_F(ConsentLinksTest, TheNoticeLinksOpenTheTwoPages) {
  std::vector<std::string> opened;
  Application::Install({nullptr, [&](const std::string& url) {
                          opened.push_back(url);
                          return true;
                        },
                        nullptr});
  ServicesLaunch launch(data.path(), nullptr);
  launch.consent->OpenTos();
  launch.consent->OpenPrivacy();
  Application::Install({});
  EXPECT_EQ(opened, (std::vector<std::string>{config::kTermsOfServiceUrl, config::kPrivacyPolicyUrl}));
}

}  // namespace
}  // namespace glint::test
