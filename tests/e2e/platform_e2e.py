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
- SIGTERM while the dialog Użytkownicy, the conversion dialog, the exit
  question or the second instance's box is open ends that instance through
  the exit sequence with status 0; so does SIGTERM at any moment of the
  start once the program holds the signal.
- The launch is completed as the menu entry's StartupNotify=true promises:
  on X11 the "remove" message of DESKTOP_STARTUP_ID, under Wayland (sway)
  XDG_ACTIVATION_TOKEN handed to the compositor.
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


# ----- A signal whatever is open, and at the start ---------------------------------

D1 = (480, 240)  # "Data urodzenia"'s left and top in twips


def window_named(env, pid, name):
    def found():
        ids = xdotool(env, "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", name).split()
        return ids[-1] if ids else None
    return wait_for(f"the window {name} of process {pid}", found)


def signal_with_something_open(desktop, program):
    """SIGTERM while a dialog, the exit question or a box is open ends the
    program through the exit sequence (its place stored) with status 0."""
    env = desktop.base_env("open")
    env["DISPLAY"] = desktop.xvfb(["1024x768"])
    env["QT_QPA_PLATFORM"] = "xcb"
    program = copy_program(program, os.path.join(desktop.work, "open", "bin"))
    profile = os.path.join(os.path.dirname(program), "kalvenrum.INI")
    report = os.path.join(desktop.work, "open", "raport")

    def persons(window, p):
        xdotool(env, "key", "alt+o")
        return window_named(env, p.pid, "ytkownicy$")

    def conversion(window, p):
        click(env, window, D1)
        # The keys are taken in order: each answer reaches its question.
        xdotool(env, "type", "--delay", "20", "05-03-75")
        xdotool(env, "key", "Return", "F7")
        xdotool(env, "type", "--delay", "20", report)
        xdotool(env, "key", "Return", "3", "Return")
        return window_named(env, p.pid, "^Standard polskich znak")

    def overwrite_question(window, p):
        # The destination named as the report itself: the dialog asks before
        # writing over it, in a box of its own over the dialog.
        dialog = conversion(window, p)
        before = set(xdotool(env, "search", "--all", "--onlyvisible", "--pid", str(p.pid), "--name", ".").split())
        xdotool(env, "mousemove", "--window", dialog, str((240 + 120 + 2535 // 2) // TWIPS),
                str((1440 + 120 + 285 // 2) // TWIPS), "click", "1")
        xdotool(env, "key", "ctrl+a", "BackSpace")
        xdotool(env, "type", "--delay", "20", os.path.join(os.path.dirname(report), "RAPORT.PRN"))
        xdotool(env, "mousemove", "--window", dialog, str((240 + 2775 // 2) // TWIPS),
                str((2160 + 375 // 2) // TWIPS), "click", "1")
        wait_for("the question over the dialog", lambda: set(xdotool(
            env, "search", "--all", "--onlyvisible", "--pid", str(p.pid), "--name", ".").split()) - before - {dialog})

    def exit_question(window, p):
        before = image(env, window)
        xdotool(env, "key", "F10")
        wait_for("the exit question", lambda: image(env, window) != before)

    done = []
    for name, bring_up in (("Użytkownicy", persons), ("Standard polskich znaków", conversion),
                           ("the question over it", overwrite_question), ("the exit question", exit_question)):
        if os.path.exists(profile):
            os.remove(profile)
        p = desktop.start([program], env, cwd=os.path.join(desktop.work, "open"))
        window = window_of(env, p.pid)
        wait_for("the window's first painting", lambda: image(env, window))
        xdotool(env, "windowfocus", "--sync", window)
        bring_up(window, p)
        if p.poll() is not None:
            raise Failure(f"the program ended with {p.returncode} before SIGTERM with {name} open")
        p.send_signal(signal.SIGTERM)
        status = ended(p, f"SIGTERM with {name} open")
        if status != 0:
            raise Failure(f"SIGTERM with {name} open ended the program with status {status}")
        if "Left" not in profile_values(profile):
            raise Failure(f"SIGTERM with {name} open stored no place: the exit sequence did not run")
        done.append(name)

    # The second instance's refusal box: SIGTERM ends that instance with
    # status 0, the first runs on.
    first = desktop.start([program], env)
    window_of(env, first.pid)
    second = desktop.start([program], env)
    window_named(env, second.pid, "^" + CAPTION + "$")
    second.send_signal(signal.SIGTERM)
    status = ended(second, "SIGTERM to the second instance's box")
    if status != 0:
        raise Failure(f"SIGTERM to the second instance's box ended it with status {status}")
    if first.poll() is not None:
        raise Failure(f"the first instance ended with {first.returncode} beside the second")
    first.send_signal(signal.SIGTERM)
    if ended(first, "SIGTERM to the first instance") != 0:
        raise Failure("SIGTERM ended the first instance with a status other than 0")
    done.append("the second instance's box")
    print(f"x11: SIGTERM with {', '.join(done)} open: status 0 through the exit sequence")

def wayland_box_signal(desktop, program):
    """Under Wayland (weston's headless compositor) SIGTERM to the second
    instance while its refusal box is up ends it with status 0."""
    need("weston")
    env = desktop.base_env("wayland-box")
    socket = "kalvenrum-box-%d" % os.getpid()
    with open(os.path.join(desktop.work, "wayland-box", "weston.log"), "wb") as log:
        desktop.start(["weston", "--backend=headless-backend.so", "--use-pixman", "--width=1024",
                       "--height=768", "--socket=" + socket, "--idle-time=0"], env,
                      stdout=log, stderr=subprocess.STDOUT)
    wait_for("weston's socket", lambda: os.path.exists(os.path.join(env["XDG_RUNTIME_DIR"], socket)))
    env.update({"WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client"})
    program = copy_program(program, os.path.join(desktop.work, "wayland-box", "bin"))
    logs = []
    procs = []
    for name in ("first", "second"):
        log_path = os.path.join(desktop.work, "wayland-box", name + ".log")
        with open(log_path, "wb") as log:
            procs.append(desktop.start([program], env, stdout=subprocess.DEVNULL, stderr=log))
        logs.append(log_path)
        # Shown: a surface with a buffer attached after its configure.
        wait_for(f"the {name} instance's surface", lambda: ".attach(wl_buffer@" in
                 (read(log_path) or b"").decode("utf-8", "replace"))
    first, second = procs
    if second.poll() is not None:
        raise Failure(f"the second instance ended with {second.returncode} instead of showing its box")
    second.send_signal(signal.SIGTERM)
    status = ended(second, "SIGTERM to the second instance's box under Wayland")
    if status != 0:
        raise Failure(f"SIGTERM to the second instance's box under Wayland ended it with status {status}")
    first.send_signal(signal.SIGTERM)
    if ended(first, "SIGTERM to the first instance under Wayland") != 0:
        raise Failure("SIGTERM ended the first instance under Wayland with a status other than 0")
    print("wayland: SIGTERM to the second instance's box: status 0")



def loading_the_window(pid):
    """Whether the process has mapped the window module: it is past its
    own start and on the way to the window."""
    try:
        with open(f"/proc/{pid}/maps") as f:
            return "kalvenrum-window.so" in f.read()
    except OSError:
        return True  # ended already: its status tells


def signal_at_the_start(desktop, program):
    """SIGTERM at moments of the first 60 ms after the program loads the
    window module (while Qt starts, the window is made and the profile
    read) ends it with status 0, never by the signal (143)."""
    env = desktop.base_env("start")
    env["DISPLAY"] = desktop.xvfb(["1024x768"])
    env["QT_QPA_PLATFORM"] = "xcb"
    program = copy_program(program, os.path.join(desktop.work, "start", "bin"))
    statuses = []
    for delay_ms in range(0, 61, 4):
        p = desktop.start([program], env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the window module loaded", lambda: loading_the_window(p.pid), interval=0.001)
        time.sleep(delay_ms / 1000)  # the moment of the signal is what is tested
        p.send_signal(signal.SIGTERM)
        statuses.append(ended(p, f"SIGTERM {delay_ms} ms into the start"))
    if any(statuses):
        raise Failure(f"SIGTERM at the start ended the program with statuses {statuses}")
    print(f"start: SIGTERM at {len(statuses)} moments of the first 60 ms of the window's start: status 0 each time")


# ----- Startup notification ------------------------------------------------------

def children_of(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(n) for n in f.read().split()]
    except OSError:
        return []


def startup_notification(desktop, program):
    """The menu entry says StartupNotify=true: the window completes the
    launch the desktop announced. On X11 it sends the "remove" message of
    its DESKTOP_STARTUP_ID (seen in what it writes to the X server); under
    Wayland it hands its XDG_ACTIVATION_TOKEN to the compositor (sway, which
    has xdg-activation, run as the user nobody when this runs as root)."""
    need("strace")
    env = desktop.base_env("startup")
    env["DISPLAY"] = desktop.xvfb(["1024x768"])
    env.update({"QT_QPA_PLATFORM": "xcb", "DESKTOP_STARTUP_ID": "kv-7"})
    program = copy_program(program, os.path.join(desktop.work, "startup", "bin"))
    # The message goes in chunks of 20 bytes: this one is whole in the first.
    trace = os.path.join(desktop.work, "startup", "x11.trace")
    # LeakSanitizer (of a sanitizer build) cannot work under a tracer.
    traced_env = dict(env, ASAN_OPTIONS=env.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    tracer = desktop.start(["strace", "-f", "-qq", "-e", "trace=write,writev,sendmsg", "-s", "65536", "-o", trace,
                            program], traced_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the startup notification's remove message",
             lambda: "remove: ID=kv-7\\0" in (read(trace) or b"").decode("latin-1"))
    for pid in children_of(tracer.pid):
        os.kill(pid, signal.SIGTERM)
    if ended(tracer, "the traced window") != 0:
        raise Failure("the traced window did not end with status 0")

    need("sway")
    env = desktop.base_env("activation")
    run = env["XDG_RUNTIME_DIR"]
    as_user = []
    if os.geteuid() == 0:  # sway refuses to run as root
        shutil.chown(run, "nobody", "nogroup")
        as_user = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
    config = os.path.join(desktop.work, "activation", "sway.config")
    with open(config, "w") as f:
        f.write("")
    os.chmod(os.path.dirname(config), 0o755)
    os.chmod(config, 0o644)
    sway_env = dict(env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman",
                    HOME=run)
    with open(os.path.join(desktop.work, "activation", "sway.log"), "wb") as log:
        desktop.start(as_user + ["sway", "-c", config], sway_env, stdout=log, stderr=subprocess.STDOUT)
    socket = wait_for("sway's socket", lambda: next(
        (n for n in sorted(os.listdir(run)) if n.startswith("wayland-") and not n.endswith(".lock")), None))
    env.update({"WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client",
                "XDG_ACTIVATION_TOKEN": "kalvenrum-token-7"})
    log_path = os.path.join(desktop.work, "activation", "client.log")
    with open(log_path, "wb") as log:
        p = desktop.start([program], env, stdout=subprocess.DEVNULL, stderr=log)
    wait_for("the activation with the token", lambda: 'activate("kalvenrum-token-7", wl_surface@' in
             (read(log_path) or b"").decode("utf-8", "replace"))
    p.send_signal(signal.SIGTERM)
    if ended(p, "the window under sway") != 0:
        raise Failure("SIGTERM under sway ended the window with a status other than 0")
    print("startup notification: X11 remove message of DESKTOP_STARTUP_ID sent; "
          "Wayland XDG_ACTIVATION_TOKEN handed to the compositor")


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
        signal_with_something_open(desktop, os.path.abspath(args.program))
        wayland_box_signal(desktop, os.path.abspath(args.program))
        signal_at_the_start(desktop, os.path.abspath(args.program))
        startup_notification(desktop, os.path.abspath(args.program))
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
