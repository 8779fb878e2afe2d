#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""A program's facts from its folder's program.json, and the texts made from
its key table: the web page's line of keys, the web index's paragraph and key
table, the canvas's on-screen keys, the manual page's KEYS section, the
Windows README.txt's lines and README.md's table. The build, scripts/refresh-docs and
the shell scripts read a program through here; CMake reads the plain fields
itself (cmake/programs.cmake). Also the list of programs, as
scripts/programs.sh reads it, and the count of them in words.

    program_data.py field <program.json> <field>[.<field>]   one field, as text
    program_data.py texts <program.json>                     the key texts, as one JSON object
    program_data.py count-word <n>                           "one" to "twelve", the digits beyond
"""

import html
import json
import pathlib
import re
import subprocess
import sys
import textwrap

# A touch key's code, face and name travel in one attribute that page.js
# splits at commas and colons.
TOUCH_CODE = re.compile(r"^[A-Za-z0-9]+$")
TOUCH_TEXT = re.compile(r'^[^:,"<>&]+$')
# The pad's keys in its reading order, so that the focus moves as the eye does.
PAD_ORDER = ["ArrowUp", "ArrowLeft", "ArrowDown", "ArrowRight"]


class ProgramError(Exception):
    pass


ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
COUNT_WORDS = "one two three four five six seven eight nine ten eleven twelve".split()


def programs(root=ROOT):
    """The names of TRIO_PROGRAMS, in the list's order, from scripts/programs.sh."""
    listing = subprocess.run(["bash", str(pathlib.Path(root) / "scripts" / "programs.sh")], capture_output=True,
                             text=True)
    if listing.returncode != 0:
        raise ProgramError(listing.stderr.strip())
    return listing.stdout.split()


def count_word(n):
    """A count of programs in running text."""
    return COUNT_WORDS[n - 1] if 0 < n <= len(COUNT_WORDS) else str(n)


def load(path):
    """The program.json at path, with its key table checked."""
    with open(path, encoding="utf-8") as file:
        data = json.load(file)
    name = re.sub(r"^.*/([^/]+)/program\.json$", r"\1", str(path))
    keys = data.get("keys")
    if not isinstance(keys, list) or not keys:
        raise ProgramError(f"Program '{name}': {path} sets no keys. See docs/adding-a-program.md.")
    for row in keys:
        for field in ("keys", "does"):
            if not row.get(field):
                raise ProgramError(f"Program '{name}': a key of {path} sets no {field}. "
                                   "See docs/adding-a-program.md.")
        for touch in row.get("touch", []):
            text = f"{touch.get('code', '')}:{touch.get('face', '')}:{touch.get('name', '')}"
            if not (TOUCH_CODE.match(touch.get("code", "")) and TOUCH_TEXT.match(touch.get("face", ""))
                    and TOUCH_TEXT.match(touch.get("name", ""))):
                raise ProgramError(f"Program '{name}': the touch key '{text}' of {path} needs a code of letters "
                                   "and digits, a face and a name without colons, commas, quotes, <, > or &. "
                                   "See docs/adding-a-program.md.")
        if row.get("repeat") and not row.get("touch"):
            raise ProgramError(f"Program '{name}': the key {', '.join(row['keys'])} of {path} repeats on touch "
                               "but has no touch key. See docs/adding-a-program.md.")
    return data


def field(data, dotted):
    value = data
    for part in dotted.split("."):
        value = value.get(part, "") if isinstance(value, dict) else ""
    return value


def _does(row):
    return row["does"] + (f", {row['when']}" if row.get("when") else "")


def _sentence(text):
    return text[:1].upper() + text[1:] + "."


def page_keys(data):
    """The line under the web page's canvas."""
    rows = [" ".join(f"<kbd>{html.escape(k)}</kbd>" for k in row["keys"]) + " " + html.escape(_does(row))
            for row in data["keys"]]
    return "; ".join(rows) + "."


def index_about(data):
    """The program's paragraph and key table in its section of the web index."""
    lines = [f"<p>{html.escape(data['about'])}</p>", "<table>", "<tr><th>key</th><th>does</th></tr>"]
    for row in data["keys"]:
        keys = ", ".join(f"<kbd>{html.escape(k)}</kbd>" for k in row["keys"])
        lines.append(f"<tr><td>{keys}</td><td>{html.escape(_does(row))}</td></tr>")
    lines.append("</table>")
    return "\n".join(lines)


def _troff(text):
    text = text.replace("\\", "\\e")
    return "\\&" + text if text[:1] in (".", "'") else text


def man_keys(data):
    """The manual page's KEYS section, without its heading."""
    lines = []
    for row in data["keys"]:
        lines.append(".TP")
        names = [f'"{_troff(k)}"' if " " in k else _troff(k) for k in row["keys"]]
        if len(names) == 1:
            lines.append(f".B {names[0]}")
        else:
            lines.append(".BR " + ' ", " '.join(names))
        sentences = [_sentence(_does(row))] + ([_sentence(row["more"])] if row.get("more") else [])
        for sentence in sentences:
            lines += [_troff(line) for line in textwrap.wrap(sentence, 72, break_on_hyphens=False)]
    return "\n".join(lines)


def text_keys(data, indent="  "):
    """The key lines of the Windows README.txt, each wrapped at 72 columns."""
    lines = []
    for row in data["keys"]:
        lines += textwrap.wrap(f"{', '.join(row['keys'])}: {_does(row)}", 72, initial_indent=indent,
                               subsequent_indent=indent + "  ")
    return "\n".join(lines)


def markdown_keys(data):
    """README.md's table of the program's keys."""
    lines = ["| key | does |", "| --- | --- |"]
    for row in data["keys"]:
        more = f" ({row['more']})" if row.get("more") else ""
        cells = [", ".join(row["keys"]), _does(row) + more]
        lines.append("| " + " | ".join(cell.replace("|", "\\|") for cell in cells) + " |")
    return "\n".join(lines)


def touch_attributes(data):
    """The canvas's attributes that page.js makes the on-screen keys from."""
    touches = [(touch, bool(row.get("repeat"))) for row in data["keys"] for touch in row.get("touch", [])]
    pad = sorted((t for t in touches if t[0]["code"] in PAD_ORDER), key=lambda t: PAD_ORDER.index(t[0]["code"]))
    touches = pad + [t for t in touches if t[0]["code"] not in PAD_ORDER]
    attributes = ""
    if touches:
        keys = ", ".join(f"{t['code']}:{t['face']}:{t['name']}" for t, _ in touches)
        attributes += f'\n  data-touch-keys="{keys}"'
    repeating = " ".join(t["code"] for t, repeats in touches if repeats)
    if repeating:
        attributes += f' data-touch-repeat="{repeating}"'
    if data.get("swipe"):
        attributes += " data-swipe"
    return attributes


def main(argv):
    try:
        if len(argv) == 4 and argv[1] == "field":
            value = field(load(argv[2]), argv[3])
            if isinstance(value, list):
                value = " ".join(map(str, value))
            print(json.dumps(value) if isinstance(value, bool) else value)
        elif len(argv) == 3 and argv[1] == "texts":
            data = load(argv[2])
            texts = {"page_keys": page_keys(data), "index_about": index_about(data), "man_keys": man_keys(data),
                     "text_keys": text_keys(data), "touch_attributes": touch_attributes(data)}
            print(json.dumps(texts, ensure_ascii=False))
        elif len(argv) == 3 and argv[1] == "count-word" and argv[2].isdigit():
            print(count_word(int(argv[2])))
        else:
            sys.exit(__doc__)
    except (OSError, ValueError, ProgramError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main(sys.argv)
