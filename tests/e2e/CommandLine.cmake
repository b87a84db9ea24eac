# The designer's command line: each case's exit status and what it printed
# on the stream named (OUT or ERR).
#   -DDESIGNER=... -DWORK=...
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# Recovery copies go to a cache of the run's own: a user's left-over work
# would be offered first.
set(ENV{XDG_CACHE_HOME} "${WORK}/cache")
function(expect name status stream pattern)
  execute_process(COMMAND "${DESIGNER}" ${ARGN} WORKING_DIRECTORY "${WORK}" INPUT_FILE /dev/null
    OUTPUT_VARIABLE OUT ERROR_VARIABLE ERR RESULT_VARIABLE result)
  if(NOT result EQUAL status)
    message(FATAL_ERROR "${name}: ended with ${result}, not ${status}:\n${OUT}${ERR}")
  endif()
  if(NOT "${${stream}}" MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: printed\n${${stream}}\nwhich does not match ${pattern}")
  endif()
endfunction()
expect(help 0 OUT "^Usage: [^\n]*zyrplan-designer \\[options\\] \\[FORM\\]\n.*--script <FILE>" --help)
expect(version 0 OUT "^zyrplan-designer 0\\.1\n$" --version)
expect(unknown-option 2 ERR "zyrplan-designer: Unknown option 'bogus'\\. \\(see --help\\)\n$" --bogus)
expect(two-forms 2 ERR "zyrplan-designer: Only one form can be opened \\(see --help\\)\n$" a.dfm b.dfm)
# Qt's own options are Qt's: -reverse is taken, the script runs.
expect(qt-option 0 OUT "^new form IWForm1\n$" -reverse --script ${CMAKE_CURRENT_LIST_DIR}/new.script)
