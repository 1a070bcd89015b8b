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

# hm_library(<target> <dir> DEPS <targets...> [EXCLUDE <regex>...]): a static library from every
# .cpp under dir (an interface library while the folder has none), linked to its layer's deps.
function(hm_library target dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  hm_sources(srcs ${dir} EXCLUDE ${ARG_EXCLUDE})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Links a library to more targets once they exist (for the few mutual dependencies).
function(hm_link target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()
