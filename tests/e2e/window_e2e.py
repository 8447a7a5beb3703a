#!/usr/bin/env python3
"""The built program end to end: started under its own Xvfb and driven by real
key and mouse events, as a user works it.

It enters a birth date with the mouse, a computation date with the keyboard,
steps days, opens the summary and the chart, saves the person, clears the
readout and loads the person back, writes a report, answers the conversion
dialog with the mouse and leaves through the exit question. Meanwhile a second
instance is started and must refuse to run. Then the files the window wrote are
compared byte for byte with what the command line writes for the same answers,
and the process must have ended by itself.

Every step waits for the outcome it needs, read through AT-SPI as a screen
reader reads it (the question's box and what it holds, the dates of the
readout, the exit question's Tak), on the screen (the summary's title, the
chart's colours), on the disk (the profile, the report, the copy) or from
the process (a window, its end), each with a timeout; never for a fixed pause
or the first change of the screen, so that a busy machine only makes it
slower.

Needs Xvfb, xdotool, ImageMagick's import, dbus and at-spi2-core with
python3-pyatspi (scripts/ensure-packages installs them). On a failure the
temporary folder with the last screenshots is kept and named.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from e2e_support import (TIMEOUT, Failure, Walk, accessible_env, copy_program, python_with_atspi,
                         start_session_bus, start_xvfb, wait_for)

TWIPS_PER_PIXEL = 15
CAPTION = "Kalvenrum 1.6"

BIRTH = "05-03-1975"
DATE = "21-06-1997"
# The readout's forms of the dates (years of the 1900s in two digits).
BIRTH_SHOWN = "05-03-75"
DATE_SHOWN = "21-06-97"
NEXT_DAY_SHOWN = "22-06-97"
PERSON = "Jan Kowalski"


def px(twips):
    return twips // TWIPS_PER_PIXEL


# Centres of the controls the test clicks, in pixels of their window's client
# area (shell/layout.cpp and shell/export/standard_layout.cpp, in twips).
D1BTN = (px(480 + 945 // 2), px(240 + 585 // 2))
# Option3D5 "Latin 2" inside Panel3D5 (120, 450) inside Panel3D4 (3240, 480).
OPTION_LATIN2 = (px(3240 + 120 + 105 + 300), px(480 + 450 + 210 + 195 // 2))
KONWERSJA = (px(240 + 2775 // 2), px(2160 + 375 // 2))
WYJSCIE = (px(3000 + 945 // 2), px(3480 + 585 // 2))
TAK = (px(4440 + 945 // 2), px(3480 + 585 // 2))
# Regions that tell the screens apart: the summary's green title, and the
# left part of the chart surface, where only the chart draws pure red.
TITLE_REGION = (px(240), px(180), px(7695), px(435))
CHART_REGION = (px(240), px(765), px(3800), px(1600))

# The Windows-1250 bytes of the Polish letters (and the three parking codes)
# and what they become in code page 852.
LATIN2 = {0xA5: 0xA4, 0xC6: 0x8F, 0xCA: 0xA8, 0xA3: 0x9D, 0xD1: 0xE3, 0xD3: 0xE0, 0x8C: 0x97,
          0x8F: 0x8D, 0xAF: 0xBD, 0xB9: 0xA5, 0xE6: 0x86, 0xEA: 0xA9, 0xB3: 0x88, 0xF1: 0xE4,
          0xF3: 0xA2, 0x9C: 0x98, 0x9F: 0xAB, 0xBF: 0xBE, 0xC8: 0x8F, 0xAA: 0xC8, 0xAC: 0x9D}


def peak_memory_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def read_file(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


class Session:
    def __init__(self, program, work, days):
        self.program_source = program
        self.work = work
        self.days = days
        self.procs = []
        self.shot_count = 0
        self.bin = os.path.join(work, "bin")
        self.out = os.path.join(work, "out")
        for sub in ("bin", "out", "home", "config", "run", "cli"):
            os.makedirs(os.path.join(work, sub), mode=0o700, exist_ok=True)
        # The program in a folder of its own: its profile and report proposal
        # land beside it, the help file is read from there.
        self.program = copy_program(program, self.bin)
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "SESSION_MANAGER", "KALVENRUM_EDITOR"):
            self.env.pop(name, None)
        self.env.update({
            "HOME": os.path.join(work, "home"),
            "XDG_CONFIG_HOME": os.path.join(work, "config"),
            "XDG_RUNTIME_DIR": os.path.join(work, "run"),  # the single-instance lock
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
        })

    # ----- processes -------------------------------------------------------

    def start(self, args, env=None, **kwargs):
        p = subprocess.Popen(args, env=self.env if env is None else env, stdin=subprocess.DEVNULL, **kwargs)
        self.procs.append(p)
        return p

    def start_display(self):
        if shutil.which("Xvfb") is None or shutil.which("xdotool") is None or shutil.which("import") is None:
            raise Failure("Xvfb, xdotool or import is missing: run scripts/ensure-packages")
        self.xvfb, self.env["DISPLAY"] = start_xvfb(self.start)
        # The program's accessible tree on a bus of this test's own.
        accessible_env(self.env, self.work)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(self.start)
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[name] = self.env[name]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi
        from gi.repository import GLib
        self.walk = Walk(pyatspi)
        self.glib = GLib
        self.menus = []  # the pop-up menus that have shown

        def showing(event):
            if event.detail1 and event.source is not None and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
                self.menus.append(event.source)
        self.menu_listener = showing
        pyatspi.Registry.registerEventListener(showing, "object:state-changed:showing")

    def pump_events(self):
        """Hands the AT-SPI events that have come to their listeners."""
        context = self.glib.MainContext.default()
        while context.iteration(False):
            pass

    # ----- what the window shows, as a screen reader reads it --------------

    def main_tree(self):
        return wait_for("the main window in the accessible tree", lambda: self.walk.window(CAPTION))

    def wait_question(self, what):
        """An open question: its answer box shows; the box."""
        return wait_for(what, lambda: (self.walk.editable(self.main_tree()) or [None])[0])

    def wait_answer(self, what, text):
        """The open question's box holds text."""
        def holds():
            boxes = self.walk.editable(self.main_tree())
            return bool(boxes) and self.walk.text(boxes[0]) == text
        wait_for(f"{what} ({text!r} in the answer box)", holds)

    def wait_next_question(self, what, answered):
        """The question after the one answered with the text answered: a
        box that holds something else."""
        def asked():
            boxes = self.walk.editable(self.main_tree())
            return bool(boxes) and self.walk.text(boxes[0]) != answered
        wait_for(what, asked)

    def wait_readout(self, what, shown=(), gone=()):
        """No question open, and the readout shows each text of shown and
        none of gone."""
        def reads():
            tree = self.main_tree()
            if self.walk.editable(tree):
                return False
            texts = set(self.walk.texts(tree))
            return all(t in texts for t in shown) and not any(t in texts for t in gone)
        wait_for(f"{what} (showing {list(shown)}, not {list(gone)})", reads)

    def stop_all(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()

    # ----- X ---------------------------------------------------------------

    def x(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env, stdin=subprocess.DEVNULL,
                           capture_output=True, text=True, timeout=TIMEOUT)
        if check and r.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)} failed: {r.stderr.strip()}")
        return r.stdout

    def find_window(self, what, name, pid=None):
        args = ["search", "--onlyvisible"]
        if pid is not None:
            args += ["--all", "--pid", str(pid)]
        args += ["--name", name]

        def found():
            ids = self.x(*args, check=False).split()
            return ids[0] if ids else None
        return wait_for(what, found)

    def geometry(self, window):
        values = dict(line.split("=", 1) for line in self.x("getwindowgeometry", "--shell", window).split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def shot(self, window):
        """The window's client area as (width, height, RGB bytes)."""
        r = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=self.env, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=TIMEOUT)
        if r.returncode != 0:
            return None
        data = r.stdout
        fields, pos = [], 0
        while len(fields) < 4:  # P6, width, height, maximum
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        return int(fields[1]), int(fields[2]), data[pos + 1:]

    def save_shot(self, window, label):
        self.shot_count += 1
        subprocess.run(["import", "-window", window, os.path.join(self.work, f"{self.shot_count:02d}-{label}.png")],
                       env=self.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)

    @staticmethod
    def count_colour(image, region, rgb, tolerance=60):
        """Pixels of the region near the colour (smoothed text and lines
        blend into the background)."""
        width, _, pixels = image
        x0, y0, w, h = region
        n = 0
        for y in range(y0, y0 + h):
            row = pixels[(y * width + x0) * 3:(y * width + x0 + w) * 3]
            for i in range(0, len(row), 3):
                if (abs(row[i] - rgb[0]) <= tolerance and abs(row[i + 1] - rgb[1]) <= tolerance
                        and abs(row[i + 2] - rgb[2]) <= tolerance):
                    n += 1
        return n

    def key(self, *keys):
        self.x("key", "--delay", "30", *keys)

    def type(self, text):
        self.x("type", "--delay", "20", text)

    def click(self, window, point):
        self.x("mousemove", "--window", window, str(point[0]), str(point[1]), "click", "1")


