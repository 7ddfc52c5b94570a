# Compiler settings shared by every target.

option(QUORVANT_WERROR "Treat warnings as errors" ON)
set(QUORVANT_SANITIZERS "" CACHE STRING "Comma-separated list for -fsanitize")
option(QUORVANT_FUZZ "Build the fuzz targets of fuzz/ (needs clang); every target gets coverage instrumentation" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# Every client must compute the same shot, so floating-point operations are never fused.
add_compile_options(-ffp-contract=off -fno-semantic-interposition -Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # -Wrestrict misfires inside std::string on GCC 12; designated initialisers leave members out on purpose.
    add_compile_options(-Wno-restrict -Wno-missing-field-initializers)
endif()
if(QUORVANT_WERROR)
    add_compile_options(-Werror)
endif()

if(QUORVANT_SANITIZERS)
    add_compile_options(-fsanitize=${QUORVANT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer
                        -Wno-maybe-uninitialized -Wno-tsan)
    add_link_options(-fsanitize=${QUORVANT_SANITIZERS})
endif()
if(QUORVANT_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    # Asio looks for clang's coroutines in a header that only clang's own library has; the standard ones serve.
    add_compile_definitions(BOOST_ASIO_HAS_CO_AWAIT=1)
    # Clang's check of indirect calls, which GCC lacks anyway, breaks its coroutines.
    add_compile_options(-fno-sanitize=function)
else()
    # Not for the fuzz build: clang leaves the sanitizer and coverage runtimes out of shared libraries.
    add_link_options(LINKER:--no-undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let separate checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Sets `variable` to every source file below `folder`.
function(quorvant_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()
