# Compiler and build options shared by every configuration.
#
# TAVLO_SANITIZE selects the sanitizers of the build ("address;undefined" for tests, "thread" for
# the concurrency runs); they apply to our own targets and to every executable's link, never to
# third-party sources such as the SQLite amalgamation.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(TAVLO_BUILD_TESTS "Build the GoogleTest suites" ON)
option(TAVLO_BUILD_BENCHMARKS "Build the Google Benchmark programs" OFF)
option(TAVLO_WERROR "Treat warnings in our own sources as errors" OFF)
set(TAVLO_SANITIZE "" CACHE STRING "Sanitizers for our own code: address;undefined or thread")

find_program(TAVLO_CCACHE ccache)
if(TAVLO_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${TAVLO_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${TAVLO_CCACHE}")
endif()

set(TAVLO_SANITIZER_FLAGS "")
foreach(sanitizer IN LISTS TAVLO_SANITIZE)
  list(APPEND TAVLO_SANITIZER_FLAGS "-fsanitize=${sanitizer}")
endforeach()
if(TAVLO_SANITIZER_FLAGS)
  list(APPEND TAVLO_SANITIZER_FLAGS -fno-omit-frame-pointer -fno-sanitize-recover=all)
  # Linking is global so that every executable carries the sanitizer runtime.
  add_link_options(${TAVLO_SANITIZER_FLAGS})
endif()

# GCC 12's flow analysis at -O2 and above reports uninitialised values and overlapping copies
# inside std::variant, std::optional and std::string that cannot happen; those two checks stay on
# in the unoptimised test build, where they are reliable.
set(TAVLO_OPTIMISED_WARNING_EXCEPTIONS
  "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-maybe-uninitialized;-Wno-restrict>")

# Applies the warnings and sanitizers that our own targets build with.
function(tavlo_apply_own_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers
    ${TAVLO_OPTIMISED_WARNING_EXCEPTIONS} ${TAVLO_SANITIZER_FLAGS})
  if(TAVLO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
