#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/ContactTracker.h"

namespace glint::physics {
namespace {

using Pairs = std::vector<ContactPair>;

Pairs Copy(std::span<const ContactPair> pairs) { return {pairs.begin(), pairs.end()}; }

TEST(ContactTrackerTest, ReportsEachContactOnceWhenItStarts) {
  struct Step {
    Pairs touching;
    Pairs began;
  };
  const Step steps[] = {
      {{}, {}},
      {{{1, 2}}, {{1, 2}}},          // starts
      {{{1, 2}}, {}},                // lasts: quiet
      {{{1, 2}, {2, 3}}, {{2, 3}}},  // a second one starts beside it
      {{{1, 2}, {2, 3}}, {}},
      {{{2, 3}}, {}},                                // (1, 2) ends
      {{{1, 2}, {2, 3}, {4, 9}}, {{1, 2}, {4, 9}}},  // (1, 2) starts again and reports
      {{}, {}},
      {{{1, 2}, {4, 9}}, {{1, 2}, {4, 9}}},
  };
  ContactTracker tracker;
  int index = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(Copy(tracker.Update(step.touching)), step.began) << "step " << index;
    EXPECT_EQ(Copy(tracker.Touching()), step.touching) << "step " << index;
    ++index;
  }
}

TEST(ContactTrackerTest, ForgettingAnIdEndsItsContactsOnly) {
  ContactTracker tracker;
  const Pairs touching = {{1, 2}, {1, 5}, {2, 5}, {3, 4}};
  tracker.Update(touching);
  const std::span<const ContactPair> began = tracker.Update(touching);
  EXPECT_TRUE(began.empty());

  // Disabled and enabled again between two steps while still touching: its contacts start over.
  tracker.Forget(5);
  EXPECT_TRUE(began.empty()) << "the last report is left as it was";
  EXPECT_EQ(Copy(tracker.Touching()), (Pairs{{1, 2}, {3, 4}}));
  EXPECT_EQ(Copy(tracker.Update(touching)), (Pairs{{1, 5}, {2, 5}}));
  EXPECT_TRUE(tracker.Update(touching).empty());
}

TEST(ContactTrackerTest, ForgettingAnUnknownIdOrClearing) {
  ContactTracker tracker;
  const Pairs touching = {{1, 2}};
  tracker.Update(touching);
  tracker.Forget(42);
  EXPECT_TRUE(tracker.Update(touching).empty());
  tracker.Clear();
  EXPECT_EQ(Copy(tracker.Update(touching)), touching);
}

}  // namespace
}  // namespace glint::physics
