# The statistics library links with common alone: its archive may not need a
# symbol of the console, the toolkit, the program state or the files.
# cmake -DNM=nm -DARCHIVE=libvimo_stats.a -P links_alone.cmake
execute_process(COMMAND ${NM} -C --undefined-only ${ARCHIVE}
                OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${ARCHIVE}")
endif()
if(NOT undefined MATCHES "ToReal6")
  message(FATAL_ERROR "${ARCHIVE} does not use common as it should; nm gave:\n${undefined}")
endif()
string(REGEX MATCHALL "[^\n]*(console|tui|io|state)::[^\n]*" foreign "${undefined}")
if(foreign)
  list(JOIN foreign "\n" lines)
  message(FATAL_ERROR "${ARCHIVE} needs symbols of layers above it:\n${lines}")
endif()
