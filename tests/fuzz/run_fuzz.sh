#!/bin/sh
# Builds the save-file reader with libFuzzer and the address and undefined-behaviour
# sanitizers, seeds a corpus with valid files and fuzzes for a bounded time.
#   run_fuzz.sh [WORK_FOLDER]     (default: a folder under /tmp)
# GLINT_FUZZ_SECONDS sets the fuzzing time (default 60). Exits 77 (skipped) without clang++-14.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${1:-/tmp/glint-fuzz-save-reader}
seconds=${GLINT_FUZZ_SECONDS:-60}
cxx=${GLINT_FUZZ_CXX:-clang++-14}

if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "run_fuzz.sh: $cxx not found; skipping" >&2
  exit 77
fi

mkdir -p "$work"
src="$root/src/persistence"
codec="$src/NrbfByteWriter.cpp $src/NrbfGraph.cpp $src/NrbfParser.cpp $src/PlayerData.cpp \
       $src/PlayerDataDecoder.cpp $src/PlayerDataEncoder.cpp $src/PlayerThemeMap.cpp"
includes="-I$root/src -I$root/tests/persistence"

# shellcheck disable=SC2086
"$cxx" -std=c++20 -O1 $includes "$here/MakeSeedCorpus.cpp" $codec -o "$work/make_seed_corpus"
# shellcheck disable=SC2086
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=all $includes "$here/FuzzSaveReader.cpp" $codec -o "$work/fuzz_save_reader"

rm -rf "$work/corpus"
mkdir -p "$work/corpus"
"$work/make_seed_corpus" "$work/corpus"

cat > "$work/save.dict" <<'DICT'
"PlayerData"
"PlayerData+PlayerThemeData"
"bestScore"
"currentCredits"
"currentItem"
"unlockedThemes"
"playerUnlockedThemes"
"KeyValuePairs"
"Version"
"HashSize"
"Comparer"
"key"
"value"
"isUnlocked"
"\x0b"
"\x0a"
"\x0d\x02"
"\x0e\x02\x00\x00\x00"
"\x09\x03\x00\x00\x00"
DICT

cd "$work"
exec "$work/fuzz_save_reader" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -max_len=8192 -print_final_stats=1 -dict="$work/save.dict" -artifact_prefix="$work/" "$work/corpus"
