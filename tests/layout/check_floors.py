#!/usr/bin/env python3
"""The program's folders stand on each other: each includes only folders below it, and only platform/
includes toolkit headers. Prints every include that breaks that and fails when there is one.

Usage: check_floors.py [REPOSITORY]  (the current folder by default)
"""

import pathlib
import os
import re
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_usage import answer_usage  # noqa: E402

# Folders on one floor stand side by side and do not include each other.
FLOORS = [
    ["platform"],
    ["framework", "uploader"],
    ["controls", "browserext"],
    ["comm"],
    ["devicefamily", "project"],
    ["pages"],
    ["models"],
    ["reports", "wizard"],
    ["app"],
]
LEVEL = {folder: n for n, floor in enumerate(FLOORS) for folder in floor}
OWN_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')
TOOLKIT_INCLUDE = re.compile(r"^\s*#\s*include\s+<Q")


def main() -> int:
    answer_usage(__doc__, sys.argv[1:], (0, 1))
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    problems = []
    for folder, level in LEVEL.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                where = f"{path.relative_to(root)}:{number}"
                if folder != "platform" and TOOLKIT_INCLUDE.match(line):
                    problems.append(f"{where}: a toolkit header outside platform/: {line.strip()}")
                match = OWN_INCLUDE.match(line)
                if not match or match.group(1) == folder or match.group(1) not in LEVEL:
                    continue
                if LEVEL[match.group(1)] >= level:
                    problems.append(f"{where}: {folder}/ includes {match.group(1)}/, which is not below it")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
