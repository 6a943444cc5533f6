# Lists the test suites of a GoogleTest binary and writes a CTest file that runs
# each suite as one test process (-DEXE, -DPREFIX, -DOUT, -DTIMEOUT, -DSERIAL).
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${EXE} failed (${rc}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends with a dot (typed and
  # parameterised suites add a comment after it).
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(name "${PREFIX}${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([=[${name}]=] \"${EXE}\" [=[--gtest_filter=${CMAKE_MATCH_1}.*]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${TIMEOUT} RUN_SERIAL ${SERIAL})\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${content}")
