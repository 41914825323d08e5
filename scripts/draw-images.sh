#!/usr/bin/env bash
# Draws the pictures of imagesv2/ with ImageMagick. The outputs are committed; run this
# again only after changing a drawing. Sizes and kinds are fixed: layouts size some of the
# pictures by their aspect ratio.
set -euo pipefail
cd "$(dirname "$0")/../imagesv2"

font=../fonts/Roboto-Regular.ttf

# Widget kit --------------------------------------------------------------------------

# Black triangle pointing up, the arrow cell of the zoom button (its menu opens upwards).
convert -size 32x32 xc:none -fill black -draw "polygon 5,22 27,22 16,9" \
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

# Application ---------------------------------------------------------------------------

# Application icon: a 3 x 3 video wall in green and white on dark grey, one 32 x 32 image.
convert -size 32x32 xc:none -fill '#383838' -draw "roundrectangle 0,0 31,31 5,5" \
    -fill '#8DC63F' -draw "rectangle 5,6 11,12" -draw "rectangle 13,6 19,12" -draw "rectangle 21,6 27,12" \
    -fill '#FFFFFF' -draw "rectangle 5,14 11,20" -draw "rectangle 13,14 19,20" -draw "rectangle 21,14 27,20" \
    -fill '#8DC63F' -draw "rectangle 5,22 11,28" -draw "rectangle 13,22 19,28" -draw "rectangle 21,22 27,28" \
    -strip app.ico

# The processor family's logo in white: a wall mark over the word.
convert -size 160x91 xc:none -fill white \
    -draw "rectangle 50,6 72,22" -draw "rectangle 76,6 98,22" -draw "rectangle 102,6 110,22" \
    -draw "rectangle 50,26 72,42" -draw "rectangle 76,26 98,42" -draw "rectangle 102,26 110,42" \
    -font "$font" -pointsize 38 -gravity south -annotate +0+4 "BRENVO" \
    -strip PNG32:Brenvo-Logo-Updated-White.png

# The brand logo: the word on the left, a green wedge on the right.
convert -size 321x105 xc:none \
    -fill '#8DC63F' -draw "polygon 250,18 306,18 278,87" \
    -fill '#FFFFFF' -font "$font" -pointsize 62 -gravity west -annotate +10+0 "ZENTIK" \
    -strip PNG32:Zentik-Logo.png

# Navigation ----------------------------------------------------------------------------

