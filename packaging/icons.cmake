# Each shipped program's icon, the arguments of trio_draw_icon (icon.cmake)
# but OUTPUT and CELL: drawn for the desktop (packaging/CMakeLists.txt) and for
# the web pages' manifest (web/CMakeLists.txt).

# stackdrop: pieces in their own colours stacked in a grey-bordered well.
set(stackdrop_icon
  BACKGROUND "#161616" "#1e1e1e"
  PALETTE "b=#5a5a5a" "T=#a000f0/1" "L=#f0a000/1" "J=#0000f0/1" "O=#f0f000/1" "I=#00f0f0/1"
  ROWS
    "b.TTT..b"
    "b..T...b"
    "b......b"
    "b.....Lb"
    "bJ..LLLb"
    "bJJJ.OOb"
    "bIIIIOOb"
    "bbbbbbbb")

# wormtrail: the green snake with its brighter head and the red food on the
# dark grey grid.
set(wormtrail_icon
  BACKGROUND "#181818" "#1e1e1e"
  PALETTE "F=#dc3c3c/3" "b=#28a028/1" "H=#5adc5a/1"
  ROWS
    "........"
    ".F......"
    "........"
    ".bbbbH.."
    ".b......"
    ".bbbbbb."
    "......b."
    "........")

# tilepane: the light and dark grey checkerboard.
set(tilepane_icon
  BACKGROUND "#f0f0f0" "#6e6e6e"
  ROWS
    "...."
    "...."
    "...."
    "....")
