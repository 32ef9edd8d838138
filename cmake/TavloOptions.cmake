# Compiler and build options shared by every configuration.
#
# TAVLO_SANITIZE selects the sanitizers of the build ("address;undefined" for tests, "thread" for
# the concurrency runs); they apply to our own targets and to every executable's link, never to
# third-party sources such as the SQLite amalgamation.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
# The sanitizer builds link the modules as shared libraries: every test program links most of the
# application, and linked statically each one carried its own copy of the instrumented code and
# of the sanitizers' per-check data, about 600 MB a program and 20 GB a build. Shared, the build
# keeps one copy and the links take a fraction of the time. Release builds stay static, so the
# installed programs are self-contained and start without resolving a score of libraries.
option(TAVLO_SHARED_MODULES "Build the modules as shared libraries" OFF)
set(TAVLO_MODULE_KIND STATIC)
if(TAVLO_SHARED_MODULES)
  set(TAVLO_MODULE_KIND SHARED)
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ${TAVLO_SHARED_MODULES})
# Shared modules are installed in a private folder of their own, which the installed programs and
# the modules themselves find relative to where they lie, so that a staged installation runs too.
include(GNUInstallDirs)
set(TAVLO_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/tavlo")

# tavlo_install_module(<target>): installs a shared module; a static one lives in the programs.
function(tavlo_install_module target)
  if(TAVLO_SHARED_MODULES)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION "${TAVLO_MODULE_INSTALL_DIR}")
  endif()
endfunction()
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(TAVLO_BUILD_TESTS "Build the GoogleTest suites" ON)
option(TAVLO_BUILD_BENCHMARKS "Build the Google Benchmark programs" OFF)
option(TAVLO_WERROR "Treat warnings in our own sources as errors" OFF)
set(TAVLO_SANITIZE "" CACHE STRING "Sanitizers for our own code: address;undefined or thread")

