"""Starts Debian's Orca in this session with preferences of its own and its debug log on.

    orca_launcher.py PREFS_DIR DEBUG_LOG desktop|laptop

Orca is imported rather than run as /usr/bin/orca, whose start looks for other Orca processes by
name and stops them: a test must never touch a screen reader it did not start.
"""

import sys

sys.path.insert(1, "/usr/lib/python3/dist-packages")

from orca import debug, settings  # noqa: E402

prefs_dir, log_path, layout = sys.argv[1:4]
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log_path, "w", buffering=1)

custom = {"enableBraille": False, "enableSound": False}
if layout == "laptop":
    custom["keyboardLayout"] = settings.GENERAL_KEYBOARD_LAYOUT_LAPTOP
    custom["orcaModifierKeys"] = settings.LAPTOP_MODIFIER_KEYS

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(prefs_dir, custom)
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
