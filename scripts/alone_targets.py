#!/usr/bin/env python3
"""Prints what the compile-alone check has to compile: `check_alone` (every file), or the object
targets of the files whose text, or the text of a header they include (directly or not), changed
since the commit named in .ci/checked-alone, whose test run compiled every file on its own.

A file none of whose sources changed compiles alone now as it did then, so the check carries over.
Every file is checked when that cannot be known: no such commit in the history, a change to the
build, the toolchain's packages or the check itself, or KAVRIX_CHECK_ALONE_ALL set.

Usage: alone_targets.py ROOT BUILD   (a summary line goes to stderr)
       alone_targets.py --self-test
"""
import os
import re
import subprocess
import sys
import tempfile

MARKER = ".ci/checked-alone"
# Changes that can make any file compile differently.
EVERYTHING = re.compile(r"^((.*/)?CMakeLists\.txt|cmake/.*|scripts/(deps\.sh|syntax_only\.sh|alone_targets\.py|test\.sh))$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
OBJECT = re.compile(r"^(CMakeFiles/[^/]+_alone\.dir/(.+)\.o):")


def git(root, *args):
    return subprocess.run(["git", "-C", root, *args], capture_output=True, text=True, check=True).stdout


def changed_since(root):
    """Paths changed since the marker's commit (committed, uncommitted and new), or None when
    that cannot be told."""
    if os.environ.get("KAVRIX_CHECK_ALONE_ALL"):
        return None, "asked for"
    try:
        with open(os.path.join(root, MARKER)) as f:
            base = f.read().split()[0]
        git(root, "cat-file", "-e", base + "^{commit}")
        paths = git(root, "diff", "--name-only", base).split("\n")
        paths += git(root, "ls-files", "--others", "--exclude-standard").split("\n")
    except (OSError, IndexError, subprocess.CalledProcessError):
        return None, "no checked commit in this clone"
    paths = {p for p in paths if p}
    for p in sorted(paths):
        if EVERYTHING.match(p):
            return None, p + " changed"
    return paths, base[:12]


def includes(root, path):
    try:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            return [m.group(1) for m in map(INCLUDE.match, f) if m]
    except OSError:
        return []


def affected(root, sources, changed):
    """The sources that are changed or reach a changed file through their includes."""
    reaches = {}

    def reach(path, seen):
        if path in reaches:
            return reaches[path]
        if path in seen:
            return False
        seen.add(path)
        # Project headers are named from the root; a name found elsewhere is outside the project.
        hit = path in changed or any(reach(name, seen) for name in includes(root, path))
        reaches[path] = hit
        return hit

    return [s for s in sources if reach(s, set())]


def objects(build):
    out = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], capture_output=True, text=True, check=True).stdout
    found = {}
    for line in out.split("\n"):
        m = OBJECT.match(line)
        if m:
            found[m.group(2)] = m.group(1)
    return found


def main(root, build):
    every = objects(build)
    changed, why = changed_since(root)
    if changed is None:
        print(f"compile-alone check: every file ({why})", file=sys.stderr)
        print("check_alone")
        return 0
    chosen = affected(root, sorted(every), changed)
    print(f"compile-alone check: {len(chosen)} of {len(every)} files, those changed since {why} "
          "or including a changed header (the others compiled alone there)", file=sys.stderr)
    for source in chosen:
        print(every[source])
    return 0


def self_test():
    os.environ.pop("KAVRIX_CHECK_ALONE_ALL", None)
    with tempfile.TemporaryDirectory() as root:
        def write(path, text):
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)

        write("core/A.h", "#pragma once\n")
        write("core/B.h", '#include "core/A.h"\n#include <QString>\n')
        write("core/C.h", '#include "core/C.h"\n')  # includes itself: no endless walk
        write("ui/X.cpp", '#include "core/B.h"\n')
        write("ui/Y.cpp", '#include "core/C.h"\n')
        write("ui/Z.cpp", "int z;\n")
        sources = ["ui/X.cpp", "ui/Y.cpp", "ui/Z.cpp"]
        cases = [({"core/A.h"}, ["ui/X.cpp"]), ({"ui/Z.cpp"}, ["ui/Z.cpp"]), ({"core/C.h"}, ["ui/Y.cpp"]), (set(), [])]
        for changed, expected in cases:
            got = affected(root, sources, changed)
            if got != expected:
                print(f"self-test: {sorted(changed)} chose {got}, expected {expected}")
                return 1
        for path in ("CMakeLists.txt", "scripts/deps.sh", "scripts/test.sh", "cmake/x.cmake"):
            if not EVERYTHING.match(path):
                print(f"self-test: a change to {path} did not check every file")
                return 1
        if any(EVERYTHING.match(p) for p in ("scripts/shots.sh", "core/CMakeLists.txt.h", MARKER, ".ci/run")):
            print("self-test: a change outside the build checked every file")
            return 1
    # The marker's commit: what changed since it, committed or not; none known without it.
    with tempfile.TemporaryDirectory() as root:
        def run(*args):
            subprocess.run(["git", "-C", root, *args], capture_output=True, check=True)

        try:
            run("init", "-q")
        except (OSError, subprocess.CalledProcessError):
            print("self-test: passed (no git here: the marker's part left out)")
            return 0
        os.makedirs(os.path.join(root, "core"))
        os.makedirs(os.path.join(root, ".ci"))
        for name in ("core/A.h", "core/B.h"):
            with open(os.path.join(root, name), "w") as f:
                f.write("int a;\n")
        run("add", ".")
        run("-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qm", "base")
        if changed_since(root)[0] is not None:
            print("self-test: a clone without the marker did not check every file")
            return 1
        with open(os.path.join(root, MARKER), "w") as f:
            f.write(git(root, "rev-parse", "HEAD"))
        with open(os.path.join(root, "core/B.h"), "a") as f:
            f.write("int b;\n")
        with open(os.path.join(root, "core/New.h"), "w") as f:
            f.write("int n;\n")
        changed, _ = changed_since(root)
        if changed != {"core/B.h", "core/New.h", MARKER}:
            print(f"self-test: changed since the marker: {changed}")
            return 1
        with open(os.path.join(root, MARKER), "w") as f:
            f.write("0" * 40 + "\n")
        if changed_since(root)[0] is not None:
            print("self-test: a marker naming no commit of the history did not check every file")
            return 1
    print("self-test: passed")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
