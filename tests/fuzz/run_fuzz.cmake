# Configures and builds the fuzz target with clang, then runs it over the seed corpus for a
# bounded number of inputs (and at most 25 seconds). Fails on a crash or sanitizer report.
# FUZZ_TARGET and MAX_LEN choose the target and its longest input; FUZZ_OPTIONS are passed
# on to libFuzzer.
if(NOT FUZZ_TARGET)
    set(FUZZ_TARGET fuzz_devicelinks)
endif()
if(NOT MAX_LEN)
    set(MAX_LEN 512)
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
        -DLUMETRA_FUZZ=ON -DLUMETRA_BUILD_TESTS=OFF
    RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "configuring the fuzz build failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${FUZZ_TARGET} -j4
    RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "building the fuzz target failed")
endif()

set(work ${BUILD_DIR}/corpus-${FUZZ_TARGET})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(
    COMMAND ${BUILD_DIR}/tests/fuzz/${FUZZ_TARGET} -runs=${RUNS} -seed=1 -max_total_time=25
        -max_len=${MAX_LEN} -print_final_stats=1 ${FUZZ_OPTIONS} ${work} ${CORPUS_DIR}
    WORKING_DIRECTORY ${BUILD_DIR}
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "the fuzz run found a fault (exit code ${result})")
endif()
