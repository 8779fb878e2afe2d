#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Checks that a download's notices of SDL name every copyright holder of
every file of SDL's source that the SDL it carries was built from, and give
the text of every licence they name.

The holders are read from the files themselves (each "Copyright" line of
their comments), not from the Debian copyright file that the notices were
made from, so that a paragraph the notices lack, or a built file that they do
not cover, is found. The built files are those the SDL build lists
(.sdl-sources in its prefix), read from the source it was built from.

    sdl_notices_check.py <notices file> <SDL prefix>
"""
import os
import re
import sys

COPYRIGHT = re.compile(r"copyright\s*(?:\(c\)|©)?\s*(?:by\s+)?((?:\d{4}\s*(?:[-,]\s*\d{4}\s*)*,?\s*)+)(.*)", re.I)


def normalised(text):
    return " ".join(text.lower().split())


def holder_of(line):
    """The holder that a Copyright line of a source file names, or None."""
    match = COPYRIGHT.search(line)
    if not match:
        return None
    holder = re.sub(r"<[^>]*>|\(?https?://\S+\)?", " ", match.group(2))
    holder = re.sub(r"all rights reserved\.?|\*/", " ", holder, flags=re.I)
    holder = holder.strip(" \t.,;:*/#")
    holder = re.sub(r"^(?:by|\(c\))\s+", "", holder, flags=re.I)
    return holder or None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    notices_path, prefix = sys.argv[1:]
    with open(notices_path, encoding="utf-8") as notices_file:
        notices = notices_file.read().replace("\r\n", "\n")
    with open(os.path.join(prefix, ".sdl-sources"), encoding="utf-8") as sources_file:
        sources = [line.strip() for line in sources_file if line.strip()]
    with open(os.path.join(prefix, "..", "sdl-source", ".complete"), encoding="utf-8") as complete:
        folder = complete.read().split()[1]
    source_root = os.path.join(prefix, "..", "sdl-source", os.path.basename(folder))

    flat = normalised(notices)
    missing = {}
    for source in sources:
        with open(os.path.join(source_root, source), encoding="utf-8", errors="replace") as source_file:
            head = source_file.read(8000)
        for line in head.splitlines():
            holder = holder_of(line)
            if holder and normalised(holder) not in flat:
                missing.setdefault(holder, []).append(source)
    failures = [f"no notice names {holder} (of {', '.join(files[:3])}{' ...' if len(files) > 3 else ''})"
                for holder, files in sorted(missing.items())]

    # Every licence that a paragraph names has its text, in the paragraph or
    # in a stand-alone licence paragraph.
    defined = set(re.findall(r"^License: (\S+)\n ", notices, re.M))
    for expression in re.findall(r"^License: (.+)$", notices, re.M):
        for name in re.split(r",|\s+(?:and|or)\s+", expression):
            name = name.strip()
            if name and name not in defined:
                failures.append(f"the notices name the licence {name} but hold no text of it")
    if not sources:
        failures.append(f"{prefix}/.sdl-sources lists no file")
    for failure in sorted(set(failures)):
        print(f"FAIL: {os.path.basename(notices_path)}: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{os.path.basename(notices_path)}: every holder named in the {len(sources)} files of SDL's source "
          f"that the build used is named; every licence named has its text")


main()