# ccache keys an object by its compiler command. Paths in that command are made relative to the
# source root, the working folder is left out of the key and the source root is mapped out of the
# debug information, so that a clone of the same commit in another folder (CI builds one right
# after a build in the work tree) takes its objects from the cache. A definition that holds an
# absolute path defeats this for every file it reaches: give such a path to one source file only
# (tests/TestSupport/SourceTree.cpp).
#
# The precompiled headers (TavloPrecompiledHeaders.cmake) need ccache's documented settings for
# them: it may not refuse a header for being newer than the compile that uses it, nor for the
# macros and time stamps that only the header's build sees (no source reads __DATE__ or __TIME__);
# GCC names the header it takes in the preprocessed text only with -fpch-preprocess. They are set
# here, for this build alone, rather than in the user's ccache.conf.
find_program(TAVLO_CCACHE ccache)
if(TAVLO_CCACHE)
  set(TAVLO_CCACHE_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=true
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${TAVLO_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${TAVLO_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TAVLO_CCACHE_LAUNCHER})
endif()
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
if(TAVLO_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fpch-preprocess)
endif()

# mold links the sanitizer-instrumented test programs in a fraction of the time of the default
# linker (the largest suite: 3 s instead of 14 s).
find_program(TAVLO_MOLD mold)
if(TAVLO_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# GCC collects its own heap as a compile goes, from a threshold sized for machines of long ago;
# our unity batches allocate 2 to 3 GB each, so a compile spent a sixth of its time collecting
# and faulting in pages it had just freed. Collecting from 1 GB on, and only once the heap has
# grown fivefold, takes 8 to 18 % off every compile (a test batch 147 → 120 s, a panel batch 76 →
# 69) for a quarter more memory a job (the largest 2.6 → 3.3 GB; CI's machines have 24 GB).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=400 --param=ggc-min-heapsize=1048576)
endif()

# Qt's keyword macros (slots, signals, emit, foreach) would rewrite our own names wherever a Qt
# header comes first, as it may in a unity batch; nothing here uses moc, so they are off everywhere.
add_compile_definitions(QT_NO_KEYWORDS)

# Unity builds compile each target's sources in batches, so that the headers they share (the
# standard library, GoogleTest, Qt, the models) are parsed and their templates instantiated once a
# batch rather than once a file. Files of one target therefore share one scope: two of them may not
# define the same name in an anonymous namespace, nor leave a using-directive or a macro that the
# next file would trip over. A helper that two files need gets one home in a header; names that
# merely coincide are made distinct. The batch size was chosen by measuring cold builds
# (scripts/build-profile.py): batches of 16 take a sixth less than batches of 8, and two batches
# of 16 compiled as one of 32 take a quarter less processor time than apart (a test target's
# batches: 218 s against 168 s, peak memory 2.1 against 2.2 GB), since what the files of a batch
# share is instantiated and compiled once instead of twice, and a cold build on two cores has to
# fit in CI's time. Most of a batch's time is spent compiling the templates and inline functions
# its files share, so the saving comes from the batch, not from any flag. The rebuild after an
# edit of one file takes longer in proportion; -DTAVLO_UNITY_BATCH_SIZE=8 trades that back in a
# work tree that is rarely cold.
# The batches themselves are written by cmake/TavloBatches.cmake, for every target whose
# UNITY_BUILD property is on (the default below).
option(TAVLO_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(CMAKE_UNITY_BUILD ${TAVLO_UNITY_BUILD})
set(TAVLO_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per unity batch")
# In a batch every source but the generated one counts as a header to GCC, which then warns about
# each type of a source that holds a member of an anonymous-namespace type: true of headers, not
# of sources that merely share a batch.
set(TAVLO_UNITY_WARNING_EXCEPTIONS "")
if(TAVLO_UNITY_BUILD)
  set(TAVLO_UNITY_WARNING_EXCEPTIONS -Wno-subobject-linkage)
endif()

set(TAVLO_SANITIZER_FLAGS "")
foreach(sanitizer IN LISTS TAVLO_SANITIZE)
  list(APPEND TAVLO_SANITIZER_FLAGS "-fsanitize=${sanitizer}")
endforeach()
# Beside AddressSanitizer, the undefined-behaviour checks keep every arithmetic and value check and
# the dynamic type of calls through polymorphic pointers, but leave out the checks on each memory
# access (null, alignment, object size) and on pointer arithmetic. Each checked access carries a
# record of its own: those checks alone doubled the size of the test build's objects and took a
# quarter of its compile time, for faults that AddressSanitizer's shadow already reports (a null
# dereference as a SEGV with its stack, a read past an object at the redzone behind it).
if("address" IN_LIST TAVLO_SANITIZE AND "undefined" IN_LIST TAVLO_SANITIZE)
  list(APPEND TAVLO_SANITIZER_FLAGS -fno-sanitize=null,alignment,object-size,pointer-overflow)
endif()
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

# Applies the warnings and sanitizers that our own targets build with. Every one compiles with
# -pthread, as those that take glib's flags do already, so that all of them read the standard
# headers alike and can share one precompiled copy (TavloPrecompiledHeaders.cmake); with glibc it
# only defines _REENTRANT.
function(tavlo_apply_own_options target)
  target_compile_options(${target} PRIVATE -pthread -Wall -Wextra -Wno-missing-field-initializers
    ${TAVLO_OPTIMISED_WARNING_EXCEPTIONS} ${TAVLO_UNITY_WARNING_EXCEPTIONS} ${TAVLO_SANITIZER_FLAGS})
  if(TAVLO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Test code leaves out AddressSanitizer's use-after-scope checks: they mark the lifetime of every
# local and temporary on the stack, and an assertion is made of temporaries, so those checks alone
# took a quarter of a test batch's compile time (146 s against 109 for the largest). It leaves out
# the undefined-behaviour checks too, which took a sixth of what was left (112 s against 94): they
# check the tests' own arithmetic and casts, while every call into the product meets the product's
# checks. The product's code keeps all of them; the heap, global and stack-bounds checks stay on
# everywhere.
set(TAVLO_TEST_CODE_SANITIZER_FLAGS "")
if("address" IN_LIST TAVLO_SANITIZE)
  list(APPEND TAVLO_TEST_CODE_SANITIZER_FLAGS -fno-sanitize-address-use-after-scope)
endif()
if("undefined" IN_LIST TAVLO_SANITIZE)
  # Without those checks GCC 12 sees through more of the standard library's code at -Og and
  # reports the false uninitialised values it reports in optimised builds (a table of aggregates
  # that hold an optional string); the product's code keeps the warning.
  list(APPEND TAVLO_TEST_CODE_SANITIZER_FLAGS -fno-sanitize=undefined -Wno-maybe-uninitialized)
endif()

function(tavlo_apply_test_code_options target)
  tavlo_apply_own_options(${target})
  target_compile_options(${target} PRIVATE ${TAVLO_TEST_CODE_SANITIZER_FLAGS})
endfunction()
