#pragma once
// The names of the trace's events, in one place: every line the game writes to `--trace`
// carries one of these as its "event", and scripts and tests rely on them as they stand.
// The README's table of trace events lists the same names (a test keeps the two equal).
#include <array>
#include <string_view>

namespace glint::trace_events {

// A run.
inline constexpr std::string_view kRunStart = "run_start";
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kResume = "resume";
inline constexpr std::string_view kLoss = "loss";
inline constexpr std::string_view kContinueOffer = "continue_offer";
inline constexpr std::string_view kContinue = "continue";
inline constexpr std::string_view kGameOver = "game_over";
inline constexpr std::string_view kNewBest = "new_best";
inline constexpr std::string_view kBoardSubmit = "board_submit";
inline constexpr std::string_view kBoardResult = "board_result";
inline constexpr std::string_view kScore = "score";
inline constexpr std::string_view kCredit = "credit";
inline constexpr std::string_view kHazardStart = "hazard_start";
inline constexpr std::string_view kHazardOff = "hazard_off";
inline constexpr std::string_view kSpawn = "spawn";
inline constexpr std::string_view kRecycle = "recycle";
inline constexpr std::string_view kQuitDuringRun = "quit_during_run";
inline constexpr std::string_view kSaveFailed = "save_failed";
inline constexpr std::string_view kAutoplayLoss = "autoplay_loss";
inline constexpr std::string_view kClimb = "climb";
inline constexpr std::string_view kRest = "rest";

// The screens and their controls.
inline constexpr std::string_view kScreen = "screen";
inline constexpr std::string_view kUiRect = "ui_rect";
inline constexpr std::string_view kFocus = "focus";
inline constexpr std::string_view kViewResized = "view_resized";
inline constexpr std::string_view kWindow = "window";

// The tutorial, the shop and the rating.
inline constexpr std::string_view kTutorialStart = "tutorial_start";
inline constexpr std::string_view kTutorialQuit = "tutorial_quit";
inline constexpr std::string_view kTutorialPoint = "tutorial_point";
inline constexpr std::string_view kTutorialHand = "tutorial_hand";
inline constexpr std::string_view kTutorialText = "tutorial_text";
inline constexpr std::string_view kThemeFallback = "theme_fallback";
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kNotEnoughCredits = "not_enough_credits";
inline constexpr std::string_view kThemeSelect = "theme_select";
inline constexpr std::string_view kRateSubmit = "rate_submit";

// The outside services.
inline constexpr std::string_view kConsent = "consent";
inline constexpr std::string_view kAdsLoad = "ads_load";
inline constexpr std::string_view kVideoReady = "video_ready";
inline constexpr std::string_view kVideoFailed = "video_failed";
inline constexpr std::string_view kVideoShow = "video_show";
inline constexpr std::string_view kVideoClosed = "video_closed";
inline constexpr std::string_view kShare = "share";
inline constexpr std::string_view kOpenUrl = "open_url";
inline constexpr std::string_view kAnalytics = "analytics";

// The engine demonstration scene.
inline constexpr std::string_view kDemoContact = "demo_contact";
inline constexpr std::string_view kDemoClick = "demo_click";

/// Every name above, for the checks that scripts and the README agree with the game.
inline constexpr std::array<std::string_view, 47> kAll = {
    kRunStart, kPause, kResume, kLoss, kContinueOffer, kContinue, kGameOver, kNewBest, kScore, kCredit,
    kHazardStart, kHazardOff, kSpawn, kRecycle, kQuitDuringRun, kSaveFailed, kAutoplayLoss, kClimb,
    kRest, kScreen, kUiRect, kFocus, kViewResized, kWindow, kTutorialStart, kTutorialQuit,
    kTutorialPoint, kTutorialHand, kTutorialText, kThemeFallback, kPurchase, kNotEnoughCredits,
    kThemeSelect, kRateSubmit, kConsent, kAdsLoad, kVideoReady, kVideoFailed, kVideoShow,
    kVideoClosed, kShare, kOpenUrl, kAnalytics, kDemoContact, kDemoClick, kBoardSubmit, kBoardResult,
};

}  // namespace glint::trace_events
