#!/usr/bin/env python3
"""Runs a command on an X server of its own, with a window manager (openbox) or without one.

    run_with_wm.py [--no-wm] [--limit SECONDS] -- COMMAND [ARGS...]

Each run takes a display no other X server of the machine uses, so parallel runs never share a screen;
Xvfb says when it is ready (-displayfd). With the window
manager, the command starts only once openbox has taken the screen: openbox runs its start-up command when
it manages the screen, and that command writes to a pipe this script waits on (bounded, never a sleep).
The command gets DISPLAY, QT_QPA_PLATFORM=xcb and, with the window manager, MW_LAYOUT_WM_TITLE_FONT (the
face the title bars are drawn in, as openbox-rc.xml names it). Both servers are ended by their process ids
when the command ends; the command's exit status is this script's.
"""
import argparse
import os
import random
import re
import select
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TITLE_FONT = "DejaVu Sans,8,bold"
# The servers start in well under a second; the limit is for a machine that is very busy.
START_LIMIT_S = 120


def wait_readable(fd, process, what, log=None):
    """The line the process writes to fd once it is ready; an error when it ends first or takes too long.
    The whole line is read before the caller closes fd: Xvfb writes the newline on its own and dies when it
    cannot."""
    deadline = time.monotonic() + START_LIMIT_S
    line = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if ready:
            line += os.read(fd, 64)
            if line.endswith(b"\n"):
                return line.decode().strip()
        if process.poll() is not None:
            said = open(log).read().strip() if log else ""
            raise RuntimeError(f"{what} ended before it was ready ({process.returncode}): {said}")
        if time.monotonic() > deadline:
            raise RuntimeError(f"{what} did not start within {START_LIMIT_S} s")


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--no-wm", action="store_true", help="a bare X server, no window manager")
    parser.add_argument("--screen", default="1280x1024x24")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command")

    servers = []
    with tempfile.TemporaryDirectory(prefix="mw-wm-") as folder:
        try:
            # Another X server coming or going on the same machine can take the display Xvfb has just
            # announced; the servers are then started again on another.
            for attempt in range(1, 4):
                try:
                    env = start_servers(args, folder, servers)
                    break
                except RuntimeError as e:
                    for process in reversed(servers):
                        stop(process)
                    servers.clear()
                    if attempt == 3:
                        raise
                    print(f"run_with_wm.py: {e}; starting again", file=sys.stderr)
            return subprocess.call(command, env=env)
        finally:
            for process in reversed(servers):
                stop(process)


def free_display():
    """A display number no X server on this machine uses: none has its lock file or its socket, the
    abstract one included (other developers' servers may have it without a lock file this machine sees)."""
    with open("/proc/net/unix") as sockets:
        taken = {int(m) for m in re.findall(r"/tmp/\.X11-unix/X(\d+)", sockets.read())}
    while True:
        number = random.randrange(200, 60000)
        if number not in taken and not os.path.exists(f"/tmp/.X{number}-lock"):
            return number


def start_servers(args, folder, servers):
    """Starts Xvfb and, unless told not to, openbox; returns the environment for the command."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", f":{free_display()}", "-displayfd", str(write_end), "-screen", "0", args.screen, "-dpi", "96",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    servers.append(xvfb)
    os.close(write_end)
    try:
        display = ":" + wait_readable(read_end, xvfb, "Xvfb")
    finally:
        os.close(read_end)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    if args.no_wm:
        return env
    fifo = os.path.join(folder, f"ready-{time.monotonic_ns()}")
    os.mkfifo(fifo)
    # Opened for reading and writing, the pipe never blocks the opening and waits for data.
    ready = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
    log_path = os.path.join(folder, "openbox.log")
    with open(log_path, "w") as log:
        openbox = subprocess.Popen(
            ["openbox", "--sm-disable", "--config-file", os.path.join(HERE, "openbox-rc.xml"),
             "--startup", f"sh -c 'echo managed > {fifo}'"],
            env=dict(env, HOME=folder, XDG_CONFIG_HOME=folder, XDG_CACHE_HOME=folder),
            stdout=log, stderr=log)
    servers.append(openbox)
    try:
        wait_readable(ready, openbox, "openbox", log_path)
    finally:
        os.close(ready)
    env["MW_LAYOUT_WM_TITLE_FONT"] = TITLE_FONT
    return env


if __name__ == "__main__":
    sys.exit(main())
