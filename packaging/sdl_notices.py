#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Writes the notices of the parts of SDL that a build of it holds, for a
download that carries that build (SDL3.dll, the web site's programs).

The parts are the files of SDL's source that its build compiled or included
(the .sdl-sources list that scripts/lib/sdl.sh writes beside the build), in
the source tree that holds DEBIAN_COPYRIGHT (debian/copyright). The output
has two parts:

- each built file matched against the Files paragraphs of that copyright
  file of Debian's libsdl3 source package, the last matching paragraph
  deciding as the copyright format says: every paragraph that some built
  file falls under (its patterns narrowed to those that match a built file)
  and the stand-alone licence paragraphs that they name;
- the notices that the built files carry themselves, each comment of a
  file's head that names a copyright holder other than SDL's author (whose
  licence is LICENSE-SDL3.txt), with the files that carry it: Debian's
  paragraphs do not name every holder.

  sdl_notices.py OUT DEBIAN_COPYRIGHT SOURCES_LIST WHAT
"""

import os
import re
import sys


def paragraphs(text):
    block = []
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        if line.strip():
            block.append(line)
        elif block:
            yield block
            block = []
    if block:
        yield block


def field(block, name):
    """The value of a field, its continuation lines joined by new lines."""
    value, inside = None, False
    for line in block:
        if line.startswith(f"{name}:"):
            value, inside = line[len(name) + 1 :].strip(), True
        elif inside and line[:1] in (" ", "\t"):
            value += "\n" + line.strip()
        else:
            inside = False
    return value


def pattern_regex(pattern):
    # The copyright format's patterns: * matches any run of characters, /
    # included, and ? any one character.
    return re.compile("".join(".*" if c == "*" else "." if c == "?" else re.escape(c) for c in pattern) + r"\Z")


COPYRIGHT = re.compile(r"copyright\s*(?:\(c\)|©)?\s*(?:by\s+)?((?:\d{4}\s*(?:[-,]\s*\d{4}\s*)*,?\s*)+)(.*)", re.I)
COMMENT = re.compile(r"/\*.*?\*/|(?:^[ \t]*//[^\n]*\n)+", re.S | re.M)
# How far into a file its notices are looked for: past SDL's own header, in
# the files that hold another one after it.
HEAD_CHARS = 8000


def own_notices(path):
    """The comments of the file's head that name a holder other than SDL's author."""
    with open(path, encoding="utf-8", errors="replace") as source_file:
        head = source_file.read(HEAD_CHARS)
    found = []
    for comment in COMMENT.finditer(head):
        holders = [match.group(2) for match in map(COPYRIGHT.search, comment.group(0).splitlines()) if match]
        if any(holder.strip() and "sam lantinga" not in holder.lower() for holder in holders):
            found.append(comment.group(0).strip())
    return found


def licence_names(expression):
    return {name for name in re.split(r",|\s+(?:and|or)\s+|\s+with\s+\S+\s+exception", expression) if name.strip()}


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    out_path, copyright_path, sources_path, what = sys.argv[1:]
    with open(copyright_path, encoding="utf-8") as copyright_file:
        blocks = list(paragraphs(copyright_file.read()))
    with open(sources_path, encoding="utf-8") as sources_file:
        sources = [line.strip() for line in sources_file if line.strip()]
    if not sources:
        sys.exit(f"sdl_notices.py: {sources_path} lists no source file")

    header = blocks[0]
    files_blocks = [block for block in blocks if field(block, "Files") is not None]
    standalone = {field(block, "License").split("\n")[0].strip(): block
                  for block in blocks[1:] if field(block, "Files") is None and field(block, "License")}
    patterns = [[(pattern, pattern_regex(pattern)) for pattern in field(block, "Files").split()]
                for block in files_blocks]

    used = {}
    for source in sources:
        chosen = None
        for index, block_patterns in enumerate(patterns):
            for pattern, regex in block_patterns:
                if regex.match(source):
                    chosen = (index, pattern)
        if chosen is None:
            sys.exit(f"sdl_notices.py: no Files paragraph of {copyright_path} covers {source}")
        used.setdefault(chosen[0], set()).add(chosen[1])

    out = [
        f"The notices of the parts of SDL that {what} holds, found from the files of",
        "SDL's source that its build compiled or included. LICENSE-SDL3.txt is SDL's",
        "own licence.",
        "",
        "Part 1: the paragraphs of the copyright file of Debian's libsdl3 source",
        "package that those files fall under, in its format",
        "(https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/).",
        "",
    ]
    for line in header:
        if line.startswith(("Upstream-Name:", "Upstream-Contact:", "Source:")):
            out.append(line)
    needed = set()
    for index in sorted(used):
        block = files_blocks[index]
        out.append("")
        out.append("Files: " + "\n ".join(p for p, _ in patterns[index] if p in used[index]))
        inside = False
        for line in block:
            if line.startswith("Files:"):
                inside = True
            elif inside and line[:1] in (" ", "\t"):
                continue
            else:
                inside = False
                out.append(line)
        licence = field(block, "License")
        if "\n" not in licence:
            needed |= licence_names(licence)
    for name in sorted(needed, key=str.lower):
        name = name.strip()
        if name not in standalone:
            sys.exit(f"sdl_notices.py: {copyright_path} names the licence {name} but gives no text for it")
        out.append("")
        out.extend(standalone[name])

    source_root = os.path.dirname(os.path.dirname(os.path.abspath(copyright_path)))
    carriers = {}
    for source in sources:
        for notice in own_notices(os.path.join(source_root, source)):
            carriers.setdefault(notice, []).append(source)
    out += ["", "", "Part 2: the notices that those files carry themselves, where they name",
            "another holder than SDL's author, each with the files that carry it."]
    for notice, files in sorted(carriers.items(), key=lambda item: item[1][0]):
        out += ["", "=" * 72, "In " + ", ".join(files) + ":", ""]
        out += [line.rstrip() for line in notice.splitlines()]
    with open(out_path, "w", encoding="utf-8") as out_file:
        out_file.write("\n".join(out) + "\n")


main()
