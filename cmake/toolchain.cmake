if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "Nubo needs clang 19 or newer (try: cmake --preset release). It is sequenced by coroutines, and g++ 12 "
        "frees twice whatever a lambda or aggregate temporary owns inside a co_await expression.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

find_program(CCACHE ccache)
if(CCACHE)
    # With a base folder, checkouts in different places share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# Contracted multiply-adds would make a recorded shot land elsewhere on another processor.
add_compile_options(-ffp-contract=off -Wall -Wextra -Werror -Wno-missing-field-initializers)
# libstdc++ 12 trips over its own deprecation marks in std::stable_sort and std::inplace_merge.
add_compile_options(-U__DEPRECATED)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(-fuse-ld=lld-19 LINKER:--as-needed)

set(NUBO_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
option(NUBO_FUZZ "Link the fuzz targets with libFuzzer" OFF)
if(NUBO_SANITIZE)
    add_compile_options(-fsanitize=${NUBO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${NUBO_SANITIZE})
endif()
if(NUBO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
