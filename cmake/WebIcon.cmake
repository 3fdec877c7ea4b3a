# The page's icon from the game's emblem (assets/art/home/logo.svg): the emblem, whole, on a
# square of the home screen's warm paper, within the middle 80 % that a phone's round or rounded
# mask keeps. Run as cmake -DLOGO=... -DOUT=... -P; rsvg-convert rasterises the result.
file(READ "${LOGO}" logo)
string(REGEX MATCH "<svg[^>]*viewBox=\"([^\"]*)\"" root "${logo}")
set(view_box "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*<svg[^>]*>" "" inner "${logo}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" inner "${inner}")
file(WRITE "${OUT}" "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">
<rect width=\"512\" height=\"512\" fill=\"#FFF1D2\"/>
<svg x=\"72\" y=\"72\" width=\"368\" height=\"368\" viewBox=\"${view_box}\" preserveAspectRatio=\"xMidYMid meet\">
${inner}</svg>
</svg>
")