# ----- the user's session ------------------------------------------------------


def run_window(s):
    s.start_display()
    main = s.start([s.program], cwd=s.work)
    win = s.find_window("the main window", "^Kalvenrum 1\\.6$", pid=main.pid)
    width, height = s.geometry(win)
    if abs(width - px(8175)) > 1 or abs(height - px(4335)) > 1:
        raise Failure(f"the main window is {width}x{height} pixels")
    wait_for("the main window's first painting", lambda: s.shot(win))
    s.save_shot(win, "started")

    # A second instance meanwhile: its stop box, OK, and it ends by itself;
    # the first keeps running and nothing was written.
    # It needs no screen reader: Qt's AT-SPI bridge holds each key until the
    # bus has answered for it and never frees what it still holds when the
    # program ends, which the sanitizers would count against the program.
    second_log = os.path.join(s.work, "second.log")
    plain = {k: v for k, v in s.env.items() if k not in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "DBUS_SESSION_BUS_ADDRESS")}
    with open(second_log, "wb") as log:
        second = s.start([s.program], cwd=s.work, stderr=log, env=plain)
    box = s.find_window("the second instance's box", "^Kalvenrum 1\\.6$", pid=second.pid)
    s.save_shot(box, "second-instance")
    s.x("windowfocus", "--sync", box)
    s.key("Return")
    try:
        status = second.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("the second instance did not end after its box was answered")
    if status != 0:
        said = (read_file(second_log) or b"").decode(errors="replace")[-2000:]
        raise Failure(f"the second instance ended with status {status}: {said}")
    if main.poll() is not None:
        raise Failure(f"the first instance ended (status {main.returncode}) when the second started")
    if not set(os.listdir(s.bin)) <= {"kalvenrum", "kalvenrum-window.so", "kalvenrum-notify.so", "kalvenrum.TXT"}:
        raise Failure(f"files appeared beside the program: {sorted(os.listdir(s.bin))}")

    s.x("windowfocus", "--sync", win)
    # Birth date: the mouse on "Data urodzenia", then the answer typed.
    s.click(win, D1BTN)
    s.wait_question("the birth-date question")
    # The answer box's own context menu speaks Polish (Qt's translations).
    # A pop-up menu is no child of the application in the accessible tree:
    # it is reached through the event that says it shows.
    s.key("Menu")

    def menu_items():
        s.pump_events()
        for menu in s.menus:
            names = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
            if names:
                return names
        return None
    items = wait_for("the answer box's context menu", menu_items)
    s.save_shot("root", "context-menu")
    if not {"Cofnij", "Wklej", "Zaznacz wszystko"} <= {n.split("\t")[0].replace("&", "") for n in items}:
        raise Failure(f"the answer box's context menu is not in Polish: {items}")
    s.key("Escape")
    wait_for("the context menu to close", lambda: not s.walk.showing(s.menus[-1]))
    s.wait_question("the birth-date question after the menu")
    s.type(BIRTH)
    s.wait_answer("the typed birth date", BIRTH)
    # The selection through AT-SPI: the year, selected with the keyboard
    # from the end backwards, is the range of its characters.
    s.key("shift+Left", "shift+Left", "shift+Left", "shift+Left")

    def selection():
        boxes = s.walk.editable(s.main_tree())
        text = boxes[0].queryText() if boxes else None
        return text is not None and text.getNSelections() == 1 and tuple(text.getSelection(0)) == (6, 10)
    wait_for("the year selected in the answer box (characters 6 to 10)", selection)
    s.key("End")
    s.key("Return")
    s.wait_readout("the readout of the birth date", shown=[BIRTH_SHOWN])
    # Computation date: F3 and the answer.
    s.key("F3")
    s.wait_question("the computation-date question")
    s.type(DATE)
    s.wait_answer("the typed computation date", DATE)
    s.key("Return")
    s.wait_readout("the readout of the computation date", shown=[BIRTH_SHOWN, DATE_SHOWN])
    # Days forward and back: two, then one back, ends one day on.
    s.key("Right", "Right", "Left")
    s.wait_readout("the next day", shown=[NEXT_DAY_SHOWN], gone=[DATE_SHOWN])
    s.save_shot(win, "readout")

    green = (0, 128, 0)
    red = (255, 0, 0)

    def screen(what, test):
        return wait_for(what, lambda: (lambda img: img if img is not None and test(img) else None)(s.shot(win)))
    s.key("F5")
    summary = screen("the summary's green title", lambda img: s.count_colour(img, TITLE_REGION, green) > 50)
    s.save_shot(win, "summary")
    if s.count_colour(summary, CHART_REGION, red) > 0:
        raise Failure("the summary shows chart colours")
    s.key("F6")
    screen("the chart's red curve", lambda img: s.count_colour(img, CHART_REGION, red) > 100)
    s.save_shot(win, "chart")
    s.key("Return")
    s.wait_readout("the readout screen again", shown=[BIRTH_SHOWN, NEXT_DAY_SHOWN])
    screen("the readout without the summary's title and the chart",
           lambda img: s.count_colour(img, TITLE_REGION, green) == 0 and s.count_colour(img, CHART_REGION, red) == 0)

    # The person: saved with F11, the readout cleared, loaded with F12.
    profile = os.path.join(s.bin, "kalvenrum.INI")
    s.key("F11")
    s.wait_question("the name question")
    s.type(PERSON)
    s.wait_answer("the typed name", PERSON)
    s.key("Return")
    lines = (b"[Kalvo]", b"Data=05-03-75", "DzieńTygodnia=Środa".encode("cp1250"), b"Osoba=JAN KOWALSKI")

    def saved():
        stored = read_file(profile)
        return stored is not None and all(line + b"\r\n" in stored for line in lines)
    try:
        wait_for("the saved person in the profile", saved)
    except Failure:
        raise Failure(f"the profile lacks one of {lines}: {read_file(profile)!r}")
    s.wait_readout("the readout after the name", shown=[BIRTH_SHOWN])
    s.key("F9")
    s.wait_readout("the cleared readout", gone=[BIRTH_SHOWN])
    s.key("F12")
    s.wait_readout("the loaded person", shown=[BIRTH_SHOWN])
    s.key("F3")
    s.wait_question("the computation-date question")
    s.key("ctrl+a")
    s.type(DATE)
    s.wait_answer("the typed computation date", DATE)
    s.key("Return")
    s.wait_readout("the readout of the computation date", shown=[BIRTH_SHOWN, DATE_SHOWN])

    # The report: F7, the file name, the day count, then the dialog.
    report = os.path.join(s.out, "RAPORT.PRN")
    name = os.path.join(s.out, "raport")
    s.key("F7")
    s.wait_question("the file-name question")
    s.key("ctrl+a")
    s.type(name)
    s.wait_answer("the typed file name", name)
    s.key("Return")
    s.wait_next_question("the day-count question", name)
    # Nothing is written before the day count is accepted.
    if read_file(report) is not None:
        raise Failure("the file-name answer made the report file before the day count")
    s.key("ctrl+a")
    s.type(str(s.days))
    s.wait_answer("the typed day count", str(s.days))
    started = time.monotonic()
    s.key("Return")
    dialog = s.find_window("the conversion dialog", "^Standard polskich znaków$", pid=main.pid)
    s.report_seconds = time.monotonic() - started
    dialog_tree = wait_for("the conversion dialog in the accessible tree",
                           lambda: s.walk.window("Standard polskich znaków"))
    s.save_shot(dialog, "dialog")
    s.click(dialog, OPTION_LATIN2)

    def latin2_checked():
        options = s.walk.by_name(dialog_tree, "Latin 2")
        return bool(options) and options[0].getState().contains(s.walk.a.STATE_CHECKED)
    wait_for("Latin 2 chosen", latin2_checked)
    converted = os.path.join(s.out, "KALVO.PRN")
    s.click(dialog, KONWERSJA)
    wait_for("the dialog to close", lambda: not s.x("search", "--onlyvisible", "--all", "--pid", str(main.pid),
                                                     "--name", "^Standard polskich", check=False).split())
    wait_for("the converted copy", lambda: read_file(converted) is not None)
    s.x("windowfocus", "--sync", win)
    s.save_shot(win, "reported")

    # The exit question and Tak, with the mouse: no key is still on its way
    # through the AT-SPI bridge when the program ends (see the second
    # instance above).
    s.click(win, WYJSCIE)
    wait_for("the exit question's Tak", lambda: any(
        n.getRole() == s.walk.a.ROLE_PUSH_BUTTON for n in s.walk.by_name(s.main_tree(), "Tak")))
    s.save_shot(win, "exit-question")
    s.peak_kb = peak_memory_kb(main.pid)
    s.click(win, TAK)
    try:
        status = main.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end after Tak")
    if status != 0:
        raise Failure(f"the program ended with status {status}")
    stored = read_file(profile) or b""
    if b"\r\nLeft=" not in stored or b"\r\nTop=" not in stored:
        raise Failure(f"the exit stored no window position: {stored!r}")
    return read_file(report), read_file(converted)


