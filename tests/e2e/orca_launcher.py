"""Starts the screen reader Orca as its own launcher does, but as one of
several on the machine: the launcher refuses to start beside another Orca of
the same user (and --replace would end the others), which parallel test runs
are. Its debug file keeps only what it says and that it has started, each
line written as it comes, so that a reader of the file sees each line as it
is said and Orca is not slowed down by its full debug output. Arguments are
Orca's."""

import builtins
import importlib.machinery
import os
import sys
import types

LAUNCHER = "/usr/bin/orca"

loader = importlib.machinery.SourceFileLoader("orca_launcher_script", LAUNCHER)
launcher = types.ModuleType(loader.name)
launcher.__file__ = LAUNCHER
loader.exec_module(launcher)
launcher.otherOrcas = lambda: []
launcher.setProcessName = lambda name: False
launcher.open = lambda path, mode="r", *args, **kwargs: builtins.open(path, mode, 1, *args, **kwargs)

from orca import debug  # noqa: E402  (the launcher has set up the path)

KEPT = ("SPEECH OUTPUT:", "Startup complete")
full_println = debug.println


FULL = bool(os.environ.get("KALVENRUM_ORCA_FULL_DEBUG"))  # everything, to find out why a test failed


def println(level, text="", *args, **kwargs):
    if FULL or any(k in text for k in KEPT):
        full_println(level, text, *args, **kwargs)


debug.println = println
sys.exit(launcher.main())
