#include "services/LeaderBoardHandler.h"

#include <memory>

#include "platform/services/OutsideServices.h"

namespace glint {

namespace {
std::unique_ptr<LeaderBoardHandler>& Slot() {
  static std::unique_ptr<LeaderBoardHandler> instance;
  return instance;
}
}  // namespace

LeaderBoardHandler& LeaderBoardHandler::Instance() {
  if (!Slot()) Slot() = std::make_unique<LeaderBoardHandler>();
  return *Slot();
}

void LeaderBoardHandler::ResetInstance() { Slot().reset(); }

void LeaderBoardHandler::Initialize() {
  leaderBoardObj = OutsideServices::Installed().leaderboard;
  if (leaderBoardObj) leaderBoardObj->SignInSilently();
}

void LeaderBoardHandler::TryShowLeaderboard() {
  if (leaderBoardObj) leaderBoardObj->ShowLeaderboard();
}

void LeaderBoardHandler::ReportScore(std::int32_t score) {
  if (leaderBoardObj) leaderBoardObj->SubmitScore(score);
}

}  // namespace glint
