"""Prints how many pixels of an 8-bit RGB or RGBA PNG (non-interlaced) lie within a distance
of a colour: png_count.py FILE R G B [TOLERANCE]. Every second pixel of every second row is
looked at, which is plenty to compare two pictures of the same scene."""
import sys

from png_rows import rows


def main():
    path, r, g, b = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    tol = int(sys.argv[5]) if len(sys.argv) > 5 else 24
    count = 0
    for y, line, ch in rows(path):
        if y % 2:
            continue
        for x in range(0, len(line), ch * 2):
            if abs(line[x] - r) <= tol and abs(line[x + 1] - g) <= tol and abs(line[x + 2] - b) <= tol:
                count += 1
    print(count)


main()
