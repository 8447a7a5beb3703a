#!/usr/bin/env python3
"""Printing from the real window under its own Xvfb, driven by key and mouse
events: the conversion dialog's destination PRN against a CUPS scheduler of
the test's own (its configuration, spool and socket in a temporary folder, a
cups-pdf queue as the default printer), then with that queue stopped (the
I/O ERROR box, the dialog stays open, the report untouched), then against a
spooler that never answers (the wait box, Escape ends it; SIGTERM during the
wait ends the program).

Exits with 77 (skipped) where the scheduler cannot run: cupsd, cups-pdf or
poppler-utils missing, or not run by root (cups-pdf writes only then).
"""

import argparse
import os
import pwd
import random
import shutil
import signal
import string
import subprocess
import sys
import tempfile

from e2e_support import TIMEOUT, Failure, python_with_atspi, wait_for
from window_e2e import BIRTH, BIRTH_SHOWN, D1BTN, KONWERSJA, Session

SKIPPED = 77


def missing():
    for tool in ("cupsd", "lpadmin", "lpstat", "cupsdisable", "pdftotext"):
        if shutil.which(tool, path="/usr/sbin:/usr/bin") is None:
            return f"{tool} is not installed"
    if not os.path.exists("/usr/lib/cups/backend/cups-pdf"):
        return "no cups-pdf"
    if os.geteuid() != 0:
        return "cups-pdf needs a scheduler run by root"
    return None


