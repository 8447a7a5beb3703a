#!/usr/bin/env python3
"""The program on the desktops it meets: X11 with two monitors, Wayland, the
end of a session, and the installed copy run by an ordinary user.

  platform_e2e.py PROGRAM [--prefix INSTALLED] [--keep]

- X11 with two monitors (one Xvfb screen split by RandR monitors, which Qt
  takes for two screens): a window kept on the second monitor comes back
  there; moved on it, Tak (clicked), SIGTERM, SIGHUP and SIGINT each end the
  program with status 0 after storing the new place.
- X11 under a window manager (openbox): the window centred by its frame to
  the nearest pixel, above the others while the exit question is open and
  in its place, its stacking given back after Nie.
- Wayland (weston's headless compositor): the window comes up with the
  desktop entry's name as its application id, a second
  instance is refused with its box, SIGTERM ends the first with status 0 and
  the stored place untouched.
- With --prefix (an installed tree, the program in bin/): the command run
  from PATH under Xvfb as the user nobody with a HOME of its own (when this
  runs as root); its profile lands in ~/.config/kalvenrum/ and nothing is
  written under the prefix.

Every wait has a timeout; a part whose tools are missing fails, naming them.
"""

import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_support import copy_program  # noqa: E402
from window_e2e import TIMEOUT, Failure, read_file as read, wait_for  # noqa: E402

TWIPS = 15
CAPTION = "Kalvenrum 1.6"
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def need(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise Failure(f"missing {', '.join(missing)}: run scripts/ensure-packages")


def profile_values(path):
    values = {}
    for line in (read(path) or b"").split(b"\r\n"):
        if b"=" in line:
            key, value = line.split(b"=", 1)
            values[key.decode("cp1250")] = value.decode("cp1250")
    return values


class Desktop:
    """Processes started here, each ended by its own id at the end."""

    def __init__(self, work):
        self.work = work
        self.procs = []

    def start(self, args, env, **kwargs):
        p = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, **kwargs)
        self.procs.append(p)
        return p

    def stop_all(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.kill()
                p.wait()

    def base_env(self, name):
        home = os.path.join(self.work, name, "home")
        run = os.path.join(self.work, name, "run")
        for d in (home, run):
            os.makedirs(d, mode=0o700, exist_ok=True)
        env = dict(os.environ)
        for var in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY", "SESSION_MANAGER",
                    "XDG_CONFIG_HOME", "KALVENRUM_EDITOR"):
            env.pop(var, None)
        env.update({"HOME": home, "XDG_RUNTIME_DIR": run, "LC_ALL": "C.UTF-8"})
        return env

    def xvfb(self, screens):
        """An Xvfb of its own with the given monitors ("WxH") side by side at
        the top; its display."""
        need("Xvfb", "xdotool", "xrandr")
        sizes = [tuple(int(n) for n in size.split("x")) for size in screens]
        read_end, write_end = os.pipe()
        args = ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset", "-screen", "0",
                f"{sum(w for w, _ in sizes)}x{max(h for _, h in sizes)}x24"]
        self.start(args, os.environ, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(deadline - time.monotonic(), 0))
            if not ready:
                raise Failure("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb ended at start")
            number += chunk
        os.close(read_end)
        display = ":" + number.decode().strip()
        if len(sizes) > 1:
            # Xinerama's heads of several Xvfb screens all lie at 0,0 and
            # RandR reports one output: RandR monitors (at 96 dpi) make the
            # screens Qt sees.
            left = 0
            for i, (w, h) in enumerate(sizes):
                subprocess.run(["xrandr", "--setmonitor", f"monitor{i}",
                                f"{w}/{w * 254 // 960}x{h}/{h * 254 // 960}+{left}+0",
                                "screen" if i == 0 else "none"],
                               env=dict(os.environ, DISPLAY=display), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, check=True)
                left += w
        return display


def xdotool(env, *args):
    r = subprocess.run(["xdotool", *args], env=env, stdin=subprocess.DEVNULL,
                       capture_output=True, text=True)
    return r.stdout.strip() if r.returncode == 0 else ""


def window_of(env, pid):
    def found():
        ids = xdotool(env, "search", "--all", "--pid", str(pid), "--name", "^" + CAPTION + "$").split()
        return ids[-1] if ids else None
    return wait_for(f"the window of process {pid}", found)


