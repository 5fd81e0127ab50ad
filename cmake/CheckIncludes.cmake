# Fails when a source file includes a header by a path that climbs out of its
# folder ("../shell/AppTitle.h"). A quoted include looks in the including
# file's own folder first, so such a path reaches a layer above it even though
# that layer's headers are not on its include path.
#   cmake -DROOT=<source dir> -P CheckIncludes.cmake
cmake_policy(SET CMP0009 NEW)
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${ROOT}"
  "${ROOT}/*.cpp" "${ROOT}/*.h" "${ROOT}/*.h.in")
set(found "")
foreach(f IN LISTS sources)
  if(f MATCHES "^(build|\\.git|dist)")
    continue()
  endif()
  file(STRINGS "${ROOT}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND found "${f}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " report)
  message(FATAL_ERROR "Includes that climb out of their folder (name the header as \"folder/Name.h\"):\n  ${report}")
endif()
