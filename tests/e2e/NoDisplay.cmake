# With a DISPLAY that names no running X server the designer says so in one
# line and runs the demo tour headless, as with no display at all.
#   -DDESIGNER=... -DWORK=...
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${DESIGNER}" --demo .
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_VARIABLE transcript
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the designer ended with ${status}:\n${errors}\n${transcript}")
endif()
string(REGEX MATCH "^[^\n]*" first "${transcript}")
if(NOT first MATCHES "^Cannot open the display :97: running the demo tour .* under the offscreen platform")
  message(FATAL_ERROR "unexpected first line: ${first}")
endif()
if(NOT EXISTS "${WORK}/out/inspector.png")
  message(FATAL_ERROR "the tour wrote no screenshot")
endif()