def run_command_line(s):
    """The same answers through the command line."""
    folder = os.path.join(s.work, "cli")
    result = subprocess.run([s.program_source, "--birth", BIRTH, "--date", DATE, "--report",
                             os.path.join(folder, "raport"), "--days", str(s.days), "--standard", "latin2",
                             "--dest", os.path.join(folder, "KALVO.PRN")],
                            env=s.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    if result.returncode != 0:
        raise Failure(f"the command line failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return read_file(os.path.join(folder, "RAPORT.PRN")), read_file(os.path.join(folder, "KALVO.PRN"))


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def compare(what, got, expected):
    if got is None:
        raise Failure(f"{what}: the window wrote no file")
    if got != expected:
        i = first_difference(got, expected)
        raise Failure(f"{what}: {len(got)} bytes, expected {len(expected)}; first difference at byte {i}: "
                      f"{got[max(0, i - 20):i + 20]!r} against {expected[max(0, i - 20):i + 20]!r}")


def main():
    python_with_atspi()
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program", help="the built program (build/app/kalvenrum)")
    parser.add_argument("--days", type=int, default=10, help="the report's day count")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="kalvenrum-e2e-")
    s = Session(os.path.abspath(args.program), work, args.days)
    ok = False
    try:
        report, converted = run_window(s)
        cli_report, cli_converted = run_command_line(s)
        rows = len(re.findall(rb"\r\n\| +\d+ \| \d\d-\d\d-\d{4} \|", report or b""))
        compare("the report", report, cli_report)
        compare("the converted copy", converted, cli_converted)
        # The copy is the report byte for byte through the code-page-852 map.
        compare("the converted copy against the report", converted, bytes(LATIN2.get(b, b) for b in report))
        header = "  Biorytm dla osoby urodzonej w środę, 5 Marca 1975 roku.\r\n".encode("cp1250")
        if not report.startswith(header) or rows != args.days:
            raise Failure(f"the report starts {report[:80]!r} with {rows} rows")
        print(f"window end to end: {rows} rows, report and copy as the command line's "
              f"(report of {args.days} days to the dialog: {s.report_seconds:.2f} s, "
              f"window's peak memory {s.peak_kb / 1024:.1f} MB)")
        ok = True
    except Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        if "DISPLAY" in s.env:
            s.save_shot("root", "failure")
    finally:
        s.stop_all()
        if ok and not args.keep:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"files and screenshots kept in {work}", file=sys.stderr)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
