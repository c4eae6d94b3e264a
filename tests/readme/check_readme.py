#!/usr/bin/env python3
"""Runs the README's checked command blocks against a build, as a newcomer would type them, and checks that
each still does what the README says of it.

A block is checked when the line before its fence is `<!-- checked -->` or `<!-- checked: CLAUSES -->`, the
clauses separated by semicolons, each a word and a quoted text:
- `expect "TEXT"`: TEXT appears in the block's output;
- `choose "CAPTION"`: the program takes that option of its "New Project" dialog (as the README tells the user
  to), where it would otherwise cancel the dialog;
- `yes "TEXT"`: the program answers Yes to the Yes/No boxes whose text holds TEXT (as the README tells the
  user to), where it would otherwise answer No;
- `tree "A > B"`: when the program ends, its document tree holds a node B right under a node A (a path of
  one or more captions, the first at any level).
Every block runs in order in one fresh home folder, from a folder whose `build` leads to the build and whose
`scripts` are the repository's, each in a shell of its own; what a block leaves in the background is stopped
when the block ends. The program has no display here: `./run.sh` stands for the built program, and the
program itself runs with `--screenshot`, which saves its window, prints its document tree and ends; the
picture must then exist. A TCP port a block gives its simulator (`--port N`) is replaced, in the block and in
its clauses, by a port free on this machine, so that two runs of the suite side by side do not take each
other's simulator.
"""

import os
import re
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile

CHECKED = re.compile(r'^<!-- checked(?:: (?P<clauses>.*))? -->$')
CLAUSE = re.compile(r'^(?P<word>\w+) "(?P<text>[^"]*)"$')
CLAUSE_WORDS = ("expect", "choose", "yes", "tree")


def clauses_of(text):
    """The marker's clauses as (word, text) pairs; a clause that cannot be read raises ValueError."""
    if not text:
        return []
    pairs = []
    for part in text.split(";"):
        clause = CLAUSE.match(part.strip())
        if not clause or clause.group("word") not in CLAUSE_WORDS:
            raise ValueError("cannot read the clause '%s'" % part.strip())
        pairs.append((clause.group("word"), clause.group("text")))
    return pairs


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
            blocks.append((i + 1, body, marker.group("clauses")))
            i = j
        i += 1
    return blocks


def as_run_here(line, picture, choices):
    """The line as it runs without a display, and whether it starts the program."""
    words = line.strip()
    for start in ("./run.sh", "build/bin/mixweaver"):
        if words == start or words.startswith(start + " "):
            rest = words[len(start):]
            return "build/bin/mixweaver --screenshot " + shlex.quote(picture) + choices + rest, True
    return line, False


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def with_free_ports(body, clauses):
    """The block and its clauses with each port given to a simulator replaced by a free one."""
    ports = {}
    for text in body:
        for port in re.findall(r"--port (\d+)\b", text):
            ports.setdefault(port, str(free_port()))
    if not ports:
        return body, clauses
    pattern = re.compile(r"\b(%s)\b" % "|".join(map(re.escape, ports)))
    swap = lambda text: pattern.sub(lambda m: ports[m.group(1)], text)
    return [swap(text) for text in body], [(word, swap(text)) for word, text in clauses]


def tree_paths(output):
    """Every node of the printed document trees as the list of captions from its root down."""
    paths, stack = [], []
    for line in output.split("\n"):
        if not line.startswith("tree: "):
            continue
        node = line[len("tree: "):]
        depth = (len(node) - len(node.lstrip(" "))) // 2
        del stack[depth:]
        stack.append(node.strip())
        paths.append(list(stack))
    return paths


def has_tree_path(output, wanted):
    steps = [step.strip() for step in wanted.split(">")]
    return any(path[-len(steps):] == steps for path in tree_paths(output) if len(path) >= len(steps))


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
    os.symlink(os.path.join(os.path.dirname(os.path.abspath(readme)), "scripts"), os.path.join(work, "scripts"))
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(HOME=home, QT_QPA_PLATFORM="offscreen")
    failures = 0
    for number, (line, body, marker) in enumerate(blocks, 1):
        try:
            clauses = clauses_of(marker)
        except ValueError as error:
            print("README line %d: %s" % (line, error))
            failures += 1
            continue
        body, clauses = with_free_ports(body, clauses)
        choices = "".join(" --%s %s" % ("choose" if word == "choose" else "yes", shlex.quote(text))
                          for word, text in clauses if word in ("choose", "yes"))
        pictures = []
        script = ["set -e"]
        for text in body:
            picture = os.path.join(home, "block%d-%d.png" % (number, len(pictures)))
            command, starts = as_run_here(text, picture, choices)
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
        for word, text in clauses:
            if word == "expect" and text not in output:
                problems.append('no "%s" in the output' % text)
            elif word == "tree" and not has_tree_path(output, text):
                problems.append('no "%s" in the document tree' % text)
        print("README line %d: %s" % (line, "; ".join(problems) if problems else "ok"))
        if problems:
            failures += 1
            print(output)
    if failures:
        print("the blocks' home folder is kept: " + home)
        return 1
    shutil.rmtree(home, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
