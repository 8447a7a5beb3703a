"""What the end-to-end tests share: waiting with a timeout, and an Xvfb of
their own on a free display."""

import os
import select
import subprocess
import time

TIMEOUT = 20.0  # seconds for anything the program does in reaction to an event


class Failure(Exception):
    pass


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
