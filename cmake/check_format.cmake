# Checks that every C++ source file of the checkout is formatted by the root .clang-format:
#
#   cmake -DROOT=<source dir> -DCLANG_FORMAT=<clang-format> -P cmake/check_format.cmake
#
# The files are those git tracks, and new ones it does not ignore, so a file is checked before
# its first commit. Prints clang-format's report of each unformatted file and fails when there
# is one; `clang-format -i <file>` mends it.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT CLANG_FORMAT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source dir> -DCLANG_FORMAT=<program> -P check_format.cmake")
endif()

execute_process(
  COMMAND git ls-files --cached --others --exclude-standard -- "*.h" "*.cpp"
  WORKING_DIRECTORY "${ROOT}"
  OUTPUT_VARIABLE listed
  ERROR_VARIABLE git_error
  RESULT_VARIABLE git_status)
if(NOT git_status EQUAL 0)
  message(FATAL_ERROR "cannot list the source files: git ls-files: ${git_error}")
endif()
string(REPLACE "\n" ";" files "${listed}")
list(FILTER files EXCLUDE REGEX "^$")
# A file deleted in the working tree but not yet in the index is listed too; it has nothing to check.
set(present)
foreach(file ${files})
  if(EXISTS "${ROOT}/${file}")
    list(APPEND present "${file}")
  endif()
endforeach()
list(LENGTH present count)
if(count EQUAL 0)
  message(FATAL_ERROR "no source files found under ${ROOT}")
endif()

execute_process(
  COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${present}
  WORKING_DIRECTORY "${ROOT}"
  RESULT_VARIABLE format_status)
if(NOT format_status EQUAL 0)
  message(FATAL_ERROR "some of ${count} source files are not formatted (see above)")
endif()
message("format: ${count} source files formatted")
