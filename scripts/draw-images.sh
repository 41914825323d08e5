#!/usr/bin/env bash
# Draws the pictures of imagesv2/ with ImageMagick. The outputs are committed; run this
# again only after changing a drawing. Sizes and kinds are fixed: layouts size some of the
# pictures by their aspect ratio.
set -euo pipefail
cd "$(dirname "$0")/../imagesv2"

font=../fonts/Roboto-Regular.ttf

# Widget kit --------------------------------------------------------------------------

# Black triangle pointing down, the arrow cell of the zoom button.
convert -size 32x32 xc:none -fill black -draw "polygon 5,10 27,10 16,23" \
    -strip PNG32:up.png

# Dark grey arrow pointing down, the unfold mark of the drop-downs.
convert -size 37x37 xc:none -fill '#505050' \
    -draw "polygon 13,6 24,6 24,18 31,18 18.5,31 6,18 13,18" \
    -strip PNG32:Unfold.png

# Desktop monitor: a dark frame round a blue screen, on a stand.
convert -size 32x32 xc:none \
    -fill '#303030' -draw "roundrectangle 2,4 29,23 2,2" \
    -fill '#3A8FD6' -draw "rectangle 4,6 27,20" \
    -fill '#8CC4F0' -draw "polygon 4,6 14,6 4,14" \
    -fill '#303030' -draw "rectangle 14,23 17,27" -draw "roundrectangle 9,27 22,29 1,1" \
    -strip PNG32:monitor.png
