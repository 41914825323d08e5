# Configures and builds the catalogue fuzz target with clang, lets it write its seed
# inputs, then runs it over them for a bounded number of inputs (and at most 25 seconds).
# Fails on a crash or sanitizer report.
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
        -DLUMETRA_FUZZ=ON -DLUMETRA_BUILD_TESTS=OFF -DLUMETRA_BUILD_BENCHMARKS=OFF
    RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "configuring the fuzz build failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target fuzz_catalogue -j3
    RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
    message(FATAL_ERROR "building the fuzz target failed")
endif()

set(target ${BUILD_DIR}/tests/fuzz/fuzz_catalogue)
set(seeds ${BUILD_DIR}/catalogue-seeds)
set(work ${BUILD_DIR}/catalogue-corpus)
file(REMOVE_RECURSE ${seeds} ${work})
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${CMAKE_COMMAND} -E env LUMETRA_FUZZ_SEEDS=${seeds} ${target}
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "writing the seed inputs failed (exit code ${result})")
endif()
execute_process(
    COMMAND ${target} -runs=${RUNS} -seed=1 -max_total_time=25 -max_len=65536 -print_final_stats=1
        ${work} ${seeds}
    WORKING_DIRECTORY ${BUILD_DIR}
    RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "the fuzz run found a fault (exit code ${result})")
endif()
