# SPDX-License-Identifier: Zlib
# What tilepane shows of itself outside its window: its desktop entry and
# icon, its line in the package's description, its web page and its card on
# the web index. Read by cmake/programs.cmake; scripts/screenshots reads the
# two program_screenshot_* lines.
set(program_title "Tilepane")
set(program_comment "Checkerboard viewer")
set(program_categories Graphics 2DGraphics)
set(program_summary "a checkerboard viewer")

# The software centre's page (AppStream metainfo): paragraphs, and the words
# it and the desktop menu find the program by.
set(program_description
    "A checkerboard viewer: a fixed board of 16 by 12 light and dark grey squares, redrawn every frame."
    "It is the smallest of the programs that share one SDL 3 application shell, and shows that the window, \
the renderer and the frame loop work. When the window is resized the board is scaled to fit as a whole.")
set(program_keywords checkerboard tiles demo viewer)

# The icon: the light and dark grey checkerboard.
set(program_icon_background "#f0f0f0" "#6e6e6e")
set(program_icon_rows
    "...."
    "...."
    "...."
    "....")

set(program_picture_alt "tilepane: a 16 by 12 checkerboard of light and dark grey")
set(program_page_keys [=[
<kbd>Escape</kbd> quits.]=])
set(program_index_about [=[
<p>A checkerboard viewer: a fixed 16 by 12 board, redrawn every frame.</p>
<table>
<tr><th>key</th><th>does</th></tr>
<tr><td><kbd>Escape</kbd></td><td>quit</td></tr>
</table>]=])

# docs/tilepane.png: the board as it is drawn.
set(program_screenshot_frame 2)
set(program_screenshot_keys "")