# Two overlapping display outlines, drawn once dark grey and once white.
for tone in black:'#383838' white:'#FFFFFF'; do
    name=${tone%%:*}; colour=${tone#*:}
    convert -size 292x182 xc:none -stroke "$colour" -strokewidth 14 -fill none \
        -draw "rectangle 8,8 190,122" \
        -draw "rectangle 100,58 284,174" \
        -strip "PNG32:DisplaySetup_$name.png"
done

# 24 x 24 vector icons, white on transparent.
cat > DesignLumetra.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <g fill="#FFFFFF">
    <path d="M2 18.5 L15.5 5 L19 8.5 L5.5 22 L2 22 Z"/>
    <path d="M16.7 3.8 L18.2 2.3 a1.4 1.4 0 0 1 2 0 L21.7 3.8 a1.4 1.4 0 0 1 0 2 L20.2 7.3 Z"/>
    <path d="M1 1 L9 1 L9 3 L7 3 L7 4.5 L9 4.5 L9 6.5 L5.5 6.5 L5.5 8 L9 8 L9 10 L7 10 L7 11.5 L9 11.5 L9 13 L1 13 Z"/>
  </g>
</svg>
SVG

cat > ConnecttoBrenvo.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <path fill="#FFFFFF" fill-rule="evenodd" d="M10.3 1 h3.4 l0.5 2.9 a8.2 8.2 0 0 1 2.3 1 l2.4 -1.7 2.4 2.4 -1.7 2.4
    a8.2 8.2 0 0 1 1 2.3 l2.9 0.5 v3.4 l-2.9 0.5 a8.2 8.2 0 0 1 -1 2.3 l1.7 2.4 -2.4 2.4 -2.4 -1.7
    a8.2 8.2 0 0 1 -2.3 1 l-0.5 2.9 h-3.4 l-0.5 -2.9 a8.2 8.2 0 0 1 -2.3 -1 l-2.4 1.7 -2.4 -2.4 1.7 -2.4
    a8.2 8.2 0 0 1 -1 -2.3 l-2.9 -0.5 v-3.4 l2.9 -0.5 a8.2 8.2 0 0 1 1 -2.3 l-1.7 -2.4 2.4 -2.4 2.4 1.7
    a8.2 8.2 0 0 1 2.3 -1 Z M12 8.2 a3.8 3.8 0 1 0 0.001 0 Z"/>
</svg>
SVG

cat > chevron_left.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <path fill="#FFFFFF" d="M15.4 7.4 L14 6 L8 12 L14 18 L15.4 16.6 L10.8 12 Z"/>
</svg>
SVG

cat > chevron_right.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <path fill="#FFFFFF" d="M8.6 7.4 L10 6 L16 12 L10 18 L8.6 16.6 L13.2 12 Z"/>
</svg>
SVG

# The same icons in the dark grey of the current navigation entry, drawn as such rather
# than tinted, so that the navigation panel needs no shader effect.
for icon in DesignLumetra ConnecttoBrenvo; do
    sed 's/#FFFFFF/#484848/' "$icon.svg" > "${icon}_dark.svg"
done

# Display setup and design pages ---------------------------------------------------------

# A display on its stand, seen from the front: green marks for the four bezels and blue
# arrows for the width and height of the display (active) area, each named with its unit.
convert -size 995x903 xc:'#FFFFFF' \
    -fill '#2B2B2B' -draw "roundrectangle 150,170 845,610 10,10" \
    -fill '#D9E8F6' -draw "rectangle 185,205 810,575" \
    -fill '#3A3A3A' -draw "rectangle 465,610 530,730" -draw "roundrectangle 330,730 665,756 8,8" \
    -stroke '#2EA043' -strokewidth 3 -fill none \
    -draw "line 250,120 250,205" -draw "line 230,170 270,170" -draw "line 230,205 270,205" \
    -draw "line 745,575 745,665" -draw "line 725,575 765,575" -draw "line 725,610 765,610" \
    -draw "line 95,390 185,390" -draw "line 150,370 150,410" -draw "line 185,370 185,410" \
    -draw "line 810,390 900,390" -draw "line 810,370 810,410" -draw "line 845,370 845,410" \
    -stroke none -fill '#2EA043' \
    -draw "polygon 250,170 242,154 258,154" -draw "polygon 250,205 242,221 258,221" \
    -draw "polygon 745,575 737,559 753,559" -draw "polygon 745,610 737,626 753,626" \
    -draw "polygon 150,390 134,382 134,398" -draw "polygon 185,390 201,382 201,398" \
    -draw "polygon 810,390 794,382 794,398" -draw "polygon 845,390 861,382 861,398" \
    -stroke '#1565C0' -strokewidth 4 -fill none \
    -draw "line 205,270 790,270" -draw "line 330,225 330,555" \
    -stroke none -fill '#1565C0' \
    -draw "polygon 187,270 209,259 209,281" -draw "polygon 808,270 786,259 786,281" \
    -draw "polygon 330,207 319,229 341,229" -draw "polygon 330,573 319,551 341,551" \
    -font "$font" -pointsize 28 -fill '#2EA043' \
    -annotate +270+110 "Top bezel (mm)" -annotate +625+700 "Bottom bezel (mm)" \
    -annotate +10+340 "Left bezel" -annotate +10+372 "(mm)" \
    -annotate +860+310 "Right" -annotate +860+342 "bezel" -annotate +860+374 "(mm)" \
    -fill '#1565C0' -annotate +360+320 "Display area width (mm)" \
    -annotate +350+470 "Display area height (mm)" \
    -strip PNG32:bezelHelp.png

# White outline question mark and cross for the help toggles.
convert -size 75x80 xc:none -stroke white -strokewidth 4 -fill none \
    -draw "circle 37,40 37,6" -stroke none -fill white \
    -font "$font" -pointsize 48 -gravity center -annotate +0+2 "?" \
    -strip PNG32:HelpOpen.png
convert -size 75x80 xc:none -stroke white -strokewidth 4 -fill none \
    -draw "circle 37,40 37,6" -strokewidth 6 \
    -draw "line 24,27 50,53" -draw "line 50,27 24,53" \
    -strip PNG32:HelpClose.png

# Four grey arrows pointing to the corners.
convert -size 175x128 xc:none -fill '#8A8A8A' \
    -draw "polygon 4,4 44,4 32,16 68,52 56,64 20,28 4,44" \
    -draw "polygon 171,4 131,4 143,16 107,52 119,64 155,28 171,44" \
    -draw "polygon 4,124 44,124 32,112 68,76 56,64 20,100 4,84" \
    -draw "polygon 171,124 131,124 143,112 107,76 119,64 155,100 171,84" \
    -strip PNG32:FourArrows.png

# White textured wall, tiled behind the wall canvas.
convert -seed 7 -size 400x300 xc:'#EEEDEA' -attenuate 0.35 +noise Gaussian \
    -blur 0x1.2 -colorspace Gray -level 0%,103% -quality 90 -strip WhiteWall.jpg

# Connection page -----------------------------------------------------------------------

# Green check mark: one stroke with round joins and ends (a plain polyline draws the
# upper tip forked).
convert -size 70x70 xc:none -stroke '#8DC63F' -strokewidth 10 -fill none \
    -draw "stroke-linejoin round stroke-linecap round path 'M 10,36 L 28,54 L 60,16'" \
    -strip PNG32:Selected.png

# Search and link icons, on grey and on green.
for ground in SearchCOM:'#929292' SearchCOMG:'#8DC63F'; do
    name=${ground%%:*}; colour=${ground#*:}
    convert -size 55x51 xc:"$colour" -stroke white -strokewidth 4 -fill none \
        -draw "circle 21,20 21,9" -draw "line 29,28 40,39" \
        -strokewidth 3 -draw "roundrectangle 34,40 46,46 3,3" -draw "roundrectangle 42,40 54,46 3,3" \
        -strip "PNG32:$name.png"
done

# Chain link on green.
convert -size 86x86 xc:'#8DC63F' -stroke white -strokewidth 7 -fill none \
    -draw "roundrectangle 14,34 50,54 10,10" -draw "roundrectangle 36,32 72,52 10,10" \
    -strip PNG32:SearchNetG.png

# Plain green square.
convert -size 100x100 xc:'#8DC63F' -strip PNG32:ConnectIconG.png

# Sample input pictures, 1920 x 1080 -------------------------------------------------------

# Grid lines every $1 pixels across the whole frame, as ImageMagick draw primitives.
grid() {
    local step=$1 lines="" x y
    for ((x = 0; x <= 1920; x += step)); do lines+="line $x,0 $x,1079 "; done
    for ((y = 0; y <= 1080; y += step)); do lines+="line 0,$y 1919,$y "; done
    echo "$lines"
}

# Geometry chart: white grid on black, centre and corner circles, a cross and a grey wedge.
wedge=""
for ((i = 0; i < 11; i++)); do
    level=$((i * 255 / 10))
    wedge+="fill rgb($level,$level,$level) rectangle $((410 + i * 100)),900 $((509 + i * 100)),980 "
done
convert -size 1920x1080 xc:black -stroke '#FFFFFF' -strokewidth 2 -fill none \
    -draw "$(grid 60)" -strokewidth 4 \
    -draw "circle 960,540 960,20" -draw "circle 960,540 960,300" \
    -draw "circle 180,180 180,30" -draw "circle 1740,180 1740,30" \
    -draw "circle 180,900 180,750" -draw "circle 1740,900 1740,750" \
    -draw "line 0,0 1919,1079" -draw "line 1919,0 0,1079" \
    -draw "line 960,0 960,1079" -draw "line 0,540 1919,540" \
    -draw "rectangle 2,2 1917,1077" \
    -stroke none -draw "$wedge" \
    -fill white -font "$font" -pointsize 40 -annotate +800+110 "1920 x 1080" \
    -quality 92 -strip "Geometry 178 HD.jpg"

# Geometry chart: black grid on white under colour bars, with circles at centre and corners.
bars="" colours=(white yellow cyan lime magenta red blue black)
for ((i = 0; i < 8; i++)); do
    bars+="fill ${colours[i]} rectangle $((i * 240)),0 $((i * 240 + 239)),160 "
done
convert -size 1920x1080 xc:'#F8F8F8' -stroke '#202020' -strokewidth 2 -fill none \
    -draw "$(grid 80)" -stroke none -draw "$bars" \
    -stroke '#202020' -strokewidth 5 -fill none \
    -draw "circle 960,600 960,180" -draw "ellipse 960,600 240,240 0,360" \
    -draw "circle 160,1000 160,920" -draw "circle 1760,1000 1760,920" \
    -draw "circle 160,240 160,320" -draw "circle 1760,240 1760,320" \
    -draw "line 720,600 1200,600" -draw "line 960,360 960,840" \
    -stroke '#D0021B' -draw "rectangle 3,3 1916,1076" \
    -quality 92 -strip "Geometry 240 HD.jpg"

# Cone gradient: the hue turns once round the centre and darkens towards the edges.
convert -size 1024x1 xc: -colorspace HSL -channel R -fx 'i/w' -channel G -fx 1 -channel B -fx 0.5 \
    +channel -set colorspace HSL -colorspace sRGB -scale 1024x512\! \
    \( -size 1024x512 gradient:white-'#303030' \) -compose Multiply -composite \
    -virtual-pixel Black +distort Polar 1102 +repage -gravity center -extent 1920x1080 \
    -quality 92 -strip "Cone Gradiant.jpg"

# A dog on a lawn under a blue sky.
convert -size 1920x1080 gradient:'#5DA9E9'-'#CDE8FA' \
    -fill '#4C9A2A' -draw "rectangle 0,700 1919,1079" \
    -fill '#3E7F22' -draw "ellipse 960,700 1100,60 180,360" \
    -fill '#FFE27A' -draw "circle 1650,180 1650,90" \
    -fill '#FFFFFF' -draw "ellipse 420,200 160,50 0,360" -draw "ellipse 540,170 120,60 0,360" \
    -fill '#8B5A2B' \
    -draw "ellipse 930,640 260,120 0,360" \
    -draw "rectangle 720,680 770,900" -draw "rectangle 820,690 870,910" \
    -draw "rectangle 1000,690 1050,910" -draw "rectangle 1100,680 1150,900" \
    -draw "polygon 1160,600 1260,470 1290,500 1200,640" \
    -draw "ellipse 1270,430 110,90 0,360" \
    -draw "polygon 680,600 560,520 570,500 690,560" \
    -fill '#5C3A1A' -draw "ellipse 1215,380 35,80 20,360" -draw "ellipse 1330,370 30,70 340,360" \
    -fill '#1C1C1C' -draw "circle 1300,420 1300,408" -draw "circle 1375,455 1375,440" \
    -fill '#E89AA5' -draw "ellipse 1360,500 18,24 0,360" \
    -fill '#2F6B1A' -draw "ellipse 960,920 330,30 0,360" \
    -quality 92 -strip "ISF Dog.jpg"

# Three figures in strong colours against a warm wall.
convert -size 1920x1080 gradient:'#F6D7A7'-'#E9A86B' \
    -fill '#C2703D' -draw "rectangle 0,880 1919,1079" \
    -fill '#E63946' -draw "polygon 420,480 640,480 720,1000 340,1000" \
    -fill '#2A9D8F' -draw "polygon 880,440 1080,440 1160,1000 800,1000" \
    -fill '#F4A261' -draw "polygon 1320,500 1520,500 1600,1000 1240,1000" \
    -fill '#F1C27D' -draw "circle 530,380 530,290" -draw "circle 980,340 980,250" -draw "circle 1420,400 1420,310" \
    -fill '#3B2414' -draw "ellipse 530,330 100,60 180,360" -draw "ellipse 980,290 100,60 180,360" \
    -draw "ellipse 1420,350 100,60 180,360" \
    -fill '#FFD60A' -draw "circle 530,620 530,590" -fill '#9B5DE5' -draw "circle 980,600 980,570" \
    -fill '#00BBF9' -draw "circle 1420,640 1420,610" \
    -quality 92 -strip "ISF Color Girls.jpg"

# A family of four in front of a house on a summer afternoon.
convert -size 1920x1080 gradient:'#87CEEB'-'#E0F4FF' \
    -fill '#6AB04C' -draw "rectangle 0,760 1919,1079" \
    -fill '#FFF3B0' -draw "circle 220,180 220,100" \
    -fill '#D9A066' -draw "rectangle 1180,420 1740,780" \
    -fill '#9E3B2A' -draw "polygon 1140,430 1460,200 1780,430" \
    -fill '#6B4226' -draw "rectangle 1410,600 1510,780" \
    -fill '#BFE3F2' -draw "rectangle 1240,480 1360,570" -draw "rectangle 1580,480 1700,570" \
    -fill '#2B4C7E' -draw "polygon 300,470 440,470 470,900 270,900" \
    -fill '#B83B5E' -draw "polygon 540,500 660,500 720,900 480,900" \
    -fill '#F08A5D' -draw "polygon 770,640 850,640 880,900 740,900" \
    -fill '#6A2C70' -draw "polygon 930,690 1000,690 1030,900 900,900" \
    -fill '#E0AC69' -draw "circle 370,410 370,350" -draw "circle 600,440 600,385" \
    -draw "circle 810,595 810,555" -draw "circle 965,650 965,615" \
    -fill '#4A3222' -draw "ellipse 370,375 62,35 180,360" -draw "ellipse 600,410 58,40 180,360" \
    -draw "ellipse 810,570 42,25 180,360" -draw "ellipse 965,628 37,22 180,360" \
    -quality 92 -strip "PD Family.jpg"
