# Fails when a line of ctest's report would be wider than COLUMNS. ctest writes
#   "<i>/<n> Test <#id>: <name> ....   Passed    0.01 sec"
# with <i>, <n> and the id padded to the digits of the test count d: 3d + 10
# columns before the name; the name is padded with dots to the longest name + 4,
# and the result takes 21 columns. A name may so be COLUMNS - 35 - 3d long
# (36 with 100 to 999 tests). Parameterised tests must not put their
# parameter's bytes ("GetParam() = ...") into the name either.
execute_process(COMMAND ${CTEST} -N OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" entries "${listing}")
list(LENGTH entries count)
string(LENGTH "${count}" digits)
math(EXPR limit "${COLUMNS} - 35 - 3 * ${digits}")
set(bad "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${entry}")
  # A test whose executable is not built yet stands in under this name.
  if(name MATCHES "_NOT_BUILT$")
    continue()
  endif()
  string(LENGTH "${name}" length)
  if(length GREATER limit OR name MATCHES "GetParam|TypeParam")
    string(APPEND bad "  ${name} (${length})\n")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "${count} tests: a test name may be ${limit} characters long, "
                      "without a parameter's printed value:\n${bad}")
endif()
message(STATUS "${count} test names, none longer than ${limit} characters")
