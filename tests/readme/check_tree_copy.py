#!/usr/bin/env python3
"""Checks the README check's copy of the tree where a user's machine may differ from a developer's: with no git
on the PATH, and in a tree that is no git checkout (unpacked from an archive), the copy holds the same files
as git would list, and nothing of a build folder or a cache.

Usage: check_tree_copy.py REPOSITORY
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import check_readme  # noqa: E402
from program_usage import answer_usage  # noqa: E402

LITTER = ["build/bin/leftover", "build-san/x.o", ".cache/clangd/index", "tests/__pycache__/a.pyc",
          "compile_commands.json", "tools/stray.pyc"]


def without_git(function, *args):
    """Runs function with a PATH on which git is not found."""
    saved = os.environ.get("PATH", "")
    with tempfile.TemporaryDirectory(prefix="no-git-path-") as empty:
        os.environ["PATH"] = empty
        try:
            return function(*args)
        finally:
            os.environ["PATH"] = saved


def git_list(repo):
    """What git lists of the tree, or None on a machine without git (the copy is then checked alone)."""
    if not shutil.which("git"):
        return None
    listed = subprocess.run(["git", "-C", repo, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True, check=True)
    return [n.decode() for n in listed.stdout.split(b"\0") if n and os.path.lexists(os.path.join(repo, n.decode()))]


def main():
    answer_usage(__doc__, sys.argv[1:], (1,))
    repo = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory(prefix="tree-copy-") as folder:
        tree = os.path.join(folder, "tree")
        wanted = git_list(repo)
        # An unpacked archive: the committed files, no .git, and a user's build and caches beside them.
        source = check_readme.tree_files(repo)
        for name in source:
            target = os.path.join(tree, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(os.path.join(repo, name), target, follow_symlinks=False)
        for name in LITTER:
            os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
            open(os.path.join(tree, name), "w").close()

        for what, listed in (("no git on the PATH", without_git(check_readme.tree_files, repo)),
                             ("a tree that is no checkout", check_readme.tree_files(tree)),
                             ("a tree that is no checkout, no git", without_git(check_readme.tree_files, tree))):
            listed = set(listed)
            if wanted is not None and listed != set(wanted):
                extra, missing = sorted(listed - set(wanted))[:5], sorted(set(wanted) - listed)[:5]
                problems.append(f"{what}: not git's list (extra {extra}, missing {missing})")
            for needed in ("README.md", "test.sh", "run.sh", "scripts/install-deps.sh"):
                if needed not in listed:
                    problems.append(f"{what}: {needed} is not copied")
            problems += [f"{what}: {name} is copied" for name in LITTER if name in listed]
    for problem in problems:
        print(problem)
    print("tree copy: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
