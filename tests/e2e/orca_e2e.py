#!/usr/bin/env python3
"""The built program with the screen reader Orca beside it, driven by keys
alone: passes only when Orca said what the user needs to hear.

Under an Xvfb and a session bus of its own, Orca runs with a private
configuration, its speech switched off and its debug file on: the file's
SPEECH OUTPUT lines are what it would say. The test types a birth date and a
date, steps a day, has a date refused, writes a report through its two
questions and the conversion dialog, opens the list of persons and answers
the exit question, and waits for each of these in Orca's speech: the
readout with the physical percentage and its sign in words, the refusal,
each question's text, the dialogs' titles and their selected options, the
report's end and the exit question.

Needs Xvfb, xdotool, dbus, at-spi2-core and orca (scripts/ensure-packages
installs them). Every wait has a timeout.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

from e2e_support import (TIMEOUT, Failure, atspi_leak_suppressions, copy_program, missing_tool, python_with_atspi, start,
                         start_session_bus, start_xvfb, wait_for)

TOOLS = ("Xvfb", "xdotool", "dbus-daemon", "orca")

HERE = os.path.dirname(os.path.abspath(__file__))
# Orca answers every key the program sees before the program goes on: on a
# busy machine both fall behind, so a wait for speech may take longer than
# one for the program alone (a wait ends as soon as the speech is there).
SPEECH_TIMEOUT = 3 * TIMEOUT
MAIN_TITLE = "Kalvenrum 1.6"


class Speech:
    """What Orca said, read from its debug file; each wait looks at what
    was said after the line the previous wait matched."""

    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'")

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return [m.group(1) for m in map(self.LINE.search, f) if m]
        except FileNotFoundError:
            return []

    def wait(self, what, pattern, timeout=SPEECH_TIMEOUT):
        regex = re.compile(pattern)

        def said():
            lines = self.lines()
            for i in range(self.seen, len(lines)):
                if regex.search(lines[i]):
                    self.seen = i + 1
                    return lines[i]
            return None
        try:
            return wait_for(f"Orca to say {what} ({pattern!r})", said, timeout=timeout)
        except Failure as e:
            recent = "\n  ".join(self.lines()[self.seen:][-15:])
            raise Failure(f"{e}; what it said since:\n  {recent}")


def end_leftovers(work):
    """Ends what the session bus started on the test's behalf and outlives it
    (the accessibility bus, whose address lies in the test's folder)."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                cmdline = f.read().decode(errors="replace")
        except OSError:
            continue
        if work in cmdline and int(pid) != os.getpid():
            try:
                os.kill(int(pid), 15)
            except OSError:
                pass


def main():
    if len(sys.argv) < 2:
        print("usage: orca_e2e.py PROGRAM", file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    # Orca and the AT-SPI bindings are the system Python's.
    try:
        python_with_atspi()
    except Failure as missing:
        print(missing, file=sys.stderr)
        return 1
    problem = missing_tool(TOOLS)
    if problem:
        print(problem, file=sys.stderr)
        return 1

    procs = []
    work = tempfile.mkdtemp(prefix="kalvenrum-orca-")
    keep = False
    try:
        for sub in ("bin", "home", "config", "run", "orca"):
            os.makedirs(os.path.join(work, sub), mode=0o700)
        copy_program(program, os.path.join(work, "bin"))
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS",
                            "AT_SPI_BUS_ADDRESS", "QT_ACCESSIBILITY", "NO_AT_BRIDGE")}
        # Orca's settings stay in the test's folder, and the desktop settings
        # it switches on in memory.
        env.update({"HOME": os.path.join(work, "home"), "XDG_CONFIG_HOME": os.path.join(work, "config"),
                    "XDG_DATA_HOME": os.path.join(work, "home"), "XDG_RUNTIME_DIR": os.path.join(work, "run"),
                    "GSETTINGS_BACKEND": "memory", "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"})
        atspi_leak_suppressions(env, work)
        _, env["DISPLAY"] = start_xvfb(start(procs))
        env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(lambda args, **kw: start(procs)(args, env=env, **kw))

        debug_file = os.path.join(work, "orca-debug.txt")
        with open(os.path.join(work, "orca.log"), "w") as log:
            start(procs)(["/usr/bin/python3", os.path.join(HERE, "orca_launcher.py"), "--debug-file", debug_file,
                          "--disable", "speech", "--disable", "braille", "--user-prefs", os.path.join(work, "orca")],
                         env=env, stdout=log, stderr=subprocess.STDOUT)

        def debug_says(text):
            try:
                with open(debug_file, encoding="utf-8", errors="replace") as f:
                    return text in f.read()
            except FileNotFoundError:
                return False
        wait_for("Orca to start", lambda: debug_says("Startup complete"), timeout=60)
        speech = Speech(debug_file)

        app = start(procs)([os.path.join(work, "bin", "kalvenrum")], env=env, cwd=work)

        def window(title):
            found = subprocess.run(["xdotool", "search", "--name", "^" + re.escape(title) + "$"], env=env,
                                   capture_output=True, text=True).stdout.split()
            return found[0] if found else None

        target = {"id": wait_for("the window on the display", lambda: window(MAIN_TITLE))}

        def into(title):
            """The keys go to this window from now on: it gets the input focus
            (there is no window manager to give it)."""
            target["id"] = wait_for(f"the window {title!r}", lambda: window(title))
            subprocess.run(["xdotool", "windowfocus", "--sync", target["id"]], env=env, capture_output=True)

        def keys(*names):
            subprocess.run(["xdotool", "windowfocus", "--sync", target["id"]], env=env, capture_output=True)
            subprocess.run(["xdotool", "key", "--delay", "40", *names], env=env, check=True)

        def type_text(text):
            subprocess.run(["xdotool", "type", "--delay", "40", text], env=env, check=True)

        def answer(text):
            keys("ctrl+a")
            type_text(text)
            keys("Return")

        # The birth date, then a fixed date: the readout is spoken.
        keys("F2")
        speech.wait("the birth-date question", r"PODAJ DATĘ URODZENIA")
        answer("05 03 1975")
        speech.wait("the readout", r"notification Data urodzenia: 05-03-75")
        keys("F3")
        speech.wait("the date question", r"PODAJ DATĘ WYZNACZENIA BIORYTMU")
        answer("02 01 2027")
        speech.wait("the readout with its sign", r"Data biorytmu: 02-01-2027 .*Fizyczny plus 73,1%, rośnie")
        # A day on: the new date and the percentages.
        keys("Right")
        speech.wait("the next day's readout", r"Data biorytmu: 03-01-2027 .*Fizyczny plus 88,8%.*Emocjonalny plus")

        # A refused date.
        keys("F3")
        speech.wait("the date question again", r"PODAJ DATĘ WYZNACZENIA BIORYTMU")
        answer("31 2 2020")
        speech.wait("the refusal", r"Podano błędną datę !!!")
        keys("Return")

        # The report: its two questions, the conversion dialog, its end.
        keys("F7")
        speech.wait("the file-name question", r"Podaj NAZWĘ PLIKU.*UWAGA !!!")
        # The proposal (beside the program, in the test's folder) is taken:
        # a long typed path is a burst of events a busy Orca falls behind on.
        keys("Return")
        speech.wait("the day-count question", r"Podaj na ile dni")
        answer("3")
        into("Standard polskich znaków")
        speech.wait("the conversion dialog's title", r"Standard polskich znaków dialog")
        keys("shift+Tab")
        speech.wait("the selected option", r"^Mazovia")
        speech.wait("its state", r"^selected radio button")
        keys("Escape")
        speech.wait("the report's end", r"Biorytm nagrany do pliku")

        # The list of persons.
        into(MAIN_TITLE)
        keys("alt+o")
        into("Użytkownicy")
        speech.wait("the list's title", r"Użytkownicy dialog")
        keys("shift+Tab")
        speech.wait("the selected slot", r"^selected radio button")
        speech.wait("its place", r"^1 z 8")
        keys("Escape")

        # The exit question, answered.
        into(MAIN_TITLE)
        keys("F10")
        speech.wait("the exit question", r"Czy na pewno chcesz wyjść \?")
        keys("Return")
        wait_for("the program to end", lambda: app.poll() is not None)
        if app.returncode != 0:
            raise Failure(f"the program ended with status {app.returncode}")
        print("screen reader end to end: passed")
        return 0
    except Failure as e:
        keep = True
        print(f"FAILED: {e}\n(the folder {work} is kept)", file=sys.stderr)
        return 1
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
        end_leftovers(work)
        if not keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
