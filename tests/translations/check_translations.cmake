# Fails when the English catalogue and the code disagree: lupdate, run on a copy of the .ts
# with the options the update target uses, must change nothing, and no message may be left
# unfinished, vanished from the code or obsolete.
# cmake -DLUPDATE=... -DTS=... -DSOURCE_DIR=... -DWORK=... -DOPTIONS=... -P check_translations.cmake
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/zanmato_en.ts)
configure_file(${TS} ${copy} COPYONLY)
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(
  COMMAND ${LUPDATE} ${options} main.cpp record rules savedata screens -ts ${copy}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}):\n${out}${err}")
endif()
file(READ ${TS} before)
file(READ ${copy} after)
if(NOT before STREQUAL after)
  execute_process(COMMAND diff -u ${TS} ${copy} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "translations/zanmato_en.ts is not up to date with the code; run "
                      "`cmake --build <build> --target update_translations` and translate what is new:\n${difference}")
endif()
foreach(kind unfinished vanished obsolete)
  string(REGEX MATCHALL "<translation type=\"${kind}\"" found "${after}")
  list(LENGTH found count)
  if(count GREATER 0)
    message(FATAL_ERROR "${count} message(s) ${kind} in translations/zanmato_en.ts")
  endif()
endforeach()
string(REGEX MATCHALL "<message" messages "${after}")
list(LENGTH messages count)
message(STATUS "${count} messages, every one translated")
