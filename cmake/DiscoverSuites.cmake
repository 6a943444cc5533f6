# Lists the tests of a GoogleTest binary and writes a CTest file that runs
# each suite as one test process, or with -DPER_TEST=TRUE each test as one,
# started through -DWRAPPER (a script run with bash) when given
# (-DEXE, -DPREFIX, -DOUT, -DTIMEOUT, -DPER_TEST, -DWRAPPER).
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${EXE} failed (${rc}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(suite "")
set(start "")
if(WRAPPER)
  set(start "bash \"${WRAPPER}\" ")
endif()
macro(add_one name filter)
  string(APPEND content
    "add_test([=[${name}]=] ${start}\"${EXE}\" [=[--gtest_filter=${filter}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${TIMEOUT})\n")
endmacro()
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends with a dot (typed and
  # parameterised suites add a comment after it); its tests follow, indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT PER_TEST)
      add_one("${PREFIX}${suite}" "${suite}.*")
    endif()
  elseif(PER_TEST AND suite AND line MATCHES "^  ([^ #]+)")
    add_one("${PREFIX}${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
file(WRITE "${OUT}" "${content}")
