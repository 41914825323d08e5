# Instruments the whole fuzz build for libFuzzer, AddressSanitizer and UndefinedBehavior-
# Sanitizer; any report ends the run.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LUMETRA_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -Wno-overloaded-virtual)
add_link_options(-fsanitize=address,undefined)
