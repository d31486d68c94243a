// Multicast notifications: a subscription lasts as long as its token, whichever of the two
// (token or action) goes first, and handlers may end subscriptions while a call walks them.
#include "platform/core/MulticastAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glint {
namespace {

// A listener that holds its token as a member, as components do.
struct Listener {
  Listener(MulticastAction<int>& action, std::vector<std::string>& log, std::string name)
      : sub(action.Add([&log, name](int v) { log.push_back(name + std::to_string(v)); })) {}
  Subscription sub;
};

TEST(MulticastAction, HandlersHearCallsInOrderUntilTheirOwnerGoes) {
  MulticastAction<int> action;
  std::vector<std::string> log;
  auto a = std::make_unique<Listener>(action, log, "a");
  Listener b(action, log, "b");
  action.Invoke(1);
  a.reset();
  action.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
  b.sub.Reset();
  EXPECT_TRUE(action.empty());
  EXPECT_FALSE(b.sub.active());
}

TEST(MulticastAction, TokenOutlivingItsActionEndsQuietly) {
  std::optional<MulticastAction<int>> action;
  action.emplace();
  int calls = 0;
  Subscription sub = action->Add([&](int) { ++calls; });
  EXPECT_TRUE(sub.active());
  action.reset();
  EXPECT_FALSE(sub.active());
  sub.Reset();  // nothing left to end; must not touch the gone action
  EXPECT_EQ(calls, 0);
}

TEST(MulticastAction, MovedTokenKeepsTheSubscriptionAndReassignmentEndsTheOldOne) {
  MulticastAction<int> action;
  int first = 0, second = 0;
  Subscription sub = action.Add([&](int) { ++first; });
  Subscription moved = std::move(sub);
  action.Invoke(0);
  EXPECT_EQ(first, 1);
  moved = action.Add([&](int) { ++second; });
  action.Invoke(0);
  EXPECT_EQ(first, 1) << "reassigning a token ends what it held";
  EXPECT_EQ(second, 1);
}

TEST(MulticastAction, CopiesOfTokensAndActionsHoldNothing) {
  // Cloning a component copies its members: the clone must neither keep the original's
  // listeners nor end the original's subscriptions.
  MulticastAction<int> action;
  int calls = 0;
  Subscription sub = action.Add([&](int) { ++calls; });
  {
    Subscription copy = sub;
    EXPECT_FALSE(copy.active());
  }
  MulticastAction<int> copiedAction = action;
  copiedAction.Invoke(0);
  EXPECT_EQ(calls, 0);
  action.Invoke(0);
  EXPECT_EQ(calls, 1);
}

TEST(MulticastAction, HandlerEndingOthersDuringACallSkipsThemAndNewOnesWaitForTheNext) {
  MulticastAction<int> action;
  std::vector<std::string> log;
  Subscription later, added;
  Subscription first = action.Add([&](int v) {
    log.push_back("first" + std::to_string(v));
    later.Reset();
    if (!added.active()) added = action.Add([&](int w) { log.push_back("added" + std::to_string(w)); });
  });
  later = action.Add([&](int v) { log.push_back("later" + std::to_string(v)); });
  action.Invoke(1);
  action.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "added2"}));
}

}  // namespace
}  // namespace glint