class Cups:
    """cupsd of the test's own on a socket in its folder."""

    def __init__(self, root, start):
        self.root = root
        for sub in ("etc/ppd", "spool", "cache", "state", "log", "tmp", "bin/backend"):
            os.makedirs(os.path.join(root, sub), exist_ok=True)
        os.chmod(root, 0o755)
        os.chmod(os.path.join(root, "tmp"), 0o1777)
        for sub in ("filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"):
            if os.path.exists(f"/usr/lib/cups/{sub}"):
                os.symlink(f"/usr/lib/cups/{sub}", os.path.join(root, "bin", sub))
        os.symlink("/usr/lib/cups/backend/cups-pdf", os.path.join(root, "bin/backend/cups-pdf"))
        self.socket = os.path.join(root, "cups.sock")
        with open(os.path.join(root, "etc/cupsd.conf"), "w") as f:
            f.write(f"Listen {self.socket}\nDefaultAuthType None\nWebInterface No\nBrowsing No\n"
                    "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n")
        with open(os.path.join(root, "etc/cups-files.conf"), "w") as f:
            f.write(f"ServerRoot {root}/etc\nRequestRoot {root}/spool\nTempDir {root}/tmp\nCacheDir {root}/cache\n"
                    f"StateDir {root}/state\nServerBin {root}/bin\nErrorLog {root}/log/error_log\n"
                    f"AccessLog {root}/log/access_log\nPageLog {root}/log/page_log\nPrintcap {root}/printcap\n")
        self.env = dict(os.environ, CUPS_SERVER=self.socket)
        for name in ("LPDEST", "PRINTER"):
            self.env.pop(name, None)
        self.proc = start(["/usr/sbin/cupsd", "-f", "-c", os.path.join(root, "etc/cupsd.conf"),
                           "-s", os.path.join(root, "etc/cups-files.conf")],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # lpstat -r ends with 0 either way: its words tell.
        wait_for("the scheduler", lambda: self.run("lpstat", "-r", output=True).strip() == b"scheduler is running")
        for args in (["-p", "pdf", "-E", "-v", "cups-pdf:/", "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"],
                     ["-d", "pdf"]):
            if self.run("lpadmin", *args) != 0:
                raise Failure(f"lpadmin {' '.join(args)} failed")

    def run(self, *args, output=False):
        r = subprocess.run(list(args), env=self.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        return r.stdout if output else r.returncode

    def documents(self):
        spool = os.path.join(self.root, "spool")
        return sorted(os.path.join(spool, n) for n in os.listdir(spool) if n.startswith("d") and n.endswith("-001"))

    def wait_for_jobs(self):
        wait_for("the jobs to be printed", lambda: self.run("lpstat", "-o", output=True).strip() == b"", timeout=60)


def hung_spooler(folder):
    """lpstat and lpoptions describe a queue; lp keeps its pid and sleeps."""
    os.makedirs(folder, exist_ok=True)
    scripts = {
        "lpstat": "#!/bin/sh\necho 'system default destination: wolna'\n",
        "lpoptions": "#!/bin/sh\necho \"printer-make-and-model='Generic PDF' printer-state=3\"\n",
        "lp": f"#!/bin/sh\necho $$ > '{folder}/lp.pid'\nexec sleep 600\n",
    }
    for name, text in scripts.items():
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, 0o755)


def other_windows(s, pid, name, but):
    ids = s.x("search", "--onlyvisible", "--all", "--pid", str(pid), "--name", name, check=False).split()
    return [w for w in ids if w != but]


def open_dialog(s, win, main, name):
    """A report of 10 days named name; returns the conversion dialog."""
    s.x("windowfocus", "--sync", win)
    path = os.path.join(s.out, name)
    s.key("F7")
    s.wait_question("the file-name question")
    s.key("ctrl+a")
    s.type(path)
    s.wait_answer("the typed file name", path)
    s.key("Return")
    s.wait_next_question("the day-count question", path)
    s.key("ctrl+a")
    s.type("10")
    s.wait_answer("the typed day count", "10")
    s.key("Return")
    return s.find_window("the conversion dialog", "^Standard polskich znaków$", pid=main.pid)


def to_prn(s, dialog):
    """PRN typed as the destination, then Konwersja."""
    s.x("windowfocus", "--sync", dialog)

    def destination(text):
        tree = s.walk.window("Standard polskich znaków")
        fields = [n for n in s.walk.by_name(tree, "Plik docelowy")
                  if n.getRole() == s.walk.a.ROLE_TEXT] if tree is not None else []
        return bool(fields) and s.walk.text(fields[0]) == text
    s.key("ctrl+a", "BackSpace")
    wait_for("the destination cleared", lambda: destination(""))
    s.type("PRN")
    wait_for("PRN typed as the destination", lambda: destination("PRN"))
    s.click(dialog, KONWERSJA)


def dialog_open(s, main):
    return bool(s.x("search", "--onlyvisible", "--all", "--pid", str(main.pid), "--name", "^Standard polskich",
                    check=False).split())


def start_window(s):
    main = s.start([s.program], cwd=s.work)
    win = s.find_window("the main window", "^Kalvenrum 1\\.6$", pid=main.pid)
    wait_for("the main window's first painting", lambda: s.shot(win))
    s.x("windowfocus", "--sync", win)
    s.click(win, D1BTN)
    s.wait_question("the birth-date question")
    s.type(BIRTH)
    s.wait_answer("the typed birth date", BIRTH)
    s.key("Return")
    s.wait_readout("the readout of the birth date", shown=[BIRTH_SHOWN])
    return main, win


def run_cups(s, cups):
    s.env["CUPS_SERVER"] = cups.socket
    main, win = start_window(s)
    # PRN on the default queue: a PDF document of the report's text.
    # A name no other run uses: cups-pdf names its page after the job's title.
    stem = "D" + "".join(random.choice(string.ascii_uppercase) for _ in range(7))
    dialog = open_dialog(s, win, main, stem.lower())
    s.save_shot(dialog, "dialog")
    to_prn(s, dialog)
    wait_for("the dialog to close", lambda: not dialog_open(s, main))
    cups.wait_for_jobs()
    documents = cups.documents()
    if len(documents) != 1:
        raise Failure(f"{len(documents)} documents in the spool folder")
    with open(documents[0], "rb") as f:
        if not f.read(5) == b"%PDF-":
            raise Failure("the job is no PDF document")
    text = subprocess.run(["pdftotext", "-layout", documents[0], "-"], capture_output=True).stdout.decode()
    report = open(os.path.join(s.out, stem + ".PRN"), "rb").read().decode("cp1250")
    for line in report.split("\r\n"):
        if any(ch in line for ch in "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ") and " ".join(line.split()) not in " ".join(text.split()):
            raise Failure(f"the document lacks the line {line!r}")

    # The page cups-pdf wrote is this run's own, in the user's ~/PDF.
    pages = os.path.join(pwd.getpwuid(os.geteuid()).pw_dir, "PDF")
    written = wait_for("the page cups-pdf writes",
                       lambda: [n for n in os.listdir(pages) if n.startswith(stem)] if os.path.isdir(pages) else None)
    for name in written:
        os.remove(os.path.join(pages, name))

    # The queue stopped: the I/O ERROR box, the dialog stays, the report too.
    if cups.run("cupsdisable", "pdf") != 0:
        raise Failure("cupsdisable failed")
    dialog = open_dialog(s, win, main, "stop")
    to_prn(s, dialog)
    box = s.find_window("the I/O ERROR box", "^I/O ERROR w Kalvenrumie$", pid=main.pid)
    s.save_shot(box, "io-error")
    s.x("windowfocus", "--sync", box)
    s.key("Return")
    wait_for("the box to close", lambda: not s.x("search", "--onlyvisible", "--all", "--pid", str(main.pid),
                                                 "--name", "^I/O ERROR", check=False).split())
    if not dialog_open(s, main):
        raise Failure("the dialog closed after the failure")
    s.x("windowfocus", "--sync", dialog)
    s.key("Escape")
    wait_for("the dialog to close", lambda: not dialog_open(s, main))
    kept = open(os.path.join(s.out, "STOP.PRN"), "rb").read()
    if "Biorytm dla osoby urodzonej w środę".encode("cp1250") not in kept:
        raise Failure("the report changed after the failed print")
    if len(cups.documents()) != 1:
        raise Failure("the stopped queue took a job")
    s.x("windowfocus", "--sync", win)
    s.key("F10")
    wait_for("the exit question's Tak", lambda: any(
        n.getRole() == s.walk.a.ROLE_PUSH_BUTTON for n in s.walk.by_name(s.main_tree(), "Tak")))
    s.key("Return")
    if main.wait(TIMEOUT) != 0:
        raise Failure(f"the program ended with status {main.returncode}")


def run_hung(s, folder):
    hung_spooler(folder)
    s.env["PATH"] = folder + ":" + os.environ.get("PATH", "")
    main, win = start_window(s)
    pid_file = os.path.join(folder, "lp.pid")

    def lp_ended():
        try:
            pid = int(open(pid_file).read())
        except (OSError, ValueError):
            return False
        try:
            with open(f"/proc/{pid}/stat") as f:
                return ") Z " in f.read()
        except OSError:
            return True

    # Escape in the wait box: the wait ends, the I/O ERROR box follows.
    dialog = open_dialog(s, win, main, "czeka")
    to_prn(s, dialog)
    waiting = wait_for("the wait box", lambda: other_windows(s, main.pid, "^Kalvenrum 1\\.6$", win))[0]
    s.save_shot(waiting, "waiting")
    s.x("windowfocus", "--sync", waiting)
    s.key("Escape")
    box = s.find_window("the I/O ERROR box", "^I/O ERROR w Kalvenrumie$", pid=main.pid)
    wait_for("lp stopped", lp_ended)
    s.x("windowfocus", "--sync", box)
    s.key("Return")
    s.x("windowfocus", "--sync", dialog)
    s.key("Escape")
    wait_for("the dialog to close", lambda: not dialog_open(s, main))

    # SIGTERM during the wait ends the program.
    os.remove(pid_file)
    dialog = open_dialog(s, win, main, "sygnal")
    to_prn(s, dialog)
    wait_for("the wait box", lambda: other_windows(s, main.pid, "^Kalvenrum 1\\.6$", win))
    wait_for("lp started", lambda: os.path.exists(pid_file))
    main.send_signal(signal.SIGTERM)
    try:
        status = main.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("SIGTERM did not end the program during the wait")
    if status != 0:
        raise Failure(f"the program ended with status {status} after SIGTERM")
    wait_for("lp stopped", lp_ended)


def main():
    python_with_atspi()
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program", help="the built program (build/app/kalvenrum)")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()
    why = missing()
    if why:
        print(f"skipped: {why}")
        return SKIPPED
    # The scheduler's socket path has room for about a hundred bytes.
    work = tempfile.mkdtemp(prefix="kalvenrum-print-", dir=None if len(tempfile.gettempdir()) < 60 else "/tmp")
    # The scheduler's filters run as another user and go through it.
    os.chmod(work, 0o711)
    ok = False
    s = Session(os.path.abspath(args.program), work, 10)
    try:
        s.start_display()
        cups = Cups(os.path.join(work, "cups"), s.start)
        run_cups(s, cups)
        run_hung(s, os.path.join(work, "hung"))
        print("printing end to end: PRN as a PDF document, the stopped queue's box, the wait ended by Escape and by SIGTERM")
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
