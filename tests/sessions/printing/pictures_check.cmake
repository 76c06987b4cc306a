# After pictures.tqs: the lesson, GLOBE.PIB whole, and OCEAN.PIB stopped by Escape, as three
# PDF files in the printer folder. The globe's page, rendered at 72 dots an inch (a point a
# pixel), shows the picture in the greys of its colours.
file(GLOB printed ${WORK}/paper/*.pdf)
list(SORT printed)
list(LENGTH printed count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "${count} printouts in ${WORK}/paper instead of the lesson and two pictures")
endif()
list(GET printed 0 lesson)
list(GET printed 1 globe)
list(GET printed 2 ocean)

function(text_of pdf out)
  execute_process(COMMAND pdftotext -layout ${pdf} - OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "pdftotext cannot read ${pdf}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The grey (0 black to 255 white) at a pixel of a page rendered by pdftoppm.
function(grey_at pdf x y out)
  set(pgm ${pdf}.pgm)
  if(NOT EXISTS ${pgm})
    execute_process(COMMAND pdftoppm -gray -r 72 -singlefile ${pdf} OUTPUT_FILE ${pgm})
  endif()
  file(READ ${pgm} header LIMIT 32)
  string(REGEX MATCH "^P5[ \n]+([0-9]+)[ \n]+([0-9]+)[ \n]+255\n" found "${header}")
  string(LENGTH "${found}" start)
  math(EXPR offset "${start} + ${y} * ${CMAKE_MATCH_1} + ${x}")
  file(READ ${pgm} byte OFFSET ${offset} LIMIT 1 HEX)
  math(EXPR value "0x${byte}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

text_of(${lesson} text)
if(NOT text MATCHES "Continents and Oceans")
  message(FATAL_ERROR "the first printout is not the lesson:\n${text}")
endif()
text_of(${globe} text)
if(NOT text MATCHES "GLOBE.PIB")
  message(FATAL_ERROR "the globe's page has no caption:\n${text}")
endif()
text_of(${ocean} text)
if(NOT text MATCHES "OCEAN.PIB")
  message(FATAL_ERROR "the stopped picture's page has no caption:\n${text}")
endif()

# The picture, 630 x 329 screen pixels at 190 % and 280 % (478.8 x 368.5 points), centred
# under the top margin: screen pixel (x, y) is at (58.2 + 0.76 x, 36 + 1.12 y).
# point x, point y, grey, what is there
set(known
    300 150 102 "ocean, colour 3, level 40"
    260 160 153 "land, colour 10, level 60"
    300 215 0 "the equator, colour 15, level 0"
    100 100 255 "the background, colour 1, level 100")
while(known)
  list(POP_FRONT known x y expected what)
  grey_at(${globe} ${x} ${y} grey)
  math(EXPR difference "${grey} - ${expected}")
  if(difference GREATER 8 OR difference LESS -8)
    message(FATAL_ERROR "the globe's page is ${grey} at ${x},${y} (${what}), not ${expected}")
  endif()
  # Escape stopped OCEAN.PIB before its first rows: its page is blank there.
  grey_at(${ocean} ${x} ${y} grey)
  if(NOT grey EQUAL 255)
    message(FATAL_ERROR "the stopped picture's page is ${grey} at ${x},${y}, not blank paper")
  endif()
endwhile()
