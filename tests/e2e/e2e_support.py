"""What the end-to-end tests share: waiting with a timeout, an Xvfb of
their own on a free display, and the program copied into a folder."""

import os
import select
import shutil
import subprocess
import time

TIMEOUT = 20.0  # seconds for anything the program does in reaction to an event


class Failure(Exception):
    pass


def copy_program(program, folder):
    """The program in a folder of its own (made when missing), with the window
    module it loads and its help file; returns the copy's path."""
    os.makedirs(folder, exist_ok=True)
    target = os.path.join(folder, "kalvenrum")
    shutil.copy2(program, target)
    for companion in ("kalvenrum-window.so", "kalvenrum.TXT"):
        path = os.path.join(os.path.dirname(program), companion)
        if os.path.exists(path):
            shutil.copy2(path, folder)
    return target


def wait_for(what, predicate, timeout=TIMEOUT, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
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
