#!/usr/bin/env bash
# Draws the program's pictures (start-up dialog, about box, icon) with ImageMagick. The
# pictures are kept in the repository; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
bold=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf

# The start-up dialog's background: the product's name under a soft gradient.
convert -size 364x188 gradient:'#f4f6fa'-'#d6dee9' \
    -fill '#8797ad' -draw "rectangle 0,0 363,3" \
    -font "$bold" -pointsize 12 -fill '#5a6b82' -annotate +292+181 'Pellmark' \
    BMP3:startup_background.bmp

# A button in three states: normal, under the mouse, pressed.
button() { # name label glyph-colour
    local name=$1 label=$2 colour=$3
    for state in normal focused pressed; do
        case $state in
            normal) top='#ffffff' bottom='#e3e8ef' edge='#9aa7b8' ;;
            focused) top='#fdf7e4' bottom='#f5e2a8' edge='#c79a2c' ;;
            pressed) top='#e6d29a' bottom='#f5e7bd' edge='#9c7418' ;;
        esac
        convert -size 136x37 gradient:"$top"-"$bottom" \
            -fill none -stroke "$edge" -draw "roundrectangle 0,0 135,36 5,5" \
            -stroke none -fill "$colour" -draw "roundrectangle 8,9 26,27 3,3" \
            -fill white -draw "rectangle 12,14 22,15" -draw "rectangle 12,18 22,19" \
            -draw "rectangle 12,22 19,23" \
            -font "$font" -pointsize 12 -fill '#1d2a3a' -annotate +34+23 "$label" \
            BMP3:"${name}_${state}.bmp"
    done
}
button new 'New workspace' '#3f7f3a'
button open 'Open a file...' '#2f5f9f'
button recent 'Most recent file' '#9f5f2f'

# What each button does, shown beside the buttons while the mouse is over one.
describe() { # name text
    convert -size 150x150 xc:'#eef2f7' -fill none -stroke '#b7c2d0' \
        -draw "rectangle 0,0 149,149" -stroke none \
        \( -size 138x -background '#eef2f7' -fill '#1d2a3a' -font "$font" -pointsize 11 \
           caption:"$2" \) -geometry +6+8 -composite \
        BMP3:"${1}_text.bmp"
}
describe new 'Start a new workspace with one project, ready for its tasks and resources.'
describe open 'Open a workspace file, or import an MS Project XML file or an outline.'
describe recent 'Open the workspace you worked on last.'

# The about box's picture: as large as its frame in the box, fading into the colour the box
# fills the frame with once the picture has scrolled away.
convert -size 353x243 gradient:'#f4f6fa'-'#a0b1bd' \
    -fill '#3f7f3a' -draw "rectangle 101,61 221,85" \
    -fill '#2f5f9f' -draw "rectangle 131,103 251,127" \
    -fill '#9f5f2f' -draw "rectangle 116,145 191,169" \
    -font "$bold" -pointsize 24 -fill '#1d2a3a' -annotate +126+211 'Pellmark' \
    BMP3:about.bmp

# The program's icon: three bars of a plan on a sheet.
convert -size 48x48 xc:none -fill '#fdfdfd' -stroke '#5a6b82' -draw "roundrectangle 3,3 44,44 5,5" \
    -stroke none -fill '#3f7f3a' -draw "rectangle 9,12 30,18" \
    -fill '#2f5f9f' -draw "rectangle 16,21 38,27" \
    -fill '#9f5f2f' -draw "rectangle 12,30 26,36" \
    PNG32:pellmark.png
convert pellmark.png -define icon:auto-resize=48,32,16 pellmark.ico
