#!/usr/bin/env python3
"""Runs the README's checked command blocks against a build, as a newcomer would type them.

A block is checked when the line before its fence is `<!-- checked -->` (or `<!-- checked: expect "TEXT" -->`,
which also asks for TEXT in the block's output). Every block runs in order in one fresh home folder, from a
folder whose `build` leads to the build, each in a shell of its own; what a block leaves running in the
background is stopped when the block ends. The program has no display here: `./run.sh` stands for the built
program, and the program itself runs with `--screenshot`, which saves its window and ends; the picture must
then exist.
"""

import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile

CHECKED = re.compile(r'^<!-- checked(?:: expect "(?P<expect>[^"]*)")? -->$')


def checked_blocks(readme):
    lines = open(readme, encoding="utf-8").read().split("\n")
    blocks = []
    i = 0
    while i < len(lines):
        marker = CHECKED.match(lines[i].strip())
        if marker and i + 1 < len(lines) and lines[i + 1].startswith("```"):
            j = i + 2
            body = []
            while j < len(lines) and not lines[j].startswith("```"):
                body.append(lines[j])
                j += 1
            blocks.append((i + 1, body, marker.group("expect")))
            i = j
        i += 1
    return blocks


def as_run_here(line, picture):
    """The line as it runs without a display, and whether it starts the program."""
    words = line.strip()
    if words == "./run.sh" or words.startswith("./run.sh "):
        rest = words[len("./run.sh"):]
        return "build/bin/mixweaver --screenshot " + shlex.quote(picture) + rest, True
    if words == "build/bin/mixweaver" or words.startswith("build/bin/mixweaver "):
        rest = words[len("build/bin/mixweaver"):]
        return "build/bin/mixweaver --screenshot " + shlex.quote(picture) + rest, True
    return line, False


def main():
    readme, build = sys.argv[1], os.path.abspath(sys.argv[2])
    blocks = checked_blocks(readme)
    if not blocks:
        print("no checked block in " + readme)
        return 1
    home = tempfile.mkdtemp(prefix="readme-home-")
    work = os.path.join(home, "mixweaver")
    os.makedirs(work)
    os.symlink(build, os.path.join(work, "build"))
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(HOME=home, QT_QPA_PLATFORM="offscreen")
    failures = 0
    for number, (line, body, expect) in enumerate(blocks, 1):
        pictures = []
        script = ["set -e"]
        for text in body:
            picture = os.path.join(home, "block%d-%d.png" % (number, len(pictures)))
            command, starts = as_run_here(text, picture)
            if starts:
                pictures.append(picture)
            script.append(command)
        # The output goes to a file: what a block leaves in the background keeps a pipe open, not a file.
        log_name = os.path.join(home, "block%d.log" % number)
        with open(log_name, "w") as log:
            process = subprocess.Popen(["bash", "-c", "\n".join(script)], cwd=work, env=env, stdout=log,
                                       stderr=subprocess.STDOUT, start_new_session=True)
            try:
                status = process.wait(timeout=180)
            except subprocess.TimeoutExpired:
                status = "timed out"
            finally:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        output = open(log_name, encoding="utf-8", errors="replace").read()
        problems = []
        if status != 0:
            problems.append("exit status %s" % status)
        problems += ["no picture %s" % p for p in pictures if not os.path.exists(p)]
        if expect and expect not in output:
            problems.append('no "%s" in the output' % expect)
        print("README line %d: %s" % (line, "; ".join(problems) if problems else "ok"))
        if problems:
            failures += 1
            print(output)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
