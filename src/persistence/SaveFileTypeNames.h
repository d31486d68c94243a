#pragma once
// Library and type names the save file carries, spelled exactly as the file format has them:
// a reader matches them byte for byte.
#include <string_view>

namespace glint::savefile {

/// The code library that defines PlayerData and PlayerThemeData.
inline constexpr std::string_view kLibraryName =
    "GlintRun, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr std::string_view kPlayerDataClass = "PlayerData";
inline constexpr std::string_view kPlayerThemeDataClass = "PlayerData+PlayerThemeData";

/// Dictionary<int, PlayerData.PlayerThemeData>.
inline constexpr std::string_view kThemeMapClass =
    "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[PlayerData+PlayerThemeData, GlintRun, "
    "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]";

/// EqualityComparer<int>.Default, which is the generic comparer for IEquatable types.
inline constexpr std::string_view kIntComparerClass =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

/// KeyValuePair<int, PlayerData.PlayerThemeData>.
inline constexpr std::string_view kThemePairClass =
    "System.Collections.Generic.KeyValuePair`2[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[PlayerData+PlayerThemeData, GlintRun, "
    "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]";

/// KeyValuePair<int, PlayerData.PlayerThemeData>[].
inline constexpr std::string_view kThemePairArrayClass =
    "System.Collections.Generic.KeyValuePair`2[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[PlayerData+PlayerThemeData, GlintRun, "
    "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]][]";

// Member names.
inline constexpr std::string_view kBestScore = "bestScore";
inline constexpr std::string_view kCurrentCredits = "currentCredits";
inline constexpr std::string_view kUnlockedThemes = "unlockedThemes";
inline constexpr std::string_view kCurrentItem = "currentItem";
inline constexpr std::string_view kPlayerUnlockedThemes = "playerUnlockedThemes";
inline constexpr std::string_view kMapVersion = "Version";
inline constexpr std::string_view kMapComparer = "Comparer";
inline constexpr std::string_view kMapHashSize = "HashSize";
inline constexpr std::string_view kMapPairs = "KeyValuePairs";
inline constexpr std::string_view kPairKey = "key";
inline constexpr std::string_view kPairValue = "value";
inline constexpr std::string_view kIsUnlocked = "isUnlocked";

}  // namespace glint::savefile
