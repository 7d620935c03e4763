#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the examples that the documents show and compares what they print with what is shown.

    tools/check_examples.py [FILE.md ...]      (README.md and doc/*.md when none is named)

An example is a fenced block marked `console`: each line that starts with "$ " is a command, run by
bash from the project's folder, and the lines after it, up to the next command or the block's end, are
its standard output. The commands take a built tree (build/), as the README's own build makes it.
Exits 1, saying which, when a command fails or prints something else."""
import glob
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BLOCK = re.compile(r"^```console\n(.*?)^```$", re.MULTILINE | re.DOTALL)


def examples(path):
    """(line number, command, expected output) for each command of the file's console blocks."""
    with open(path, encoding="utf-8") as document:
        text = document.read()
    for block in BLOCK.finditer(text):
        first_line = text.count("\n", 0, block.start(1)) + 1
        command, expected, line = None, [], first_line
        for number, content in enumerate(block.group(1).splitlines(), first_line):
            if content.startswith("$ "):
                if command is not None:
                    yield line, command, expected
                command, expected, line = content[2:], [], number
            elif command is not None:
                expected.append(content)
        if command is not None:
            yield line, command, expected


def main():
    paths = sys.argv[1:] or [os.path.join(ROOT, "README.md"), *sorted(glob.glob(os.path.join(ROOT, "doc", "*.md")))]
    failures = checked = 0
    for path in paths:
        for line, command, expected in examples(path):
            checked += 1
            done = subprocess.run(["bash", "-c", command], cwd=ROOT, capture_output=True, text=True, check=False)
            printed = done.stdout.rstrip("\n").split("\n") if done.stdout else []
            if done.returncode != 0 or printed != expected:
                failures += 1
                print(f"{os.path.relpath(path, ROOT)}:{line}: $ {command}\n  status {done.returncode}, printed:\n"
                      + "".join(f"    {each}\n" for each in printed) + "  where the document shows:\n"
                      + "".join(f"    {each}\n" for each in expected) + (done.stderr and f"  stderr: {done.stderr}"))
    print(f"{checked - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
