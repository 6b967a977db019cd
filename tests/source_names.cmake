# No two headers under src/ share a file name: an include names one file,
# and a reader finds it without knowing which folder is meant.
# cmake -DSOURCE_DIR=src -P source_names.cmake
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h)
if(NOT headers)
  message(FATAL_ERROR "no headers under ${SOURCE_DIR}")
endif()
set(seen "")
foreach(header ${headers})
  get_filename_component(name ${header} NAME)
  list(FIND seen ${name} at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "two headers named ${name} under ${SOURCE_DIR}: ${header} and another")
  endif()
  list(APPEND seen ${name})
endforeach()
