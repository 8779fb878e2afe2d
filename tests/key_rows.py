#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The key tables of the programs' program.json as a C++ header, so that the
key-map test checks the games against the file the manual page, README.md and
the web pages are made from, read through scripts/lib/program_data.py.

    key_rows.py <output.h> <program>=<program.json>...
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "scripts" / "lib"))
import program_data  # noqa: E402


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    lines = ["// Made by tests/key_rows.py from the programs' program.json.", "#pragma once", "",
             "struct ProgramKey {", "    const char* program;", "    const char* does;",
             "    const char* when;  // empty: no `when`", "    const char* key;", "};", "",
             "inline constexpr ProgramKey programKeys[] = {"]
    try:
        for entry in argv[2:]:
            name, path = entry.split("=", 1)
            for row in program_data.load(path)["keys"]:
                for key in row["keys"]:
                    fields = [name, row["does"], row.get("when", ""), key]
                    lines.append("    {" + ", ".join(json.dumps(f, ensure_ascii=False) for f in fields) + "},")
    except (OSError, ValueError, program_data.ProgramError) as error:
        sys.exit(str(error))
    lines.append("};")
    with open(argv[1], "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv)
