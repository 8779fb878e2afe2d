#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The key texts of scripts/lib/program_data.py keep a key's name and label
intact in each format, even where the characters mean something there, put
the on-screen keys in the pad's order, and refuse a key table that the web
page would misread."""

import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "scripts" / "lib"))
import program_data  # noqa: E402


def program(*rows, swipe=False):
    return {"about": "A & B.", "swipe": swipe, "keys": list(rows)}


class KeyTexts(unittest.TestCase):
    # (what, the program, renderer, a text the output must hold)
    cases = [
        ("a page's key and label as HTML", program({"keys": ["<"], "does": "a & b"}), program_data.page_keys,
         "<kbd>&lt;</kbd> a &amp; b."),
        ("the index's paragraph and row as HTML", program({"keys": ["<", ">"], "does": "a & b", "when": "c"}),
         program_data.index_about, "<p>A &amp; B.</p>\n<table>\n<tr><th>key</th><th>does</th></tr>\n"
         "<tr><td><kbd>&lt;</kbd>, <kbd>&gt;</kbd></td><td>a &amp; b, c</td></tr>\n</table>"),
        ("a manual page's key that troff would take for a request", program({"keys": [".", "\\"], "does": "x"}),
         program_data.man_keys, '.TP\n.BR \\&. ", " \\e\nX.'),
        ("a manual page's key with a space, and a second sentence",
         program({"keys": ["Page Up"], "does": "scroll", "more": "by a page"}), program_data.man_keys,
         '.TP\n.B "Page Up"\nScroll.\nBy a page.'),
        ("a Markdown cell's bar", program({"keys": ["|"], "does": "a | b", "more": "c"}), program_data.markdown_keys,
         "| key | does |\n| --- | --- |\n| \\| | a \\| b (c) |"),
        ("a long README.txt line, wrapped and indented", program({"keys": ["K"], "does": "word " * 20}),
         program_data.text_keys, "  K: " + " ".join(["word"] * 13) + "\n    " + " ".join(["word"] * 7)),
        ("on-screen keys: the pad in its reading order, then the others, the repeating ones named",
         program({"keys": ["Z"], "does": "z", "touch": [{"code": "KeyZ", "face": "z", "name": "Zed"}]},
                 {"keys": ["Left", "Right"], "does": "move", "repeat": True,
                  "touch": [{"code": "ArrowLeft", "face": "<-", "name": "Left"},
                            {"code": "ArrowRight", "face": "->", "name": "Right"}]},
                 {"keys": ["Up"], "does": "up", "touch": [{"code": "ArrowUp", "face": "^", "name": "Up"}]},
                 swipe=True),
         program_data.touch_attributes,
         '\n  data-touch-keys="ArrowUp:^:Up, ArrowLeft:<-:Left, ArrowRight:->:Right, KeyZ:z:Zed" '
         'data-touch-repeat="ArrowLeft ArrowRight" data-swipe'),
        ("no on-screen keys, no attributes", program({"keys": ["Escape"], "does": "quit"}),
         program_data.touch_attributes, ""),
    ]

    def test_texts(self):
        for what, data, render, expected in self.cases:
            with self.subTest(what):
                self.assertEqual(render(data), expected)


class Refusals(unittest.TestCase):
    # (what, the key row, a part of the message)
    cases = [
        ("a row without keys", {"keys": [], "does": "x"}, "sets no keys"),
        ("a row without a label", {"keys": ["X"]}, "sets no does"),
        ("a face that page.js would split at its comma",
         {"keys": ["X"], "does": "x", "touch": [{"code": "KeyX", "face": "a, b", "name": "X"}]},
         "the touch key 'KeyX:a, b:X'"),
        ("a name that would close the attribute",
         {"keys": ["X"], "does": "x", "touch": [{"code": "KeyX", "face": "x", "name": 'say "x"'}]},
         "the touch key 'KeyX:x:say \"x\"'"),
        ("a code that is no KeyboardEvent code",
         {"keys": ["X"], "does": "x", "touch": [{"code": "Key X", "face": "x", "name": "X"}]},
         "the touch key 'Key X:x:X'"),
        ("a row that repeats on touch without a touch key", {"keys": ["X"], "does": "x", "repeat": True},
         "repeats on touch but has no touch key"),
    ]

    def test_refusals(self):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "demo" / "program.json"
            path.parent.mkdir()
            for what, row, message in self.cases:
                with self.subTest(what):
                    path.write_text(json.dumps(program(row)), encoding="utf-8")
                    with self.assertRaises(program_data.ProgramError) as raised:
                        program_data.load(path)
                    self.assertIn("Program 'demo': ", str(raised.exception))
                    self.assertIn(message, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
