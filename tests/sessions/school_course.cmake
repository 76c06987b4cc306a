# Makes a school on the demo course: the demo's four students and 146 more, 150 in all, with
# no player index (the first login rebuilds it from the 150 player files).
#   cmake -DDEMO=course -DOUT=folder -P school_course.cmake
# Numbers 5-144 are every pair of ten first and fourteen last names (John Smith is 124),
# 145-149 four Youngs and a second John Smith, 150 Yuki Zhang, the last of the list. The two
# John Smiths differ in their scores: 124 has none, 149 one record; so does Yuki Zhang.
file(REMOVE_RECURSE ${OUT})
file(COPY ${DEMO}/ DESTINATION ${OUT})
file(REMOVE ${OUT}/plridx.dat)
set(firsts Ann Ben Cara Dev Eva Finn Gia Hugo Ines John)
set(lasts Adams Brooks Chen Dubois Evans Fischer Garcia Hansen Ito Jones Kowalski Smith Nowak Ortiz)
set(number 5)
foreach(last IN LISTS lasts)
  foreach(first IN LISTS firsts)
    file(WRITE ${OUT}/PLR.${number} "${first} ${last}, ,${number}\r\n")
    math(EXPR number "${number} + 1")
  endforeach()
endforeach()
foreach(first IN ITEMS Kim Lee Mia Noor)
  file(WRITE ${OUT}/PLR.${number} "${first} Young, ,${number}\r\n")
  math(EXPR number "${number} + 1")
endforeach()
set(record "GEO,1,12/1/2026,80,12/1/2026,80,1,0\r\n")
file(WRITE ${OUT}/PLR.149 "John Smith, ,149\r\n${record}")
file(WRITE ${OUT}/PLR.150 "Yuki Zhang, ,150\r\nGEO,2,12/2/2026,90,12/2/2026,90,1,0\r\n")
