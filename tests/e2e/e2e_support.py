"""What the end-to-end tests share: waiting with a timeout, an Xvfb of
their own on a free display, a session bus of their own, the program's
accessible tree read through AT-SPI, and the program copied into a folder."""

import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import time

TIMEOUT = 20.0  # seconds for anything the program does in reaction to an event

# A suite started with SIGINT or SIGHUP ignored (a background job of a shell,
# nohup) would pass that on to the program, which keeps an ignored one
# ignored as it should: the tests take them as usual, and so does every
# process they start.
if signal.getsignal(signal.SIGINT) == signal.SIG_IGN:
    signal.signal(signal.SIGINT, signal.default_int_handler)
if signal.getsignal(signal.SIGHUP) == signal.SIG_IGN:
    signal.signal(signal.SIGHUP, signal.SIG_DFL)


class Failure(Exception):
    pass


def copy_program(program, folder):
    """The program in a folder of its own (made when missing), with the
    modules it loads and its help file; returns the copy's path."""
    os.makedirs(folder, exist_ok=True)
    target = os.path.join(folder, "kalvenrum")
    shutil.copy2(program, target)
    for companion in ("kalvenrum-window.so", "kalvenrum-notify.so", "kalvenrum.TXT"):
        path = os.path.join(os.path.dirname(program), companion)
        if os.path.exists(path):
            shutil.copy2(path, folder)
    return target


def transient(error):
    """An AT-SPI call that got no answer in time (a busy machine) or asked
    an object that has just gone: the next try may succeed."""
    return type(error).__name__ == "GError"


def wait_for(what, predicate, timeout=TIMEOUT, interval=0.05):
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
        except Exception as e:  # noqa: BLE001 - only the transient ones are retried
            if not transient(e):
                raise
            value, last_error = None, e
        if value:
            return value
        if time.monotonic() > deadline:
            said = f" (last AT-SPI error: {last_error})" if last_error is not None else ""
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}{said}")
        time.sleep(interval)


def start_xvfb(start):
    """Starts Xvfb through start (a Popen that the caller ends) on a display it
    picks itself; returns the process and the display's name."""
    read_end, write_end = os.pipe()
    xvfb = start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                  "-nolisten", "tcp", "-noreset"],
                 pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + TIMEOUT
    while not number.endswith(b"\n"):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([read_end], [], [], max(left, 0))
        if not ready:
            raise Failure("Xvfb did not name its display")
        chunk = os.read(read_end, 16)
        if not chunk:
            raise Failure(f"Xvfb ended (status {xvfb.poll()}) without a display")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def start(procs):
    """A Popen whose process is ended at the end of the test (procs)."""
    def popen(args, **kwargs):
        p = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kwargs)
        procs.append(p)
        return p
    return popen


def missing_tool(tools):
    """Why the test cannot run when one of the programs is not on PATH."""
    for tool in tools:
        if shutil.which(tool) is None:
            return f"{tool} is missing: run scripts/ensure-packages"
    return None


def python_with_atspi():
    """The system's Python has the AT-SPI bindings; another one on PATH may
    not: this script runs again under it then."""
    if importlib.util.find_spec("pyatspi") is not None:
        return
    system = "/usr/bin/python3"
    if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
        os.execv(system, [system] + sys.argv)
    raise Failure("python3-pyatspi is missing: run scripts/ensure-packages")


def start_session_bus(start):
    """A session bus of its own through start (a Popen the caller ends, with
    the caller's environment); its address."""
    if shutil.which("dbus-daemon") is None:
        raise Failure("dbus-daemon is missing: run scripts/ensure-packages")
    bus = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    ready, _, _ = select.select([bus.stdout], [], [], TIMEOUT)
    if not ready:
        raise Failure("the session bus did not start")
    return bus.stdout.readline().decode().strip()


# Qt's AT-SPI bridge holds a copy of every key event until the bus has
# answered for it, and never frees the copies it still holds when the program
# ends. Its own frame has no name; the application's event filters called it.
ATSPI_BRIDGE_LEAK = "leak:QCoreApplicationPrivate::sendThroughApplicationEventFilters"


def atspi_leak_suppressions(env, folder):
    """Under the sanitizers, the leak suppressions of env gain the bridge's
    leak, in a copy in folder: only the processes with the bridge on get it."""
    parts = [p for p in env.get("LSAN_OPTIONS", "").split(":") if p]
    given = [p.split("=", 1)[1] for p in parts if p.startswith("suppressions=")]
    if not given:
        return env
    with open(given[-1]) as f:
        lines = f.read()
    path = os.path.join(folder, "lsan-with-atspi.supp")
    with open(path, "w") as f:
        f.write(lines.rstrip("\n") + "\n" + ATSPI_BRIDGE_LEAK + "\n")
    env["LSAN_OPTIONS"] = ":".join([p for p in parts if not p.startswith("suppressions=")] + ["suppressions=" + path])
    return env


def accessible_env(env, folder):
    """The variables of a window that a screen reader reaches, without the
    caller's own bus and AT-SPI bus (see atspi_leak_suppressions)."""
    for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        env.pop(name, None)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    return atspi_leak_suppressions(env, folder)


class Walk:
    """The accessible tree of the program's windows (pyatspi, imported once
    the session bus is in this process's environment)."""

    def __init__(self, pyatspi):
        self.a = pyatspi
        # Roles that only hold or divide others and may go without a name.
        self.unnamed = {pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER, pyatspi.ROLE_SEPARATOR,
                        pyatspi.ROLE_APPLICATION}

    def application(self):
        desktop = self.a.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name.lower() == "kalvenrum":
                return app
        return None

    def window(self, title):
        app = self.application()
        if app is None:
            return None
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == title and self.showing(w):
                return w
        return None

    def showing(self, node):
        try:
            return node.getState().contains(self.a.STATE_SHOWING)
        except Exception:  # gone meanwhile
            return False

    def nodes(self, root):
        found, stack = [], [root]
        while stack:
            node = stack.pop()
            if node is None or not self.showing(node):
                continue
            found.append(node)
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return found

    def text(self, node):
        try:
            t = node.queryText()
            return t.getText(0, t.characterCount)
        except (NotImplementedError, Exception):
            return ""

    def texts(self, root):
        """The texts of every control that shows."""
        return [self.text(n) for n in self.nodes(root)]

    def labelled_by(self, node):
        for r in node.getRelationSet():
            if r.getRelationType() == self.a.RELATION_LABELLED_BY:
                return [r.getTarget(i).name for i in range(r.getNTargets())]
        return []

    def by_name(self, root, name):
        return [n for n in self.nodes(root) if n.name == name]

    def editable(self, root):
        """The editable text boxes that show."""
        return [n for n in self.nodes(root)
                if n.getRole() == self.a.ROLE_TEXT and n.getState().contains(self.a.STATE_EDITABLE)]
