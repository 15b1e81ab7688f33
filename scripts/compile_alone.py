#!/usr/bin/env python3
"""Compiles every source file of the program on its own (syntax and semantics, no code), from the
compile commands of a build folder configured without unity batches: a file that needs what
another file of its batch happened to include fails here. Usage: compile_alone.py BUILD [JOBS]"""
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def main():
    build = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 1
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    work = []
    for c in commands:
        src = os.path.realpath(c["file"])
        rel = os.path.relpath(src, root)
        # Our own sources only: no generated file (moc, resources) and nothing outside the tree.
        if rel.startswith("..") or "_autogen" in rel or not rel.endswith(".cpp"):
            continue
        if os.path.realpath(build) in src:
            continue
        args = c["arguments"] if "arguments" in c else shlex.split(c["command"])
        out = []
        skip = False
        for a in args:
            if skip:
                skip = False
                continue
            if a in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
                continue
            if a in ("-c", "-MD", "-MMD"):
                continue
            out.append(a)
        # ccache would only pass a syntax check through: call the compiler itself.
        if os.path.basename(out[0]) == "ccache":
            out = out[1:]
        work.append((rel, c["directory"], out + ["-fsyntax-only"]))

    def check(item):
        rel, directory, cmd = item
        r = subprocess.run(cmd, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return rel, r.returncode, r.stdout

    failed = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for rel, code, text in pool.map(check, sorted(work)):
            if code != 0:
                failed.append(rel)
                print(f"===== {rel} does not compile on its own =====\n{text[:4000]}", flush=True)
    print(f"compiled alone: {len(work)} files, {len(failed)} failed")
    for rel in failed:
        print(f"  {rel}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
