#!/usr/bin/env python3
"""kalvenrum --notify against a real notification service: dunst on an Xvfb
of its own, on a session bus of its own that starts no service by itself.
What arrived is read back with dunstctl (close-all, then history): a
critical day gives exactly its notification, a span without one none, two
stored persons two; without dunst the one error line and status 1.

Sending opens no GUI library (watched with strace).

Needs Xvfb, dbus-daemon, dunst, dunstctl and strace (scripts/ensure-packages)."""

import json
import os
import select
import shutil
import subprocess
import sys
import tempfile

from e2e_support import Failure, TIMEOUT, copy_program, start, start_xvfb, wait_for

# A bus that only carries messages: no service folders, so that nothing is
# started on demand and "dunst absent" means absent.
BUS_CONFIG = """<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# Windows-1250, as the window writes its profile: the current person and
# one of the list, born on the same day.
PROFILE = ("[Kalvo]\r\nData=05-03-75\r\nDzieńTygodnia=Środa\r\nOsoba=ANNA NOWAK\r\n"
           "Osoba3=ŁUCJA ŻAK\r\nData3=05-03-75\r\nDzieńTygodnia3=Środa\r\n").encode("cp1250")

# From 17-09-1997 on, for a person born on 05-03-1975: the 18th is double
# (fizyczny ↑, intelektualny ↓), the 19th is no critical day.
TOMORROW_DOUBLE = ["--date", "17-09-97"]
NONE = ["--date", "19-09-97", "--ahead", "0"]
DOUBLE_BODY = "fizyczny ↑, intelektualny ↓ (podwójny)"


def start_bus(procs, folder, env):
    config = os.path.join(folder, "bus.conf")
    with open(config, "w") as f:
        f.write(BUS_CONFIG.format(folder=folder))
    bus = start(procs)(["dbus-daemon", f"--config-file={config}", "--nofork", "--print-address=1"], env=env,
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    ready, _, _ = select.select([bus.stdout], [], [], TIMEOUT)
    if not ready:
        raise Failure("the session bus did not start")
    return bus.stdout.readline().decode().strip()


def dunstctl(env, *args):
    return subprocess.run(["dunstctl", *args], env=env, capture_output=True, text=True, timeout=TIMEOUT)


class Dunst:
    """dunst on the test's display and bus, ready once it answers dunstctl."""

    def __init__(self, procs, env, folder):
        self.env = env
        self.process = start(procs)(["dunst", "-config", os.path.join(folder, "dunstrc")], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("dunst on the bus", lambda: self.process.poll() is None and dunstctl(env, "is-paused").returncode == 0)

    def arrived(self):
        """The notifications that arrived, oldest first: (summary, body, app name)."""
        if dunstctl(self.env, "close-all").returncode != 0:
            raise Failure("dunstctl close-all failed")
        history = dunstctl(self.env, "history")
        if history.returncode != 0:
            raise Failure("dunstctl history failed")
        entries = json.loads(history.stdout)["data"][0]
        return sorted(((e["summary"]["data"], e["body"]["data"], e["appname"]["data"]) for e in entries),
                      key=lambda n: n[0])

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=TIMEOUT)


