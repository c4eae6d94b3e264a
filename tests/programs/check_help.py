#!/usr/bin/env python3
"""Every program and script of the tree answers --help and -h with its usage on standard output and exit 0,
and refuses an option it does not know with its usage and exit 2, and neither run reads a device, starts a
window or writes a file: each runs in an empty folder, with an empty home and no display, and both are still
empty afterwards.

Usage: check_help.py REPOSITORY BUILD
"""

import glob
import os
import subprocess
import sys
import tempfile

USAGE = __doc__[__doc__.index("Usage:"):]
LIMIT_S = 120  # a safety limit only: a loaded machine may hold a process back

# The console uploader's usage, as it has always printed it (after its banner).
DQPROG_USAGE = (
    "\nUsage:  DQPROG <filename> [com port #] [baud rate]\n\nExample:\n   dqprog dq5746-2.1.0.dqb 1 19200\n"
    "   This example programs the DQ device on COM 1 with dq5746-2.1.0.dqb at 19200 bps.\n\n"
    "If no COM port is specified, the default is 2.\nIf no baud rate is specified, the default is 115200.\n\n"
    "Valid COM Ports:   1 - 256\nValid Baud Rates:  9600, 19200, 38400, 115200\n\n")


def programs(repository, build):
    """(name, command before the option, text the usage holds) of every program and script: a program's usage
    line, a script's own name (its usage is the synopsis at its head)."""
    binary = os.path.join(build, "bin")
    found = [(name, [os.path.join(binary, name)], "usage: " + name) for name in
             ("mixweaver", "mixweaver-devsim", "mkcombos", "mkdefaults", "mkexamples", "fileglance-host")]
    found += [("mixweaver-devsim " + mode, [os.path.join(binary, "mixweaver-devsim"), mode],
               "usage: mixweaver-devsim " + mode) for mode in ("pty", "tcp", "--bootloader")]
    found.append(("dqprog", [os.path.join(binary, "dqprog")], DQPROG_USAGE))
    found += [(os.path.basename(b), [b], "usage: ") for b in sorted(glob.glob(os.path.join(binary, "*_bench")))]
    scripts = ["run.sh", "test.sh"] + sorted(os.path.relpath(p, repository) for p in
                                             glob.glob(os.path.join(repository, "scripts", "*")) +
                                             glob.glob(os.path.join(repository, "tests", "*", "*.py")))
    # A script runs as it is started: through its first line (the Python ones run by ctest need not be
    # executable); a module without one is no program.
    for script in scripts:
        path = os.path.join(repository, script)
        with open(path, errors="replace") as f:
            first = f.readline()
        if first.startswith("#!"):
            found.append((script, first[2:].split() + [path], os.path.basename(script)))
    return found


def listing(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, ds, fs in os.walk(folder) for f in ds + fs)


def run(command, scratch):
    """The run's exit status, standard output and error, and what it left in its folder or home."""
    work, home = os.path.join(scratch, "work"), os.path.join(scratch, "home")
    for folder in (work, home):
        os.makedirs(folder)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_STATE_HOME=os.path.join(home, ".local/state"))
    try:
        done = subprocess.run(command, cwd=work, env=env, capture_output=True, text=True, timeout=LIMIT_S,
                              stdin=subprocess.DEVNULL)
        status, out, err = done.returncode, done.stdout, done.stderr
    except subprocess.TimeoutExpired:
        status, out, err = "no end within %d s" % LIMIT_S, "", ""
    left = listing(work) + ["~/" + p for p in listing(home)]
    return status, out, err, left


def problems_of(name, command, usage, scratch):
    problems = []
    for option in ("--help", "-h"):
        status, out, err, left = run(command + [option], os.path.join(scratch, option))
        what = "%s %s" % (name, option)
        if status != 0:
            problems.append("%s: exit %s, not 0 (%s)" % (what, status, (err or out).strip()[:300]))
        if usage.lower() not in out.lower():
            problems.append("%s: the usage (%r) is not on standard output: %r" % (what, usage[:60], out[:300]))
        if err:
            problems.append("%s: wrote to standard error: %r" % (what, err[:300]))
        if left:
            problems.append("%s: left %s" % (what, ", ".join(left[:5])))
    status, out, err, left = run(command + ["--no-such-option"], os.path.join(scratch, "unknown"))
    what = name + " --no-such-option"
    if status != 2:
        problems.append("%s: exit %s, not 2 (%s)" % (what, status, (err or out).strip()[:300]))
    if usage.lower() not in (out + err).lower():
        problems.append("%s: the usage (%r) is not shown: %r" % (what, usage[:60], (out + err)[:300]))
    if left:
        problems.append("%s: left %s" % (what, ", ".join(left[:5])))
    return problems


def main():
    if any(a in ("-h", "--help") for a in sys.argv[1:]):
        sys.stdout.write(USAGE)
        return 0
    if len(sys.argv) != 3 or any(a.startswith("-") for a in sys.argv[1:]):
        sys.stderr.write(USAGE)
        return 2
    repository, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    problems = []
    for name, command, usage in programs(repository, build):
        with tempfile.TemporaryDirectory(prefix="help-check-") as scratch:
            found = problems_of(name, command, usage, scratch)
        print("%-34s %s" % (name, "ok" if not found else "FAILED"))
        problems += found
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
