#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Gives each member of a Debian package (an ar archive) mode 0644.

CPack writes debian-binary, control.tar.gz and data.tar.gz into the package
with the modes the caller's umask gave them on disk; dpkg-deb writes 0644
whatever the umask, and so must the same build, so that it is the same
package byte for byte.

    deb_member_modes.py PACKAGE...
"""
import sys

MAGIC = b"!<arch>\n"
HEADER_SIZE = 60
MODE_START, MODE_END = 40, 48
SIZE_START, SIZE_END = 48, 58


def fix(path):
    with open(path, "r+b") as package:
        data = bytearray(package.read())
        if not data.startswith(MAGIC):
            sys.exit(f"deb_member_modes.py: {path} is not an ar archive")
        offset = len(MAGIC)
        while offset + HEADER_SIZE <= len(data):
            header = offset
            data[header + MODE_START : header + MODE_END] = b"100644  "
            size = int(data[header + SIZE_START : header + SIZE_END].decode("ascii").strip())
            offset = header + HEADER_SIZE + size + (size % 2)
        package.seek(0)
        package.write(data)


for path in sys.argv[1:]:
    fix(path)
