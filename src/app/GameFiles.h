#pragma once
// The files the game itself keeps in its data folder, by name (joined to the folder with "/").
#include <array>
#include <string_view>

#include "persistence/DataManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/services/AnalyticsLogger.h"
#include "platform/services/BoardClient.h"
#include "platform/services/LeaderboardPlugin.h"

namespace glint {

/// What the game reads from its data folder as it starts: the player record, the settings
/// and the leaderboard. A recording carries them, so that a replay starts where the recorded
/// run started.
inline constexpr std::array<std::string_view, 3> kDataFilesReadAtStart = {
    std::string_view(DataManager::kSaveFileName).substr(1), SettingsStore::kFileName, LocalLeaderboard::kFileName};

/// What else the game writes there: the analytics log and the online board's player.
inline constexpr std::array<std::string_view, 2> kDataFilesWritten = {JsonLinesAnalyticsLogger::kFileName,
                                                                       BoardClient::kFileName};

}  // namespace glint
