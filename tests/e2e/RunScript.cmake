# Runs the designer on a fresh copy of the demo form and checks what it printed.
#   -DDESIGNER=... -DWORK=... -DFIXTURES=...
#   with -DSCRIPT=... -DEXPECTED=...: runs the script and compares the transcript;
#   without a script: runs as a person would start it (the tour when headless),
#   and the first line must match -DFIRST_LINE=REGEX and out/inspector.png and
#   out/preview.html exist. -DPAGE_CONTAINS=TEXT: page.html must hold the text.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${FIXTURES}/picture.bmp" "${FIXTURES}/noname.dfm" DESTINATION "${WORK}")
# Recovery copies go to a cache of the run's own.
set(ENV{XDG_CACHE_HOME} "${WORK}/cache")
set(arguments --demo .)
if(SCRIPT)
  list(APPEND arguments --script "${SCRIPT}")
endif()
execute_process(
  COMMAND "${DESIGNER}" ${arguments}
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_VARIABLE transcript
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the designer ended with ${status}:\n${errors}\n${transcript}")
endif()
if(NOT SCRIPT)
  string(REGEX MATCH "^[^\n]*" first "${transcript}")
  if(NOT first MATCHES "${FIRST_LINE}")
    message(FATAL_ERROR "unexpected first line: ${first}")
  endif()
  if(NOT EXISTS "${WORK}/out/inspector.png")
    message(FATAL_ERROR "the tour wrote no screenshot")
  endif()
  if(NOT EXISTS "${WORK}/out/preview.html")
    message(FATAL_ERROR "the tour wrote no preview page")
  endif()
  return()
endif()
file(READ "${EXPECTED}" expected)
if(NOT transcript STREQUAL expected)
  file(WRITE "${WORK}/actual.txt" "${transcript}")
  message(FATAL_ERROR "the transcript differs from ${EXPECTED}; it is in ${WORK}/actual.txt:\n${transcript}")
endif()
if(PAGE_CONTAINS)
  file(READ "${WORK}/page.html" page)
  string(FIND "${page}" "${PAGE_CONTAINS}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "page.html lacks ${PAGE_CONTAINS}")
  endif()
endif()
