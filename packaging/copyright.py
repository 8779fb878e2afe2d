#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Writes the package's machine-readable copyright file: the project's own
paragraphs, and, for a package that carries its own SDL, the paragraphs of
the copyright file of the Debian source package that SDL was built from,
their file patterns moved under a folder of their own so that they describe
only SDL's files. A licence that the project's paragraphs already define
(such as Zlib) is defined once: the copyright format wants each short name
defined only once in a file.

  copyright.py OUT PROJECT_FILE [SDL_COPYRIGHT_FILE FOLDER COMMENT]
"""

import sys


def paragraphs(text):
    block = []
    for line in text.splitlines():
        if line.strip():
            block.append(line)
        elif block:
            yield block
            block = []
    if block:
        yield block


def moved_under(block, folder):
    """The paragraph with each pattern of its Files field prefixed by folder/."""
    out, in_files = [], False
    for line in block:
        if line.startswith("Files:"):
            in_files = True
            patterns, head = line[len("Files:"):].split(), "Files:"
        elif in_files and line[:1] in (" ", "\t"):
            patterns, head = line.split(), ""
        else:
            in_files = False
            out.append(line)
            continue
        moved = " ".join(f"{folder}/{pattern}" for pattern in patterns)
        out.append(f"{head} {moved}".rstrip() if head else f" {moved}")
    return out


def defined_licenses(blocks):
    """The short names of the stand-alone licence paragraphs."""
    return {block[0][len("License:"):].strip() for block in blocks if block[0].startswith("License:")}


def main():
    if len(sys.argv) not in (3, 6):
        sys.exit(__doc__)
    out_path, project_path = sys.argv[1], sys.argv[2]
    with open(project_path, encoding="utf-8") as project:
        text = project.read().rstrip("\n") + "\n"
    if len(sys.argv) == 6:
        sdl_path, folder, comment = sys.argv[3:]
        with open(sdl_path, encoding="utf-8") as sdl:
            blocks = list(paragraphs(sdl.read()))
        defined = defined_licenses(paragraphs(text))
        # The header paragraph names the SDL source package; this file has its own.
        first = True
        for block in blocks[1:]:
            if block[0].startswith("License:") and block[0][len("License:"):].strip() in defined:
                continue
            if block[0].startswith("Files:"):
                block = moved_under(block, folder)
                if first:
                    # After the Files field and its continuation lines.
                    after_files = next((i for i, line in enumerate(block) if i and line[:1] not in (" ", "\t")),
                                       len(block))
                    block.insert(after_files, "Comment: " + comment)
                    first = False
            text += "\n" + "\n".join(block) + "\n"
    with open(out_path, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
