"""Prints the box where two PNGs of one size differ, as "x y w h" in pixels from the top-left
(or "none"): where a screenshot with the focus highlight differs from one without it."""
import sys

from png_rows import rows


def main(a: str, b: str) -> None:
    x0 = y0 = 10**9
    x1 = y1 = -1
    for (y, la, ca), (_, lb, cb) in zip(rows(a), rows(b)):
        for x in range(min(len(la) // ca, len(lb) // cb)):
            pa, pb = la[x * ca:x * ca + 3], lb[x * cb:x * cb + 3]
            if max(abs(p - q) for p, q in zip(pa, pb)) > 8:  # past the noise of a soft edge
                x0, x1, y0, y1 = min(x0, x), max(x1, x), min(y0, y), max(y1, y)
    print("none" if x1 < 0 else f"{x0} {y0} {x1 - x0 + 1} {y1 - y0 + 1}")


main(sys.argv[1], sys.argv[2])
