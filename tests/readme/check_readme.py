#!/usr/bin/env python3
"""Runs the README's checked command blocks as a newcomer would: in a clean copy of the tree, after `./run.sh`
and nothing else, and checks that each block still does what the README says of it.

Usage: check_readme.py README.md WORK-FOLDER

The copy holds the files of the README's tree that git knows (tracked, and new ones not ignored; when the tree
is no git checkout or git is not installed, every file but build folders and caches), nothing of any build. It
goes into WORK-FOLDER/readme-tree, which is emptied first. `./run.sh` runs there as a new user types it, with a fresh home folder and no display
(it then builds, starts the program on a virtual display for a screenshot and ends); only the compiler cache is
shared with the user running the check, so that the build costs little where the tree was built before. A
program the README runs that `./run.sh` does not build is missing there, and its block fails.

A block is checked when the line before its fence is `<!-- checked -->` or `<!-- checked: CLAUSES -->`, the
clauses separated by semicolons, each a word and a quoted text:
- `expect "TEXT"`: TEXT appears in the block's output;
- `choose "CAPTION"`: the program takes that option of its "New Project" dialog (as the README tells the user
  to), where it would otherwise cancel the dialog;
- `yes "TEXT"`: the program answers Yes to the Yes/No boxes whose text holds TEXT (as the README tells the
  user to), where it would otherwise answer No;
- `tree "A > B"`: when the program ends, its document tree holds a node B right under a node A (a path of
  one or more captions, the first at any level).
Every block runs in order in the copy, with the same home folder, each in a shell of its own; what a block
leaves in the background is stopped when the block ends. There is no display: `./run.sh` runs as it is, given
the clauses' choices as further arguments, and saves its picture to build/screenshot.png; a line that starts
`build/bin/mixweaver` itself runs it with `--screenshot`, which saves its window, prints its document tree and
ends. The picture must then exist. A TCP port a block gives its simulator (`--port N`) is replaced, in the
block and in its clauses, by a port free on this machine, so that two runs of the suite side by side do not
take each other's simulator.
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
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_usage import answer_usage  # noqa: E402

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


RUN_SH_PICTURE = os.path.join("build", "screenshot.png")


def as_run_here(line, picture, choices):
    """The line as it runs without a display, and the picture it saves (None: it starts no program)."""
    words = line.strip()
    if words == "./run.sh" or words.startswith("./run.sh "):
        return words + choices, RUN_SH_PICTURE
    start = "build/bin/mixweaver"
    if words == start or words.startswith(start + " "):
        rest = words[len(start):]
        return ("QT_QPA_PLATFORM=offscreen " + start + " --screenshot " + shlex.quote(picture) + choices + rest,
                picture)
    return line, None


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


# What the tree's .gitignore leaves out, for a tree that is no git checkout (an unpacked archive) or a machine
# without git: a user who downloads the tree may have neither.
UNTRACKED_FOLDERS = {".git", ".cache", "__pycache__"}
# A linked work tree or a submodule has a .git file where a clone has the folder.
UNTRACKED_FILES = {".git", "compile_commands.json"}


def is_build_folder(name):
    return name == "build" or name.startswith("build-")


def git_files(repo):
    """What git knows of the tree (tracked, and new files not ignored), or None where git cannot say."""
    try:
        listed = subprocess.run(["git", "-C", repo, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                capture_output=True)
    except OSError:
        return None
    if listed.returncode != 0:
        return None
    names = [n.decode() for n in listed.stdout.split(b"\0") if n]
    return [n for n in names if os.path.lexists(os.path.join(repo, n))]


def tree_files(repo):
    """The tree's own files, relative to it: what git knows of it, or every file outside build folders."""
    names = git_files(repo)
    if names is not None:
        return names
    names = []
    for folder, subfolders, files in os.walk(repo):
        subfolders[:] = [d for d in subfolders if d not in UNTRACKED_FOLDERS and not is_build_folder(d)]
        names += [os.path.relpath(os.path.join(folder, f), repo) for f in files
                  if f not in UNTRACKED_FILES and not f.endswith(".pyc")]
    return names


def clean_copy(repo, into):
    shutil.rmtree(into, ignore_errors=True)
    for name in tree_files(repo):
        source, target = os.path.join(repo, name), os.path.join(into, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(source, target, follow_symlinks=False)


def compiler_cache_folder():
    """The checking user's ccache folder, which the new user's fresh home would not find."""
    try:
        found = subprocess.run(["ccache", "--get-config", "cache_dir"], capture_output=True, text=True)
    except OSError:
        return None
    return found.stdout.strip() if found.returncode == 0 and found.stdout.strip() else None


def run_logged(command, cwd, env, log_name, timeout):
    """Runs a shell command with its output in a file; its exit status, or "timed out". What it leaves in the
    background is stopped."""
    # The output goes to a file: what a block leaves in the background keeps a pipe open, not a file.
    with open(log_name, "w") as log:
        process = subprocess.Popen(["bash", "-c", command], cwd=cwd, env=env, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        try:
            status = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            status = "timed out"
        finally:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    return status, open(log_name, encoding="utf-8", errors="replace").read()


def newcomer_environment(home):
    """The checking user's environment as a new user's: a fresh home, no display, no folders of the old home."""
    cache = compiler_cache_folder()
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("XDG_") and k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(HOME=home, MW_JOBS=os.environ.get("MW_JOBS", "2"))
    if cache:
        env["CCACHE_DIR"] = cache
    return env


def main():
    answer_usage(__doc__, sys.argv[1:], (2,))
    readme, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    blocks = checked_blocks(readme)
    if not blocks:
        print("no checked block in " + readme)
        return 1
    tree = os.path.join(work, "readme-tree")
    clean_copy(os.path.dirname(readme), tree)
    home = tempfile.mkdtemp(prefix="readme-home-")
    env = newcomer_environment(home)

    # The one build step the README gives.
    status, output = run_logged("./run.sh", tree, env, os.path.join(home, "run.log"), 3600)
    if status != 0 or not os.path.exists(os.path.join(tree, RUN_SH_PICTURE)):
        print("./run.sh in a clean copy: exit status %s\n%s" % (status, output))
        print("the copy and the home folder are kept: %s, %s" % (tree, home))
        return 1
    print("./run.sh in a clean copy: ok")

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
            command, saves = as_run_here(text, picture, choices)
            if saves:
                pictures.append(os.path.join(tree, saves))
                if os.path.exists(pictures[-1]):
                    os.remove(pictures[-1])
            script.append(command)
        status, output = run_logged("\n".join(script), tree, env, os.path.join(home, "block%d.log" % number), 180)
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
        print("the copy and the blocks' home folder are kept: %s, %s" % (tree, home))
        return 1
    shutil.rmtree(home, ignore_errors=True)
    shutil.rmtree(tree, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
