# After class_report.tqs: one PDF printout, the class report of GEO lesson 1: a first page of
# charts (the tests of each score, each item's facility), then the table with its numbers and
# its bars of block characters.
file(GLOB printed ${WORK}/paper/*.pdf)
list(LENGTH printed count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${count} printouts in ${WORK}/paper instead of the class report")
endif()
execute_process(COMMAND pdftotext -layout ${printed} - OUTPUT_VARIABLE text RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pdftotext cannot read ${printed}")
endif()
execute_process(COMMAND pdftotext -layout -l 1 ${printed} - OUTPUT_VARIABLE charts)
foreach(expected "CLASS REPORT: GEO lesson 1, Continents and Oceans"
                 "Score distribution: the tests of each score" "\n *60 +1 test\n" "\n100 +0 tests\n"
                 "Items: the share answered right" "Item 2 +0.00 +D 0.00" "Item 3 +1.00 +D 0.00")
  if(NOT charts MATCHES "${expected}")
    message(FATAL_ERROR "the class report's charts lack \"${expected}\":\n${charts}")
  endif()
endforeach()
foreach(expected "World Geography" "CLASS REPORT: GEO lesson 1, Continents and Oceans"
                 "1 test by 1 student" "60 +1 +█\n" "100 +0\n"
                 "What is the largest ocean on Earth[?]" "Most common wrong answers:"
                 "1 +Atlantic" "1 +asia" "Chosen: +A [(]right[)] 0"
                 "1 +1 +1 +1.00 +0.00 +████████████████████\n")
  if(NOT text MATCHES "${expected}")
    message(FATAL_ERROR "the class report lacks \"${expected}\":\n${text}")
  endif()
endforeach()
if(text MATCHES "Sam")
  message(FATAL_ERROR "the class report names a student:\n${text}")
endif()
