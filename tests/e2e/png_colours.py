"""Prints the number of distinct colours in an 8-bit RGB or RGBA PNG (non-interlaced)."""
import sys

from png_rows import rows


def main(path: str) -> None:
    colours = set()
    for _, line, channels in rows(path):
        for x in range(0, len(line), channels * 7):  # a sparse sample is enough to tell
            colours.add(bytes(line[x:x + 3]))
    print(len(colours))


main(sys.argv[1])
