# SPDX-License-Identifier: Zlib
# What stackdrop shows of itself outside its window: its desktop entry and
# icon, its line in the package's description, its web page and its card on
# the web index. Read by cmake/programs.cmake; scripts/screenshots reads the
# two program_screenshot_* lines.
set(program_title "Stackdrop")
set(program_comment "Falling-block puzzle game")
set(program_categories Game BlocksGame)
set(program_summary "a falling-block puzzle game")
set(program_random ON)

# The software centre's page (AppStream metainfo): paragraphs, and the words
# it and the desktop menu find the program by.
set(program_description
    "A falling-block puzzle game. Pieces of four cells in seven kinds fall into a well 10 cells wide and 20 tall. \
Full rows are removed and scored, and the fall speeds up with the level."
    "A ghost shows where the falling piece will land and a preview shows the next one. The window title shows \
score, lines and level. It is played with the keyboard alone.")
set(program_keywords puzzle blocks falling arcade)

# The icon: pieces in their own colours stacked in a grey-bordered well.
set(program_icon_background "#161616" "#1e1e1e")
set(program_icon_palette "b=#5a5a5a" "T=#a000f0/1" "L=#f0a000/1" "J=#0000f0/1" "O=#f0f000/1" "I=#00f0f0/1")
set(program_icon_rows
    "b.TTT..b"
    "b..T...b"
    "b......b"
    "b.....Lb"
    "bJ..LLLb"
    "bJJJ.OOb"
    "bIIIIOOb"
    "bbbbbbbb")

set(program_picture_alt
    "stackdrop: pieces stacked in the well, a falling piece with its ghost, the next piece at the right")
set(program_page_keys [=[
<kbd>Left</kbd> <kbd>Right</kbd> shift, <kbd>Down</kbd> soft-drop, <kbd>Up</kbd> <kbd>X</kbd> turn
clockwise, <kbd>Z</kbd> counter-clockwise, <kbd>Space</kbd> hard-drop; after game over <kbd>Return</kbd>, <kbd>R</kbd>
or <kbd>Space</kbd> start a new game; <kbd>Escape</kbd> quits.]=])

# The web page's keys on a touch screen, "<key's code>:<face>:<what it does>"
# (web/pages.cmake).
set(program_touch_keys
    "ArrowUp:↻:Turn clockwise"
    "ArrowLeft:◀:Left"
    "ArrowDown:▼:Soft drop"
    "ArrowRight:▶:Right"
    "KeyZ:↺:Turn counter-clockwise"
    "Space:⤓:Hard drop"
    "Enter:New:New game")
# The keys that repeat while a finger holds them, as held keys do; the others
# act once per touch, so that a finger resting on Hard drop drops one piece.
set(program_touch_repeat ArrowLeft ArrowRight ArrowDown)

set(program_index_about [=[
<p>A falling-block puzzle game. Pieces of four cells in seven kinds fall into a well 10 cells wide and 20 tall; full
rows are removed and scored, the fall speeds up with the level, a ghost shows where the piece will land and a
preview shows the next piece. The title shows score, lines and level.</p>
<table>
<tr><th>key</th><th>does</th></tr>
<tr><td><kbd>Left</kbd>, <kbd>Right</kbd></td><td>shift</td></tr>
<tr><td><kbd>Down</kbd></td><td>soft-drop one row</td></tr>
<tr><td><kbd>Up</kbd>, <kbd>X</kbd></td><td>turn clockwise</td></tr>
<tr><td><kbd>Z</kbd></td><td>turn counter-clockwise</td></tr>
<tr><td><kbd>Space</kbd></td><td>hard-drop</td></tr>
<tr><td><kbd>Return</kbd>, <kbd>R</kbd>, <kbd>Space</kbd></td><td>new game, after game over</td></tr>
<tr><td><kbd>Escape</kbd></td><td>quit</td></tr>
</table>]=])

# docs/stackdrop.png: a few pieces shifted, turned and hard-dropped; the next
# one falling.
set(program_screenshot_frame 60)
set(program_screenshot_keys "2:key:left;4:key:left;6:key:up;8:key:space;12:key:right;14:key:right;16:key:right;18:key:space;22:key:x;24:key:left;26:key:left;28:key:left;30:key:space;34:key:right;36:key:right;38:key:right;40:key:right;42:key:space;46:key:z")
