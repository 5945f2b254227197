# Checks that each layer includes only the layers below it:
#
#   cmake -DROOT=<source dir> -P cmake/check_layers.cmake
#
# engine includes only engine; sdk includes engine; platform and server include sdk and engine;
# game includes sdk and engine, never platform or server. Headers are included by their path
# from the root, so the first folder of a quoted include names its layer; a path that climbs
# out of its folder ("../") is refused as well. Prints every offending line and fails when there
# is one.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source dir> -P check_layers.cmake")
endif()

set(project_folders app engine game platform sdk server tests tools bench fuzz)
set(allowed_engine engine)
set(allowed_sdk sdk engine)
set(allowed_platform platform sdk engine)
set(allowed_server server sdk engine)
set(allowed_game game sdk engine)

set(offences 0)
foreach(layer engine sdk platform server game)
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH shown "${ROOT}" "${file}")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" target "${line}")
      string(REGEX MATCH "^[^/]+" folder "${target}")
      set(bad FALSE)
      if(target MATCHES "(^|/)\\.\\./")
        set(bad TRUE)
      elseif(folder IN_LIST project_folders AND NOT folder IN_LIST allowed_${layer})
        set(bad TRUE)
      endif()
      if(bad)
        message("${shown}: ${layer} may not include \"${target}\"")
        math(EXPR offences "${offences} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences GREATER 0)
  message(FATAL_ERROR "${offences} include(s) cross the layers")
endif()
message("layers: every include points downward")
