# Helpers that turn folders into targets, so a new source, test or benchmark needs no CMake edit.

# hm_sources(<out-var> <dir> [EXCLUDE <regex>...]): every .cpp under dir, sorted.
function(hm_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(rx IN LISTS ARG_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${rx}")
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
