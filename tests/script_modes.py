#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Every script runs the same way: a tracked file that starts with a #! line
has the run bit as git records it (and so as the source tarball carries it),
and a file without one, such as a shell library that others source, has none.
Skipped (status 77) outside a git checkout.

    script_modes.py <source tree>
"""

import pathlib
import subprocess
import sys


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    tree = pathlib.Path(argv[1])
    try:
        listing = subprocess.run(["git", "-C", str(tree), "ls-files", "-s", "-z"], capture_output=True, check=True)
    except (OSError, subprocess.CalledProcessError):
        print(f"script_modes: {tree} is no git checkout")
        return 77
    wrong = []
    for entry in listing.stdout.decode().split("\0"):
        if not entry:
            continue
        info, name = entry.split("\t", 1)
        path = tree / name
        if not path.is_file() or path.is_symlink():
            continue
        with open(path, "rb") as file:
            script = file.read(2) == b"#!"
        runnable = info.split()[0] == "100755"
        if script and not runnable:
            wrong.append(f"{name} starts with #! but has no run bit (chmod +x)")
        elif runnable and not script:
            wrong.append(f"{name} has the run bit but no #! line")
    for line in wrong:
        print(f"script_modes: {line}", file=sys.stderr)
    if not wrong:
        print("script_modes: every file with a #! line, and only such a file, has the run bit")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
