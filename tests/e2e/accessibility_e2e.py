#!/usr/bin/env python3
"""The built program as a screen reader reaches it: started under its own Xvfb
with a session bus of its own, its accessible tree walked through AT-SPI.

It walks the readout, the message of a refused date, the list of persons and
the conversion dialog, and fails on a control without a name, an option
button without its role or its checked state, a message without the alert
role, a readout without the text interface before it shows anything, a
focused object that is not showing, a window or dialog without its role, an
options' container that is no named panel, a person's slot that does not say
its place, and a control that a question hid and that does not come back
visible and showing. On the Polish keyboard layout it types the Polish letters with AltGr
into the answer box, and Alt with letters into the conversion dialog's
destination, reading back through AT-SPI what the boxes hold.

Needs Xvfb, xdotool, setxkbmap, dbus and at-spi2-core with python3-pyatspi
(scripts/ensure-packages installs them). Every wait has a timeout.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import e2e_support
from e2e_support import (TIMEOUT, Failure, atspi_leak_suppressions, copy_program, missing_tool, python_with_atspi, start,
                         start_session_bus, start_xvfb, wait_for)

TOOLS = ("Xvfb", "xdotool", "setxkbmap", "dbus-daemon")

POLISH = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"


class Walk(e2e_support.Walk):
    """The accessible tree of the program's windows, and the rules it keeps."""

    def has_text_interface(self, node):
        try:
            node.queryText()
            return True
        except NotImplementedError:
            return False

    def check_focus(self, root, where):
        """Whatever says it is focused is showing."""
        stack = [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            state = node.getState()
            if state.contains(self.a.STATE_FOCUSED) and not state.contains(self.a.STATE_SHOWING):
                raise Failure(f"{where}: the {node.getRoleName()} {node.name!r} is focused but not showing")
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))

    def check(self, root, where):
        """Every control that shows has a name; options are radio buttons."""
        problems = []
        for n in self.nodes(root):
            role = n.getRole()
            if not n.name and role not in self.unnamed:
                problems.append(f"{where}: a nameless {n.getRoleName()} (text {self.text(n)!r})")
        if problems:
            raise Failure("\n".join(problems))

    def check_options(self, root, where, names, checked):
        states = []
        for name in names:
            nodes = self.by_name(root, name)
            if len(nodes) != 1 or nodes[0].getRole() != self.a.ROLE_RADIO_BUTTON:
                raise Failure(f"{where}: the option {name!r} is no radio button: "
                              f"{[n.getRoleName() for n in nodes]}")
            # (Qt 6.4's bridge says checked, not checkable.)
            states.append(nodes[0].getState().contains(self.a.STATE_CHECKED))
        if states.count(True) != 1 or states[names.index(checked)] is not True:
            raise Failure(f"{where}: checked {states} for {names}, expected {checked!r} alone")


