# tqprinter in a fresh course folder: asked, then by options, shown, refusing bad values, and
# a test page printed as a PDF whose ramp of greys renders back.
#   cmake -DTQPRINTER=... -DWORK=... -P tqprinter.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/course)

function(run expected_status out)
  execute_process(COMMAND ${TQPRINTER} ${ARGN} WORKING_DIRECTORY ${WORK}/course INPUT_FILE ${WORK}/answers
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "tqprinter ${ARGN}: status ${status}, not ${expected_status}\n${output}${errors}")
  endif()
  set(${out} "${output}${errors}" PARENT_SCOPE)
endfunction()

function(expect_definition text)
  file(READ ${WORK}/course/BD.PDT written)
  if(NOT written MATCHES "${text}")
    message(FATAL_ERROR "BD.PDT holds\n${written}not ${text}")
  endif()
endfunction()

file(WRITE ${WORK}/answers "")
run(0 shown --show)
if(NOT shown MATCHES "No BD.PDT" OR NOT shown MATCHES "driver = pdf")
  message(FATAL_ERROR "--show without BD.PDT:\n${shown}")
endif()

# Asked: the second driver by number, a colour in lower case, a wrong paper and then a right one.
file(WRITE ${WORK}/answers "2\nk\nA5\nletter\n")
run(0 asked)
expect_definition("driver = postscript\ncolour = K\npaper = Letter\n")

# By options; a bad value changes nothing.
run(0 set --driver PCL --colour y --resolution 150)
expect_definition("driver = pcl\ncolour = Y\npaper = Letter\nresolution = 150\n")
foreach(bad "--driver;laser" "--colour;blue" "--paper;A3" "--resolution;301" "--driver" "--speed;9")
  run(64 refused ${bad})
endforeach()
expect_definition("driver = pcl\ncolour = Y\n")

# The test page, on the PDF printer, into a printer folder.
run(0 set --driver pdf --paper A4)
expect_definition("driver = pdf\ncolour = Y\npaper = A4\n")
set(ENV{TQ_PRINTER} ${WORK}/paper/)
run(0 printed --test)
file(GLOB pages ${WORK}/paper/*.pdf)
list(LENGTH pages count)
if(NOT count EQUAL 1 OR NOT printed MATCHES "^Printed to ${WORK}/paper/[0-9-]+\\.pdf")
  message(FATAL_ERROR "--test printed ${count} files and said: ${printed}")
endif()
execute_process(COMMAND pdftotext ${pages} - OUTPUT_VARIABLE text)
if(NOT text MATCHES "TQ printer test page" OR NOT text MATCHES "driver pdf, colour Y, paper A4")
  message(FATAL_ERROR "the test page says:\n${text}")
endif()
# The ramp: 640 x 120 pixels at 150 %, 384 x 72 points centred under the margin, sixteen
# stripes of 24 points, darkest first: colour 15 (0), colour 8 (55: grey 140), colour 1 (255).
execute_process(COMMAND pdftoppm -gray -r 72 -singlefile ${pages} OUTPUT_FILE ${WORK}/page.pgm)
file(READ ${WORK}/page.pgm header LIMIT 32)
string(REGEX MATCH "^P5[ \n]+([0-9]+)[ \n]+([0-9]+)[ \n]+255\n" found "${header}")
string(LENGTH "${found}" start)
foreach(stripe_and_grey "0;0" "8;140" "15;255")
  list(GET stripe_and_grey 0 stripe)
  list(GET stripe_and_grey 1 expected)
  math(EXPR offset "${start} + 72 * ${CMAKE_MATCH_1} + 106 + ${stripe} * 24 + 12")
  file(READ ${WORK}/page.pgm byte OFFSET ${offset} LIMIT 1 HEX)
  math(EXPR grey "0x${byte}")
  math(EXPR difference "${grey} - ${expected}")
  if(difference GREATER 8 OR difference LESS -8)
    message(FATAL_ERROR "stripe ${stripe} of the ramp is ${grey}, not ${expected}")
  endif()
endforeach()

# A printer target that cannot be written: said, and no success.
set(ENV{TQ_PRINTER} ${WORK}/answers/x/)
run(1 failed --test)
