"""Checks a trace of the real program against the screen flow: which events happen, in which
order, and how long after the event that caused them each screen shows or hides.

  ui_flow.py loss TRACE                  prints the game time of the first loss
  ui_flow.py check TRACE EXPECT...       each EXPECT is "ANCHOR+DELAY=SCREEN:show|hide" or
                                         "no:EVENT" or "once:EVENT" or "order:E1,E2,..."

ANCHOR is an event name with an optional #N (the Nth time it happened, from 1), e.g.
"loss#2+0.8=ContinueMenu:show". A screen change matches when it is the first change of that
screen to that state at or after the anchor, and lies within TOLERANCE of the delay.
"""
import json
import sys

TOLERANCE = 0.05  # three frames at 60 per second: chained routines each wait for a frame


def load(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def nth(events, name, n):
    seen = [e for e in events if e["event"] == name]
    if len(seen) < n:
        raise SystemExit(f"FAIL: no {name} #{n} in the trace")
    return seen[n - 1]["t"]


def check(events, expect):
    if expect.startswith("no:"):
        name = expect[3:]
        if any(e["event"] == name for e in events):
            raise SystemExit(f"FAIL: unexpected {name}")
        return
    if expect.startswith("once:"):
        name = expect[5:]
        count = sum(e["event"] == name for e in events)
        if count != 1:
            raise SystemExit(f"FAIL: {name} happened {count} times, expected once")
        return
    if expect.startswith("order:"):
        wanted = expect[6:].split(",")
        got = [e["event"] for e in events if e["event"] in wanted]
        dedup = [g for i, g in enumerate(got) if i == 0 or got[i - 1] != g]
        if dedup != wanted:
            raise SystemExit(f"FAIL: events in order {dedup}, expected {wanted}")
        return
    anchor, rest = expect.split("+", 1)
    delay, target = rest.split("=", 1)
    screen, state = target.split(":")
    name, _, count = anchor.partition("#")
    start = nth(events, name, int(count or 1))
    show = state == "show"
    for e in events:
        if e["event"] == "screen" and e["name"] == screen and e["show"] == show and e["t"] >= start - 1e-6:
            late = e["t"] - start - float(delay)
            if abs(late) > TOLERANCE:
                raise SystemExit(f"FAIL: {screen} {state} {e['t'] - start:.3f} s after {anchor}, expected {delay}")
            return
    raise SystemExit(f"FAIL: {screen} never {state} after {anchor}")


def main():
    mode, path, *expectations = sys.argv[1:]
    events = load(path)
    if mode == "loss":
        print(nth(events, "loss", 1))
        return
    for expect in expectations:
        check(events, expect)


main()
