# After pictures.tqs: the lesson, GLOBE.PIB whole and OCEAN.PIB stopped by Escape, printed
# as one printout: one PDF file, the lesson's pages, then a page for each picture. The
# globe's page, rendered at 72 dots an inch (a point a pixel), shows the picture in the
# greys of its colours, and nothing of the screen it was shown on.
file(GLOB printed ${WORK}/paper/*)
list(LENGTH printed count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${count} printouts in ${WORK}/paper instead of one for the lesson and its pictures")
endif()
list(GET printed 0 pdf)
if(NOT pdf MATCHES "[.]pdf$")
  message(FATAL_ERROR "the printout ${pdf} is not a PDF file")
endif()

execute_process(COMMAND pdfinfo ${pdf} OUTPUT_VARIABLE info RESULT_VARIABLE failed)
if(failed OR NOT info MATCHES "Pages: +([0-9]+)")
  message(FATAL_ERROR "pdfinfo cannot read ${pdf}")
endif()
set(pages ${CMAKE_MATCH_1})
math(EXPR globe_page "${pages} - 1")
set(ocean_page ${pages})
math(EXPR last_text_page "${pages} - 2")

function(text_of page out)
  execute_process(COMMAND pdftotext -f ${page} -l ${page} -layout ${pdf} - OUTPUT_VARIABLE text
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "pdftotext cannot read ${pdf}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The grey (0 black to 255 white) at a pixel of a page rendered by pdftoppm.
function(grey_at page x y out)
  set(pgm ${WORK}/page-${page}.pgm)
  if(NOT EXISTS ${pgm})
    execute_process(COMMAND pdftoppm -f ${page} -l ${page} -gray -r 72 -singlefile ${pdf} OUTPUT_FILE ${pgm})
  endif()
  file(READ ${pgm} header LIMIT 32)
  string(REGEX MATCH "^P5[ \n]+([0-9]+)[ \n]+([0-9]+)[ \n]+255\n" found "${header}")
  string(LENGTH "${found}" start)
  math(EXPR offset "${start} + ${y} * ${CMAKE_MATCH_1} + ${x}")
  file(READ ${pgm} byte OFFSET ${offset} LIMIT 1 HEX)
  math(EXPR value "0x${byte}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

foreach(page RANGE 1 ${last_text_page})
  text_of(${page} text)
  if(NOT text MATCHES "Continents and Oceans +LESSON FILE CONTENTS")
    message(FATAL_ERROR "page ${page} is not a page of the lesson's contents:\n${text}")
  endif()
endforeach()
text_of(${globe_page} text)
if(NOT text MATCHES "GLOBE.PIB")
  message(FATAL_ERROR "the globe's page has no caption:\n${text}")
endif()
if(text MATCHES "Esc")
  message(FATAL_ERROR "the globe's page shows the magnify screen's hint:\n${text}")
endif()
text_of(${ocean_page} text)
if(NOT text MATCHES "OCEAN.PIB")
  message(FATAL_ERROR "the stopped picture's page has no caption:\n${text}")
endif()

# The picture without the paper around it: the globe and its title, 478.8 points across at
# most, centred on the page (297.6 points) under the top margin.
# point x, point y, grey, what is there
set(known
    300 150 102 "ocean, colour 3, level 40"
    250 140 153 "land, colour 10, level 60"
    300 182 0 "the equator, colour 15, level 0"
    201 182 0 "the equator's left end"
    394 182 0 "the equator's right end"
    197 182 255 "the paper left of the globe"
    398 182 255 "the paper right of the globe"
    100 100 255 "the background, colour 1, level 100"
    50 36 255 "where the frame's corner was")
while(known)
  list(POP_FRONT known x y expected what)
  grey_at(${globe_page} ${x} ${y} grey)
  math(EXPR difference "${grey} - ${expected}")
  if(difference GREATER 8 OR difference LESS -8)
    message(FATAL_ERROR "the globe's page is ${grey} at ${x},${y} (${what}), not ${expected}")
  endif()
  # Escape stopped OCEAN.PIB before its first rows: its page is blank there.
  grey_at(${ocean_page} ${x} ${y} grey)
  if(NOT grey EQUAL 255)
    message(FATAL_ERROR "the stopped picture's page is ${grey} at ${x},${y}, not blank paper")
  endif()
endwhile()
