# Runs one session test: a fresh copy of the course folder, then tqscreen --headless.
#   cmake -DTQSCREEN=... -DSCRIPT=... -DCOURSE=... -DWORK=... -P run_session.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${COURSE}/ DESTINATION ${WORK}/course)
set(ENV{TQ_SEED} 1)
set(ENV{TQ_DATE} 2026-12-21)
execute_process(COMMAND ${TQSCREEN} --headless --script ${SCRIPT} --dump ${WORK}/dump
                WORKING_DIRECTORY ${WORK}/course
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "session ${SCRIPT} failed (${result}); screens in ${WORK}/dump")
endif()