def place_of(env, window):
    values = dict(item.split("=", 1) for item in xdotool(env, "getwindowgeometry", "--shell", window).split())
    return int(values["X"]), int(values["Y"])


def image(env, window):
    return subprocess.run(["import", "-window", window, "ppm:-"], env=env, stdin=subprocess.DEVNULL,
                          capture_output=True).stdout


def painted(env, window):
    """The window drawn: its picture holds more than one colour."""
    data = image(env, window)
    if not data.startswith(b"P6"):
        return False
    fields = data.split(maxsplit=4)
    pixels = fields[4] if len(fields) == 5 else b""
    return len({pixels[i:i + 3] for i in range(0, min(len(pixels), 3 * 200000), 3 * 97)}) > 1


def click(env, window, twips):
    """A click on the centre of a 945 x 585 twips button at its left and top."""
    xdotool(env, "mousemove", "--window", window, str((twips[0] + 472) // TWIPS),
            str((twips[1] + 292) // TWIPS), "click", "1")


def ended(p, what):
    try:
        return p.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"{what}: the program did not end")


# ----- X11 ------------------------------------------------------------------------

WYJSCIE = (3000, 3480)  # the buttons' left and top in twips (shell/layout.cpp)
TAK = (4440, 3480)


def x11(desktop, program):
    env = desktop.base_env("x11")
    env["DISPLAY"] = desktop.xvfb(["1024x768", "800x600"])
    env["QT_QPA_PLATFORM"] = "xcb"
    program = copy_program(program, os.path.join(desktop.work, "x11", "bin"))
    profile = os.path.join(os.path.dirname(program), "kalvenrum.INI")
    # Wholly on the second monitor: a place tested against the first alone
    # would be off the screen and the window centred there.
    kept = (1200, 100)
    timings = []
    for n, end in enumerate(("Tak", signal.SIGTERM, signal.SIGHUP, signal.SIGINT)):
        name = end if isinstance(end, str) else end.name
        with open(profile, "wb") as f:
            f.write(b"[Kalvo]\r\nLeft=%d\r\nTop=%d\r\n" % (kept[0] * TWIPS, kept[1] * TWIPS))
        p = desktop.start([program], env)
        window = window_of(env, p.pid)
        wait_for("the window on its stored place", lambda: place_of(env, window) == kept)
        # Moved by the user on the second monitor, the new place is stored.
        moved = (1100 + 20 * n, 150 + 10 * n)
        xdotool(env, "windowmove", window, str(moved[0]), str(moved[1]))
        wait_for("the window moved", lambda: place_of(env, window) == moved)
        wait_for("the window drawn", lambda: painted(env, window))
        if end == "Tak":
            # The clicks reach the program in their order: the one on Tak
            # after the exit question that the first opened.
            click(env, window, WYJSCIE)
            started = time.monotonic()
            click(env, window, TAK)
        else:
            started = time.monotonic()
            p.send_signal(end)  # as a logout, a closed terminal, Ctrl+C
        status = ended(p, name)
        timings.append(f"{name} {1000 * (time.monotonic() - started):.0f} ms")
        if status != 0:
            raise Failure(f"{name} ended the program with status {status}")
        stored = profile_values(profile)
        if (stored.get("Left"), stored.get("Top")) != (str(moved[0] * TWIPS), str(moved[1] * TWIPS)):
            raise Failure(f"after {name} the profile holds {stored}, the window was at {moved}")
    print("x11, two monitors: the window came back to the second; Tak, SIGTERM, SIGHUP, SIGINT: "
          f"status 0, new place stored; to the end ({', '.join(timings)})")


# ----- X11 under a window manager ------------------------------------------------

NIE = (6840, 3480)


def xprop(env, *args):
    r = subprocess.run(["xprop", *args], env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    return r.stdout if r.returncode == 0 else ""


def frame_of(env, window):
    """The window's frame as (left, top, width, height) on the screen, or
    None before the window manager has framed it."""
    extents = xprop(env, "-id", window, "_NET_FRAME_EXTENTS").partition("=")[2].replace(",", " ").split()
    info = subprocess.run(["xwininfo", "-id", window], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    if len(extents) != 4 or "Absolute upper-left X" not in values:
        return None
    left, right, top, bottom = (int(n) for n in extents)
    if left + right + top + bottom == 0:
        return None
    return (int(values["Absolute upper-left X"]) - left, int(values["Absolute upper-left Y"]) - top,
            int(values["Width"]) + left + right, int(values["Height"]) + top + bottom)


def window_manager(desktop, program):
    """Centred by its frame once the window manager has framed it, to the
    nearest pixel; above every other window while the exit question is open,
    where it was."""
    need("openbox", "xprop", "xwininfo")
    env = desktop.base_env("wm")
    env["DISPLAY"] = desktop.xvfb(["1024x768"])
    env["QT_QPA_PLATFORM"] = "xcb"
    config = os.path.join(desktop.work, "wm", "rc.xml")
    with open(config, "w") as f:
        f.write("<openbox_config/>\n")
    desktop.start(["openbox", "--config-file", config], env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the window manager", lambda: "window id" in xprop(env, "-root", "_NET_SUPPORTING_WM_CHECK"))
    program = copy_program(program, os.path.join(desktop.work, "wm", "bin"))
    p = desktop.start([program], env)
    window = window_of(env, p.pid)

    def centred():
        frame = frame_of(env, window)
        if frame is None:
            return None
        _, _, w, h = frame
        # Half a pixel goes to the right and down, as qRound gives it.
        expected = (int((1024 - w) / 2 + 0.5), int((768 - h) / 2 + 0.5))
        return frame if frame[:2] == expected else None
    try:
        frame = wait_for("the window centred by its frame", centred)
    except Failure:
        raise Failure(f"under a window manager the frame is {frame_of(env, window)} on a 1024x768 screen")
    wait_for("the window drawn", lambda: painted(env, window))

    def above():
        return "_NET_WM_STATE_ABOVE" in xprop(env, "-id", window, "_NET_WM_STATE")
    click(env, window, WYJSCIE)
    wait_for("the window on top during the exit question", above)
    if frame_of(env, window) != frame:
        raise Failure(f"the exit question moved the window from {frame} to {frame_of(env, window)}")
    click(env, window, NIE)
    wait_for("the window's stacking given back after Nie", lambda: not above())
    if frame_of(env, window) != frame or p.poll() is not None:
        raise Failure(f"after Nie the window is at {frame_of(env, window)} (was {frame}), status {p.poll()}")
    p.send_signal(signal.SIGTERM)
    status = ended(p, "SIGTERM under a window manager")
    if status != 0:
        raise Failure(f"SIGTERM under a window manager ended the program with status {status}")
    print(f"x11 with a window manager: frame {frame[2]}x{frame[3]} centred at {frame[0]},{frame[1]}; "
          "on top during the exit question, in its place; Nie gave the stacking back")


# ----- Wayland ------------------------------------------------------------------

def wayland(desktop, program):
    need("weston")
    env = desktop.base_env("wayland")
    socket = "kalvenrum-test-%d" % os.getpid()
    weston_log = os.path.join(desktop.work, "wayland", "weston.log")
    with open(weston_log, "wb") as log:
        desktop.start(["weston", "--backend=headless-backend.so", "--use-pixman", "--width=1024",
                       "--height=768", "--socket=" + socket, "--idle-time=0"], env,
                      stdout=log, stderr=subprocess.STDOUT)
    wait_for("weston's socket", lambda: os.path.exists(os.path.join(env["XDG_RUNTIME_DIR"], socket)))
    env.update({"WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client"})
    program = copy_program(program, os.path.join(desktop.work, "wayland", "bin"))
    profile = os.path.join(os.path.dirname(program), "kalvenrum.INI")
    stored = b"[Kalvo]\r\nLeft=1234\r\nTop=567\r\n"
    with open(profile, "wb") as f:
        f.write(stored)

    def shown(log_path):
        # The client's side of the protocol: a toplevel with the window's
        # title whose surface got a buffer after the compositor configured it.
        text = (read(log_path) or b"").decode("utf-8", "replace")
        titled = f'set_title("{CAPTION}")' in text
        configured = text.find("xdg_surface@") >= 0 and ".configure(" in text
        drawn = ".attach(wl_buffer@" in text
        return titled and configured and drawn

    first_log = os.path.join(desktop.work, "wayland", "first.log")
    with open(first_log, "wb") as log:
        first = desktop.start([program], env, stdout=subprocess.DEVNULL, stderr=log)
    wait_for("the window on the compositor", lambda: shown(first_log))
    # The compositor finds the window's menu entry and icon by its
    # application id: the desktop entry's file name without ".desktop".
    entries = [n[:-len(".desktop")] for n in os.listdir(DATA) if n.endswith(".desktop")]
    ids = re.findall(r'set_app_id\("([^"]*)"\)', (read(first_log) or b"").decode("utf-8", "replace"))
    if len(entries) != 1 or ids[-1:] != entries:
        raise Failure(f"under Wayland the application id is {ids}, the desktop entries are {entries}")

    second_log = os.path.join(desktop.work, "wayland", "second.log")
    with open(second_log, "wb") as log:
        second = desktop.start([program], env, stdout=subprocess.DEVNULL, stderr=log)
    wait_for("the second instance's box", lambda: shown(second_log))
    if second.poll() is not None:
        raise Failure(f"the second instance ended with {second.returncode} instead of showing its box")
    second.kill()  # nobody is there to press OK
    second.wait()
    if first.poll() is not None:
        raise Failure(f"the first instance ended with {first.returncode} beside the second")

    first.send_signal(signal.SIGTERM)
    status = ended(first, "SIGTERM under Wayland")
    if status != 0:
        raise Failure(f"SIGTERM under Wayland ended the program with status {status}")
    if read(profile) != stored:
        raise Failure(f"under Wayland the stored place changed: {read(profile)!r}")
    print("wayland: window shown, second instance refused with its box, SIGTERM: status 0, place untouched")


# ----- The installed copy as an ordinary user --------------------------------------

def installed(desktop, prefix):
    need("setpriv", "import")
    if os.geteuid() != 0:
        print("installed: not root, so not run as the user nobody; skipped")
        return
    env = desktop.base_env("installed")
    # A copy of the tree where the user nobody may read it (the build tree
    # may lie in a folder only its owner enters).
    copied = os.path.join(desktop.work, "installed", "prefix")
    shutil.copytree(prefix, copied, symlinks=True)
    prefix = copied
    home = env["HOME"]
    shutil.chown(home, "nobody", "nogroup")
    shutil.chown(env["XDG_RUNTIME_DIR"], "nobody", "nogroup")
    env["DISPLAY"] = desktop.xvfb(["1024x768"])
    env["QT_QPA_PLATFORM"] = "xcb"
    env["PATH"] = os.path.join(prefix, "bin") + os.pathsep + env.get("PATH", "")
    before = sorted((os.path.join(d, n), os.stat(os.path.join(d, n)).st_mtime_ns)
                    for d, _, names in os.walk(prefix) for n in names)
    p = desktop.start(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                       "kalvenrum"], env, cwd=home)
    window = window_of(env, p.pid)
    place = wait_for("the window placed", lambda: place_of(env, window))
    wait_for("the installed copy's window drawn", lambda: painted(env, window))
    shot = os.path.join(desktop.work, "installed", "window.png")
    subprocess.run(["import", "-window", "root", shot], env=env, check=False)
    p.send_signal(signal.SIGTERM)
    status = ended(p, "the installed copy")
    if status != 0:
        raise Failure(f"the installed copy ended with status {status}")
    profile = os.path.join(home, ".config", "kalvenrum", "kalvenrum.INI")
    stored = profile_values(profile)
    if stored.get("Left") != str(place[0] * TWIPS):
        raise Failure(f"the installed copy's profile {profile} holds {stored}")
    if os.stat(profile).st_uid != pwd_uid("nobody"):
        raise Failure("the profile does not belong to the user who ran the program")
    after = sorted((os.path.join(d, n), os.stat(os.path.join(d, n)).st_mtime_ns)
                   for d, _, names in os.walk(prefix) for n in names)
    if after != before:
        raise Failure("the installed copy wrote under its prefix")
    print(f"installed: run from PATH as nobody, profile in {profile}, prefix untouched; screenshot {shot}")


def pwd_uid(name):
    import pwd
    return pwd.getpwnam(name).pw_uid


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--prefix", help="an installed tree to run from PATH as nobody")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="kalvenrum-platform-")
    os.chmod(work, 0o755)  # the user nobody reaches its own HOME below it
    desktop = Desktop(work)
    ok = False
    try:
        x11(desktop, os.path.abspath(args.program))
        window_manager(desktop, os.path.abspath(args.program))
        wayland(desktop, os.path.abspath(args.program))
        if args.prefix:
            installed(desktop, os.path.abspath(args.prefix))
        ok = True
    except Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
    finally:
        desktop.stop_all()
        if ok and not args.keep:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"files kept in {work}", file=sys.stderr)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
