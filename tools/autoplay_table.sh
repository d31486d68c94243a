#!/usr/bin/env bash
# The built-in player's score table: one run per seed, headless, at full speed.
#   tools/autoplay_table.sh GLINTRUN [FIRST_SEED] [LAST_SEED] [JOBS]
# Prints the median, the 10th percentile and the best score, and how many runs each kind of
# obstacle ended (the kind the creature touched at the run's last loss).
set -euo pipefail
bin=$1 first=${2:-1} last=${3:-100} jobs=${4:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
  "'$bin' --headless --seed {} --autoplay --runs 1 --quit-after 3600 --trace '$work/{}.jsonl' >/dev/null 2>&1 || true"
python3 - "$work" "$first" "$last" <<'PY'
import json, sys, statistics, collections
work, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
scores, kinds = [], collections.Counter()
for seed in range(first, last + 1):
    score, kind = None, "unfinished"
    for line in open(f"{work}/{seed}.jsonl"):
        e = json.loads(line)
        if e["event"] == "autoplay_loss":
            kind = e["kind"]
        elif e["event"] == "game_over":
            score = e["score"]
    if score is None:
        kind = "unfinished"
        score = max([json.loads(l).get("score", 0) for l in open(f"{work}/{seed}.jsonl")
                     if '"event": "score"' in l] or [0])
    scores.append(score)
    kinds[kind] += 1
s = sorted(scores)
p10 = s[max(0, int(round(0.1 * len(s))) - 1)]
print(f"runs {len(s)}  median {statistics.median(s)}  10th percentile {p10}  best {s[-1]}  worst {s[0]}")
print("ended by: " + ", ".join(f"{k} {n}" for k, n in kinds.most_common()))
PY
