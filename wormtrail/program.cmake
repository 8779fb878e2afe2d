# SPDX-License-Identifier: Zlib
# What wormtrail shows of itself outside its window: its desktop entry and
# icon, its line in the package's description, its web page and its card on
# the web index. Read by cmake/programs.cmake; scripts/screenshots reads the
# two program_screenshot_* lines.
set(program_title "Wormtrail")
set(program_comment "Snake game on a wrapping grid")
set(program_categories Game ArcadeGame)
set(program_summary "a snake game on a wrapping grid")
set(program_random ON)

# The software centre's page (AppStream metainfo): paragraphs, and the words
# it and the desktop menu find the program by.
set(program_description
    "A snake game on a 40 by 30 grid whose edges wrap around. The snake grows by one cell for each food it eats \
and steps faster as the score rises."
    "It is steered with the arrow keys, and the window title shows the score.")
set(program_keywords snake worm arcade grid)

# The icon: the green snake with its brighter head and the red food on the
# dark grey grid.
set(program_icon_background "#181818" "#1e1e1e")
set(program_icon_palette "F=#dc3c3c/3" "b=#28a028/1" "H=#5adc5a/1")
set(program_icon_rows
    "........"
    ".F......"
    "........"
    ".bbbbH.."
    ".b......"
    ".bbbbbb."
    "......b."
    "........")

set(program_picture_alt "wormtrail: the green snake after three foods, the red food in the corner")
set(program_page_keys [=[
The arrow keys steer; after game over <kbd>Return</kbd>, <kbd>Space</kbd> or <kbd>R</kbd> start a new
game; <kbd>Escape</kbd> quits.]=])

# The web page's keys on a touch screen, "<key's code>:<face>:<what it does>"
# (web/pages.cmake).
set(program_touch_keys
    "ArrowUp:▲:Up"
    "ArrowLeft:◀:Left"
    "ArrowDown:▼:Down"
    "ArrowRight:▶:Right"
    "Enter:New:New game")
# A swipe on the canvas steers as the arrow keys do.
set(program_swipe ON)

set(program_index_about [=[
<p>A snake game on a 40 by 30 grid whose edges wrap around. The snake grows by one cell for each food and steps
faster as the score rises; the title shows the score.</p>
<table>
<tr><th>key</th><th>does</th></tr>
<tr><td>arrow keys</td><td>steer</td></tr>
<tr><td><kbd>Return</kbd>, <kbd>Space</kbd>, <kbd>R</kbd></td><td>new game, after game over</td></tr>
<tr><td><kbd>Escape</kbd></td><td>quit</td></tr>
</table>]=])

# docs/wormtrail.png: the snake steers to three foods in turn (where this seed
# puts them), then turns right.
set(program_screenshot_frame 345)
set(program_screenshot_keys "8:key:up;86:key:left;92:key:down;198:key:left;253:key:up;335:key:right")
