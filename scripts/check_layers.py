#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

Layers, lowest first: platform, core, files, search, ui, panes, shell, app; net sits on core, and
platform/widgets (the platform's widget-level code) on platform alone, seen by ui and above.
ui/controls (the controls every window stands on) is a floor below the rest of ui: it sees the
layers below ui and platform/widgets, and nothing else of ui.
Usage: check_layers.py ROOT      check the tree at ROOT
       check_layers.py --self-test   prove that a planted upward include is caught
"""
import os
import re
import sys
import tempfile

ORDER = ["platform", "core", "files", "search", "ui", "panes", "shell", "app"]
ALLOWED = {layer: set(ORDER[: i + 1]) for i, layer in enumerate(ORDER)}
ALLOWED["net"] = {"platform", "core", "net"}
# Only the shell (which starts the update check) and main() stand above net.
for _upper in ("shell", "app"):
    ALLOWED[_upper] = ALLOWED[_upper] | {"net"}
# The engines know no widgets: only the window layers see the platform's widget-level code.
WIDGETS = "platform/widgets"
ALLOWED[WIDGETS] = {"platform", WIDGETS}
for _upper in ("ui", "panes", "shell", "app"):
    ALLOWED[_upper] = ALLOWED[_upper] | {WIDGETS}
CONTROLS = "ui/controls"
ALLOWED[CONTROLS] = (ALLOWED["search"] | {WIDGETS, CONTROLS})
for _upper in ("ui", "panes", "shell", "app"):
    ALLOWED[_upper] = ALLOWED[_upper] | {CONTROLS}
# Sub-folders judged as layers of their own.
SUBLAYERS = (WIDGETS, CONTROLS)
INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:platform/widgets)|(?:ui/controls)|[A-Za-z_]+)/')


def check(root):
    faults = []
    for layer, allowed in ALLOWED.items():
        folder = os.path.join(root, layer)
        if not os.path.isdir(folder):
            continue
        # Sub-folders (files/formats) belong to their folder's layer.
        names = sorted(os.path.relpath(os.path.join(d, f), folder)
                       for d, _, files in os.walk(folder) for f in files)
        for name in names:
            if not name.endswith((".h", ".cpp")):
                continue
            # A sub-folder that is a layer of its own is judged as that layer.
            rel = os.path.join(layer, name).replace(os.sep, "/")
            if any(rel.startswith(sub + "/") and layer != sub for sub in SUBLAYERS):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1) in ALLOWED and m.group(1) not in allowed:
                        faults.append(f"{layer}/{name}:{number}: includes {m.group(1)}/ from the {layer} layer")
    return faults


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for layer in ("core", "ui"):
            os.makedirs(os.path.join(root, layer))
        with open(os.path.join(root, "ui", "Good.cpp"), "w") as f:
            f.write('#include "core/Low.h"\n#include "ui/Same.h"\n')
        if check(root):
            print("self-test: a downward include was reported")
            return 1
        with open(os.path.join(root, "core", "Bad.cpp"), "w") as f:
            f.write('#include <QString>\n  #  include "ui/High.h"\n')
        faults = check(root)
        if len(faults) != 1 or "core/Bad.cpp:2" not in faults[0]:
            print("self-test: the planted upward include was not reported:", faults)
            return 1
        # net sits on core: the shell may include it, a result pane may not, and net sees no ui.
        for layer in ("net", "shell", "panes"):
            os.makedirs(os.path.join(root, layer))
        os.remove(os.path.join(root, "core", "Bad.cpp"))
        with open(os.path.join(root, "shell", "Wire.cpp"), "w") as f:
            f.write('#include "net/Check.h"\n')
        with open(os.path.join(root, "panes", "Pane.cpp"), "w") as f:
            f.write('#include "net/Check.h"\n')
        with open(os.path.join(root, "net", "Check.cpp"), "w") as f:
            f.write('#include "core/Low.h"\n#include "ui/High.h"\n')
        faults = sorted(check(root))
        if len(faults) != 2 or "net/Check.cpp:2" not in faults[0] or "panes/Pane.cpp:1" not in faults[1]:
            print("self-test: the net layer's includes were not judged as it sits:", faults)
            return 1
        # platform/widgets sits on platform alone: ui may include it; an engine may not, nor may
        # it reach core; a plain platform file is still judged as platform.
        for name in ("Check.cpp", "Wire.cpp", "Pane.cpp"):
            for layer in ("net", "shell", "panes"):
                path = os.path.join(root, layer, name)
                if os.path.exists(path):
                    os.remove(path)
        os.makedirs(os.path.join(root, "platform", "widgets"))
        with open(os.path.join(root, "ui", "Good.cpp"), "w") as f:
            f.write('#include "platform/widgets/Box.h"\n')
        with open(os.path.join(root, "core", "Engine.cpp"), "w") as f:
            f.write('#include "platform/Low.h"\n#include "platform/widgets/Box.h"\n')
        with open(os.path.join(root, "platform", "widgets", "Box.cpp"), "w") as f:
            f.write('#include "platform/Low.h"\n#include "core/Engine.h"\n')
        with open(os.path.join(root, "platform", "Low.cpp"), "w") as f:
            f.write('#include "platform/widgets/Box.h"\n')
        faults = sorted(check(root))
        if (len(faults) != 3 or "core/Engine.cpp:2" not in faults[0] or "platform/Low.cpp:1" not in faults[1]
                or "platform/widgets/Box.cpp:2" not in faults[2]):
            print("self-test: the widget layer's includes were not judged as it sits:", faults)
            return 1
        # ui/controls is a floor below the rest of ui: a control may not include a window or the
        # host, while any ui file may include a control.
        os.remove(os.path.join(root, "platform", "Low.cpp"))
        os.remove(os.path.join(root, "platform", "widgets", "Box.cpp"))
        os.remove(os.path.join(root, "core", "Engine.cpp"))
        os.makedirs(os.path.join(root, "ui", "controls"))
        os.makedirs(os.path.join(root, "ui", "host"))
        with open(os.path.join(root, "ui", "controls", "Grid.cpp"), "w") as f:
            f.write('#include "ui/controls/Twips.h"\n#include "platform/widgets/Box.h"\n#include "ui/host/FormHost.h"\n')
        with open(os.path.join(root, "ui", "host", "FormHost.h"), "w") as f:
            f.write('#include "ui/controls/Grid.h"\n')
        faults = sorted(check(root))
        if len(faults) != 1 or "ui/controls/Grid.cpp:3" not in faults[0]:
            print("self-test: the controls' includes were not judged as a floor below ui:", faults)
            return 1
    print("self-test: the planted upward include was caught")
    return 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) point up the layers")
        return 1
    print("layers: every include points down or sideways")
    return 0


if __name__ == "__main__":
    sys.exit(main())
