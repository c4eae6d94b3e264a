#!/usr/bin/env python3
"""Checks scripts/map-port.sh, which the README's recipes use to map a port number to a device file: after it
ran, the programs' own reading of the settings (dqprog names the device file it cannot open) finds the new
path, whatever the file held before, and the rest of the file is kept.

Usage: check_map_port.py REPOSITORY BUILD
"""

import os
import re
import subprocess
import sys
import tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_usage import answer_usage  # noqa: E402

PROGRAM_SECTIONS = "[Application]\nCountryNag=True\n\n[MainFrame]\nTop=1200\n"


def ports_headers(text):
    return sum(bool(re.match(r"^\s*\[\s*ports\s*\]\s*$", line, re.I)) for line in text.split("\n"))


def run_case(script, dqprog, firmware, before, argument, wanted_path):
    """Problems of one case: the file before (None: no file), the path argument and the path dqprog must use."""
    problems = []
    with tempfile.TemporaryDirectory(prefix="map-port-") as config:
        ini = os.path.join(config, "MixWeaver", "MixWeaver.ini")
        if before is not None:
            os.makedirs(os.path.dirname(ini))
            with open(ini, "w") as f:
                f.write(before)
        env = dict(os.environ, XDG_CONFIG_HOME=config, HOME=config)
        done = subprocess.run([script, "3", argument], cwd=config, env=env, capture_output=True, text=True)
        if done.returncode != 0:
            return ["the script failed: " + done.stderr.strip()]
        text = open(ini).read()
        # The device file does not exist: dqprog says which file it tried, as the program would open it.
        read = subprocess.run([dqprog, firmware, "3", "19200"], env=env, capture_output=True, text=True,
                              timeout=60)
        opened = re.findall(r"Error opening (.*)\.$", read.stdout, re.M)
        expected = wanted_path.replace("CONFIG", config)
        if opened[:1] != [expected]:
            problems.append("dqprog opened %s, not %s" % (opened, expected))
        # A section is added only where the file had none.
        headers_before, headers_after = ports_headers(before or ""), ports_headers(text)
        if headers_after != max(1, headers_before):
            problems.append("%d [Ports] headers, %d before" % (headers_after, headers_before))
        for line in (before or "").split("\n"):
            keep = line.strip() and not re.match(r"^\s*com3\s*=", line, re.I) and "[ports]" not in line.lower()
            if keep and line.strip() not in [l.strip() for l in text.split("\n")]:
                problems.append("lost the line %r" % line)
        if problems:
            problems.append("the file:\n" + text)
    return problems


def main():
    answer_usage(__doc__, sys.argv[1:], (2,))
    repository, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    script = os.path.join(repository, "scripts", "map-port.sh")
    dqprog = os.path.join(build, "bin", "dqprog")
    with tempfile.TemporaryDirectory(prefix="map-port-fw-") as folder:
        firmware = os.path.join(folder, "sample.dqb")
        subprocess.run([os.path.join(build, "bin", "mixweaver-devsim"), "--bootloader", "--sample-firmware",
                        firmware], check=True, capture_output=True)
        cases = [
            ("no settings file yet", None, "/dev/new-port", "/dev/new-port"),
            ("a mapping made before, below the program's own sections",
             PROGRAM_SECTIONS + "\n[Ports]\nCOM1=/dev/one\nCOM3=/dev/old\n", "/dev/new-port", "/dev/new-port"),
            ("the section and key written by hand in other cases, with blanks and a comment",
             "; by hand\n[ ports ]\n  com3 = /dev/old\n# the adapter\nCOM1=/dev/one\n" + PROGRAM_SECTIONS,
             "/dev/new-port", "/dev/new-port"),
            ("two [Ports] sections, as appending recipes left them",
             "[Ports]\nCOM1=/dev/one\n" + PROGRAM_SECTIONS + "[Ports]\nCOM3=/dev/old\n", "/dev/new-port",
             "/dev/new-port"),
            ("another section's COM3 is not the mapping",
             "[Other]\nCOM3=/dev/elsewhere\n", "/dev/new-port", "/dev/new-port"),
            ("a relative path is taken from the current folder", None, "dq-port", "CONFIG/dq-port"),
            ("a backslash in the path", None, "/tmp/odd\\name", "/tmp/odd\\name"),
        ]
        failures = 0
        for what, before, argument, wanted in cases:
            problems = run_case(script, dqprog, firmware, before, argument, wanted)
            print("%s: %s" % (what, "; ".join(problems) if problems else "ok"))
            failures += bool(problems)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