def main():
    if len(sys.argv) < 2:
        print("usage: accessibility_e2e.py PROGRAM", file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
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
    work = tempfile.mkdtemp(prefix="kalvenrum-a11y-")
    keep = False
    try:
        for sub in ("bin", "home", "config", "run"):
            os.makedirs(os.path.join(work, sub), mode=0o700)
        copy_program(program, os.path.join(work, "bin"))
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS",
                            "AT_SPI_BUS_ADDRESS")}
        env.update({"HOME": os.path.join(work, "home"), "XDG_CONFIG_HOME": os.path.join(work, "config"),
                    "XDG_RUNTIME_DIR": os.path.join(work, "run"), "QT_QPA_PLATFORM": "xcb",
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LC_ALL": "C.UTF-8"})
        atspi_leak_suppressions(env, work)
        _, env["DISPLAY"] = start_xvfb(start(procs))
        env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(lambda args, **kw: start(procs)(args, env=env, **kw))
        os.environ.update(env)
        subprocess.run(["setxkbmap", "pl"], env=env, check=True)
        import pyatspi
        walk = Walk(pyatspi)

        app = subprocess.Popen([os.path.join(work, "bin", "kalvenrum")], env=env, cwd=work,
                               stdin=subprocess.DEVNULL)
        procs.append(app)
        main_window = wait_for("the window in the accessible tree", lambda: walk.window("Kalvenrum 1.6"))
        wid = wait_for("the window on the display", lambda: subprocess.run(
            ["xdotool", "search", "--sync", "--name", "^Kalvenrum 1.6$"], env=env, capture_output=True,
            text=True).stdout.split())[0]

        def keys(*names):
            subprocess.run(["xdotool", "windowactivate", "--sync", wid], env=env, capture_output=True)
            subprocess.run(["xdotool", "key", "--delay", "40", *names], env=env, check=True)

        def type_text(text):
            subprocess.run(["xdotool", "type", "--delay", "40", text], env=env, check=True)

        def answer_box():
            # The one text box, named by its question.
            boxes = [n for n in walk.nodes(main_window) if n.getRole() == pyatspi.ROLE_TEXT and n.name.startswith("P")]
            return boxes[0] if boxes else None

        # The window is a frame; its readouts offer their texts before there
        # is anything to read.
        if main_window.getRole() != pyatspi.ROLE_FRAME:
            raise Failure(f"the main window is a {main_window.getRoleName()}")
        for name in ("Data urodzenia", "Dzień tygodnia urodzenia", "Fizyczny, ocena", "Fizyczny, procent"):
            shown = [n for n in walk.by_name(main_window, name) if n.getRole() != pyatspi.ROLE_PUSH_BUTTON]
            if not shown or not walk.has_text_interface(shown[0]):
                raise Failure(f"{name!r} has no text interface before the first date")

        # The readout.
        keys("F2")
        wait_for("the birth-date question", answer_box)
        keys("ctrl+a")
        type_text("05 03 1975")
        keys("Return")
        wait_for("the readout", lambda: any(walk.text(n) == "05-03-1975" or walk.text(n) == "05-03-75"
                                            for n in walk.by_name(main_window, "Data urodzenia")))
        walk.check(main_window, "the readout")
        walk.check_focus(main_window, "the readout")
        # What the question hid is back, visible and showing.
        for name in ("Pomoc", "Wyjście", "Dzień następny", "Dzień życia"):
            back = [n for n in walk.nodes(main_window) if n.name == name]
            if not back or not all(n.getState().contains(pyatspi.STATE_VISIBLE) for n in back):
                raise Failure(f"{name!r} is not visible and showing after the question")
        percent = [n for n in walk.by_name(main_window, "Fizyczny, procent")]
        if not percent or not walk.text(percent[0]).startswith(("plus ", "minus ", "0")):
            raise Failure(f"the percentage reads {[walk.text(n) for n in percent]}")
        readout = [n for n in walk.by_name(main_window, "Data urodzenia") if n.getRole() != pyatspi.ROLE_PUSH_BUTTON]
        if walk.labelled_by(readout[0]) != ["Data urodzenia:"]:
            raise Failure(f"the birth date is labelled by {walk.labelled_by(readout[0])}")
        for cycle in ("Fizyczny", "Emocjonalny", "Intelektualny"):
            names = [cycle + ", procent", cycle + ", ocena"]
            for name in names:
                if len(walk.by_name(main_window, name)) != 1:
                    raise Failure(f"no single control named {name!r}")

        # AltGr with the nine letters and their capitals into the answer box.
        keys("F2")
        box = wait_for("the birth-date question", answer_box)
        keys("ctrl+a", "BackSpace")
        letters = {"ą": "a", "ć": "c", "ę": "e", "ł": "l", "ń": "n", "ó": "o", "ś": "s", "ź": "x", "ż": "z"}
        for letter in POLISH:
            base = letters[letter.lower()]
            keys(f"ISO_Level3_Shift+shift+{base}" if letter.isupper() else f"ISO_Level3_Shift+{base}")
        wait_for(f"{POLISH!r} in the answer box", lambda: walk.text(box) == POLISH)
        keys("Escape")

        # A refused date: the message is an alert.
        keys("F2")
        wait_for("the birth-date question", answer_box)
        keys("ctrl+a")
        type_text("31 2 1975")
        keys("Return")
        alert = wait_for("the message", lambda: [n for n in walk.by_name(main_window, "Komunikat")
                                                 if n.getRole() == pyatspi.ROLE_ALERT])
        if "Podano błędną datę !!!" not in walk.text(alert[0]):
            raise Failure(f"the message reads {walk.text(alert[0])!r}")
        walk.check(main_window, "the message")
        keys("Return")

        # The list of persons.
        keys("alt+o")
        users = wait_for("the list of persons", lambda: walk.window("Użytkownicy"))
        walk.check(users, "Użytkownicy")
        if users.getRole() != pyatspi.ROLE_DIALOG:
            raise Failure(f"Użytkownicy is a {users.getRoleName()}")
        groups = [n for n in walk.nodes(users) if n.getRole() == pyatspi.ROLE_PANEL and n.name]
        if not groups:
            raise Failure("Użytkownicy: the slots are in no named panel")
        options = [n for n in walk.nodes(users) if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
        if len(options) != 8 or [o.getState().contains(pyatspi.STATE_CHECKED) for o in options].count(True) != 1:
            raise Failure(f"Użytkownicy: {len(options)} radio buttons, checked "
                          f"{[o.getState().contains(pyatspi.STATE_CHECKED) for o in options]}")
        places = sorted((o.description for o in options), key=lambda d: int(d.split()[0]) if d[:1].isdigit() else 0)
        if places != [f"{n} z 8" for n in range(1, 9)]:
            raise Failure(f"Użytkownicy: the slots say {places}")
        for name in ("Imię Nazwisko", "Zapisz", "Otwórz", "Anuluj"):
            if not walk.by_name(users, name):
                raise Failure(f"Użytkownicy: nothing named {name!r}")
        keys("Escape")
        wait_for("the list of persons to close", lambda: walk.window("Użytkownicy") is None)

        # A report of three days, then the conversion dialog.
        keys("F2")
        wait_for("the birth-date question", answer_box)
        keys("ctrl+a")
        type_text("05 03 1975")
        keys("Return")
        keys("F7")
        wait_for("the report's name question", answer_box)
        keys("ctrl+a")
        name = os.path.join(work, "raport")
        type_text(name)
        wait_for("the typed file name", lambda: answer_box() is not None and walk.text(answer_box()) == name)
        keys("Return")
        wait_for("the day-count question", lambda: answer_box() is not None and walk.text(answer_box()) != name)
        keys("ctrl+a")
        type_text("3")
        keys("Return")
        dialog = wait_for("the conversion dialog", lambda: walk.window("Standard polskich znaków"))
        walk.check(dialog, "Standard polskich znaków")
        if dialog.getRole() != pyatspi.ROLE_DIALOG:
            raise Failure(f"Standard polskich znaków is a {dialog.getRoleName()}")
        if not [n for n in walk.by_name(dialog, "Standard docelowy") if n.getRole() == pyatspi.ROLE_PANEL]:
            raise Failure("Standard polskich znaków: the options are in no panel named 'Standard docelowy'")
        walk.check_options(dialog, "Standard polskich znaków", ["Latin 2", "Mazovia", "Bez polskich znaków"],
                           "Mazovia")
        destination = [n for n in walk.by_name(dialog, "Plik docelowy") if n.getRole() == pyatspi.ROLE_TEXT]
        if not destination or walk.labelled_by(destination[0]) != ["Plik docelowy"]:
            raise Failure("the destination field is not named and labelled by its caption")
        proposed = walk.text(destination[0])
        dialog_id = wait_for("the dialog on the display", lambda: subprocess.run(
            ["xdotool", "search", "--name", "^Standard polskich znaków$"], env=env, capture_output=True,
            text=True).stdout.split())[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", dialog_id], env=env, capture_output=True)
        # Letters that are no mnemonic of the dialog, then a letter typed
        # after them that shows that the field has taken them all.
        subprocess.run(["xdotool", "key", "--delay", "40", "alt+x", "alt+q", "alt+j", "End", "z"], env=env,
                       check=True)
        try:
            wait_for("the letter after the Alt keys", lambda: walk.text(destination[0]).endswith("z"))
        except Failure:
            raise Failure(f"the destination did not take the keys: {walk.text(destination[0])!r}")
        if walk.text(destination[0]) != proposed + "z":
            raise Failure(f"Alt with letters typed into the destination: {walk.text(destination[0])!r}")
        subprocess.run(["xdotool", "key", "Escape"], env=env, check=True)
        wait_for("the dialog to close", lambda: walk.window("Standard polskich znaków") is None)

        keys("F10")
        keys("Return")
        wait_for("the program to end", lambda: app.poll() is not None)
        if app.returncode != 0:
            raise Failure(f"the program ended with status {app.returncode}")
        print("accessibility end to end: passed")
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
        if not keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
