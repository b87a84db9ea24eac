# Runs a designer script on a fresh copy of the demo form and compares the
# transcript with the expected one.
#   -DDESIGNER=... -DSCRIPT=... -DEXPECTED=... -DWORK=... -DFIXTURES=...
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${FIXTURES}/picture.bmp" DESTINATION "${WORK}")
execute_process(
  COMMAND "${DESIGNER}" --demo . --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_VARIABLE transcript
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the designer ended with ${status}:\n${errors}\n${transcript}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT transcript STREQUAL expected)
  file(WRITE "${WORK}/actual.txt" "${transcript}")
  message(FATAL_ERROR "the transcript differs from ${EXPECTED}; it is in ${WORK}/actual.txt:\n${transcript}")
endif()