def main():
    if len(sys.argv) < 2:
        print("usage: notify_e2e.py PROGRAM", file=sys.stderr)
        return 2
    for tool in ("Xvfb", "dbus-daemon", "dunst", "dunstctl", "strace"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing: run scripts/ensure-packages", file=sys.stderr)
            return 1
    procs = []
    work = tempfile.mkdtemp(prefix="kalvenrum-notify-")
    failures = []
    try:
        for sub in ("bin", "home", "config", "run", "bus"):
            os.makedirs(os.path.join(work, sub), mode=0o700)
        program = copy_program(os.path.abspath(sys.argv[1]), os.path.join(work, "bin"))
        with open(os.path.join(work, "bin", "kalvenrum.INI"), "wb") as f:
            f.write(PROFILE)
        with open(os.path.join(work, "dunstrc"), "w") as f:
            f.write("[global]\n    notification_limit = 0\n    history_length = 100\n")
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER")}
        env.update({"HOME": os.path.join(work, "home"), "XDG_CONFIG_HOME": os.path.join(work, "config"),
                    "XDG_RUNTIME_DIR": os.path.join(work, "run"), "LC_ALL": "C.UTF-8"})
        _, env["DISPLAY"] = start_xvfb(start(procs))
        env["DBUS_SESSION_BUS_ADDRESS"] = start_bus(procs, os.path.join(work, "bus"), env)

        def notify(*args, environment=env):
            return subprocess.run([program, "--notify", *args], env=environment, capture_output=True, text=True,
                                  timeout=TIMEOUT, cwd=work)

        def check(what, condition, detail=""):
            if not condition:
                failures.append(f"{what}: {detail}")

        cases = [
            ("a critical day tomorrow", ["--birth", "05-03-75", *TOMORROW_DOUBLE],
             [("Jutro dzień krytyczny: ur. 05-03-75", DOUBLE_BODY, "Kalvenrum")]),
            ("a stored person", ["--person", "łucja żak", *TOMORROW_DOUBLE],
             [("Jutro dzień krytyczny: ŁUCJA ŻAK", DOUBLE_BODY, "Kalvenrum")]),
            ("a span without a critical day", ["--birth", "05-03-75", *NONE], []),
            ("the two stored persons", TOMORROW_DOUBLE,
             [("Jutro dzień krytyczny: ANNA NOWAK", DOUBLE_BODY, "Kalvenrum"),
              ("Jutro dzień krytyczny: ŁUCJA ŻAK", DOUBLE_BODY, "Kalvenrum")]),
            ("the two stored persons without a critical day", NONE, []),
        ]
        for what, args, expected in cases:
            dunst = Dunst(procs, env, work)
            run = notify(*args)
            check(what, run.returncode == 0 and run.stdout == "" and run.stderr == "",
                  f"status {run.returncode}, out {run.stdout!r}, err {run.stderr!r}")
            arrived = dunst.arrived()
            check(what, arrived == expected, f"arrived {arrived!r}, expected {expected!r}")
            dunst.stop()

        # Sending opens no GUI library: Qt's D-Bus module needs QtCore alone.
        dunst = Dunst(procs, env, work)
        log = os.path.join(work, "openat.log")
        # A leak checker cannot work under a tracer.
        traced = subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat,open", "-o", log, program, "--notify",
                                 "--birth", "05-03-75", *TOMORROW_DOUBLE], env=dict(env, ASAN_OPTIONS="detect_leaks=0"),
                                capture_output=True, text=True, timeout=TIMEOUT, cwd=work)
        with open(log, errors="replace") as f:
            opened = f.read()
        check("sent under strace", traced.returncode == 0 and len(dunst.arrived()) == 1, traced.stderr)
        check("the libraries of --notify", "kalvenrum-notify.so" in opened and "libQt6DBus.so" in opened and
              "libQt6Gui.so" not in opened and
              "libQt6Widgets.so" not in opened and "kalvenrum-window.so" not in opened, "Gui, Widgets or the window")
        dunst.stop()

        # No notification service on the bus, then no bus at all: one line, status 1.
        absent = notify("--birth", "05-03-75", *TOMORROW_DOUBLE)
        check("dunst absent", absent.returncode == 1 and absent.stdout == "" and
              absent.stderr == "Brak usługi powiadomień pulpitu (org.freedesktop.Notifications)\n",
              f"status {absent.returncode}, err {absent.stderr!r}")
        nobus = dict(env, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(work, "bus", "none"))
        without = notify("--birth", "05-03-75", *TOMORROW_DOUBLE, environment=nobus)
        check("no session bus", without.returncode == 1 and without.stdout == "" and
              without.stderr.count("\n") == 1 and without.stderr.startswith("Brak magistrali sesji D-Bus"),
              f"status {without.returncode}, err {without.stderr!r}")
        # Nothing to send needs no bus.
        quiet = notify("--birth", "05-03-75", *NONE, environment=nobus)
        check("nothing to send without a bus", quiet.returncode == 0 and quiet.stderr == "",
              f"status {quiet.returncode}, err {quiet.stderr!r}")
    except Failure as e:
        failures.append(str(e))
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAIL", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
