# Declaring modules, test suites and benchmarks.
#
# Every module is one static library named after its folder, holding every .cpp in that folder;
# with TAVLO_SHARED_MODULES (the sanitizer builds), one shared library instead.
# Headers sit beside the sources and are included from the src root ("TavloDomain/ClipID.h",
# "Platform/Concurrency/Task.h").

include(GNUInstallDirs)
# Folders an installation makes are open to read whatever the installing user's umask, as the
# files in them are.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(TAVLO_SOURCE_ROOT "${PROJECT_SOURCE_DIR}/src")
# The build tree is laid out as an installation is: the installed programs in bin/, the private
# ones in libexec/tavlo, the modules' resource bundles in share/tavlo. A program finds its
# resources and its neighbours (the application its command-line tool, the application its media
# helper) the same way wherever it runs from.
set(TAVLO_RESOURCE_BUILD_DIR "${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/tavlo")

# tavlo_module(<target> [AREAS <subfolders>...] [DEPENDS <targets>...] [PRIVATE_DEPENDS <targets>...])
# A large module sorts its sources into subfolders by area; they are named, so that a folder of
# another kind (a resource bundle, a program of its own) is never swept in.
function(tavlo_module target)
  cmake_parse_arguments(ARG "" "" "AREAS;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  set(folders "${CMAKE_CURRENT_SOURCE_DIR}")
  foreach(area IN LISTS ARG_AREAS)
    list(APPEND folders "${CMAKE_CURRENT_SOURCE_DIR}/${area}")
  endforeach()
  list(TRANSFORM folders APPEND "/*.cpp" OUTPUT_VARIABLE source_patterns)
  list(TRANSFORM folders APPEND "/*.h" OUTPUT_VARIABLE header_patterns)
  file(GLOB sources CONFIGURE_DEPENDS ${source_patterns})
  file(GLOB headers CONFIGURE_DEPENDS ${header_patterns})
  if(sources)
    add_library(${target} ${TAVLO_MODULE_KIND} ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${TAVLO_SOURCE_ROOT}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    tavlo_apply_own_options(${target})
    tavlo_share_precompiled_headers(${target} MODULE)
    tavlo_install_module(${target})
  else()
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE "${TAVLO_SOURCE_ROOT}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} ${ARG_PRIVATE_DEPENDS})
  endif()
endfunction()

# tavlo_program(<target> [PRIVATE])
# An executable that an installation puts in bin/: built into the build tree's bin/ and installed.
# A PRIVATE one is started only by Tavlo's own programs (the media helper): it goes to
# libexec/tavlo instead, in the build tree as in an installation, where the application finds it
# from its own folder.
# An AddressSanitizer build links it at a fixed position: the instrumentation leaves over eight
# million relative relocations in a position-independent tavlo-app, which every start of it and
# every tool that reads it (dpkg-shlibdeps, lintian: 2 GiB and minutes) works through one by one.
# Release builds stay position-independent.
set(TAVLO_PRIVATE_PROGRAM_DIR "${CMAKE_INSTALL_LIBEXECDIR}/tavlo")
function(tavlo_program target)
  cmake_parse_arguments(ARG "PRIVATE" "" "" ${ARGN})
  set(folder "${CMAKE_INSTALL_BINDIR}")
  if(ARG_PRIVATE)
    set(folder "${TAVLO_PRIVATE_PROGRAM_DIR}")
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${folder}")
  if("address" IN_LIST TAVLO_SANITIZE)
    target_link_options(${target} PRIVATE -no-pie)
  endif()
  if(TAVLO_SHARED_MODULES)
    file(RELATIVE_PATH modules_from_program "/${folder}" "/${TAVLO_MODULE_INSTALL_DIR}")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${modules_from_program}")
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION "${folder}")
endfunction()

# tavlo_loadable_module(<target> SOURCES <files>... LINKS <targets>...)
# A part of Tavlo that the programs load on first use (Platform/Process/OwnModule.h): a MODULE
# library named <target>.so, built into the build tree's private module folder and installed in
# the installation's, so that a program finds it from its own folder either way. Only its entry
# point is exported. The targets in LINKS are the libraries only it uses.
function(tavlo_loadable_module target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE "${TAVLO_SOURCE_ROOT}")
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  tavlo_apply_own_options(${target})
  set_target_properties(${target} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${TAVLO_MODULE_INSTALL_DIR}")
  install(TARGETS ${target} LIBRARY DESTINATION "${TAVLO_MODULE_INSTALL_DIR}")
endfunction()

# tavlo_resource_bundle(<target> <bundle folder>)
# Copies a module's resource bundle ("TavloKit_TavloDesign.bundle") into the build tree's resource
# folder whenever one of its files changes, before the module is built; an installation puts it in
# share/tavlo.
function(tavlo_resource_bundle target bundle)
  get_filename_component(name "${bundle}" NAME)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${bundle}/*")
  set(copies)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${bundle}" "${file}")
    set(copy "${TAVLO_RESOURCE_BUILD_DIR}/${name}/${relative}")
    add_custom_command(OUTPUT "${copy}" COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${copy}" DEPENDS "${file}" VERBATIM)
    list(APPEND copies "${copy}")
  endforeach()
  add_custom_target(${target}Resources DEPENDS ${copies})
  add_dependencies(${target} ${target}Resources)
  install(DIRECTORY "${bundle}" DESTINATION "${CMAKE_INSTALL_DATADIR}/tavlo")
endfunction()

# The exit status of a test program in which a test could not run on this machine and nothing failed
# (tests/TestSupport/NotRunHere.h): ctest lists such an entry as not run.
set(TAVLO_NOT_RUN_HERE_EXIT_CODE 77)

# tavlo_test_suite(<name> [LINKS <targets>...] [LABELS <labels>...] [TIMEOUT <seconds>]
#                  [SHARDS <n>] [COST <seconds>] [ENVIRONMENT <VAR=value>...] [ONE_AT_A_TIME])
# One GoogleTest executable from every .cpp in the calling folder, registered with ctest and
# labelled by module. A suite of slow end-to-end cases runs as SHARDS processes (<name>-1 …
# <name>-n, each given every n-th case by GoogleTest), so ctest spreads it over the cores and no
# one process comes near the timeout on a small machine. COST is what the whole suite takes, in
# seconds of a run on two cores: ctest starts the costliest tests first, each shard with its share,
# so that a long one never starts last while the other core has nothing left to run. A folder that
# ran ctest before orders by the times it measured itself instead. ONE_AT_A_TIME suites stand for a
# person at a desktop: each process has a display, session bus, window manager and screen reader
# of its own, but its steps keep a person's pace, so only TAVLO_DESKTOP_LANES of them run at once,
# taking turns on as many locks (shard by shard, alternately). They run beside the ordinary suites
# (the journeys hold beside two busy loops on their own two cores). Each lane's turns form a chain,
# so such a suite's COST is a whole chain's length and each of its shards gets all of it: ctest then
# starts the chains first and the ordinary suites fill the other cores, instead of a chain running
# last beside idle ones.
set(TAVLO_DESKTOP_LANES 2)
set_property(GLOBAL PROPERTY TAVLO_DESKTOP_TURNS 0)

# The lock of the next desktop process: the lanes in turn.
function(tavlo_next_desktop_lock variable)
  get_property(turns GLOBAL PROPERTY TAVLO_DESKTOP_TURNS)
  math(EXPR lane "${turns} % ${TAVLO_DESKTOP_LANES}")
  math(EXPR turns "${turns} + 1")
  set_property(GLOBAL PROPERTY TAVLO_DESKTOP_TURNS ${turns})
  set(${variable} RESOURCE_LOCK "desktop-${lane}" PARENT_SCOPE)
endfunction()

function(tavlo_test_suite name)
  cmake_parse_arguments(ARG "ONE_AT_A_TIME" "TIMEOUT;SHARDS;COST" "LINKS;LABELS;ENVIRONMENT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()  # a module whose suite is not written yet
  endif()
  set(target "${name}Tests")
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${TAVLO_SOURCE_ROOT}")
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} TavloTestSupport TavloTestMain GTest::gmock)
  tavlo_apply_test_code_options(${target})
  tavlo_share_precompiled_headers(${target} SUITE)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  set(lock "")
  set(shard_cost ${ARG_COST})
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    if(ARG_ONE_AT_A_TIME)
      tavlo_next_desktop_lock(lock)
    endif()
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES LABELS "${name};${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST}
      SKIP_RETURN_CODE ${TAVLO_NOT_RUN_HERE_EXIT_CODE} ${lock})
    if(ARG_ENVIRONMENT)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  if(NOT ARG_ONE_AT_A_TIME)
    math(EXPR shard_cost "${ARG_COST} / ${ARG_SHARDS}")
  endif()
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(shard "${name}-${number}")
    set(environment ${ARG_ENVIRONMENT} "GTEST_TOTAL_SHARDS=${ARG_SHARDS}" "GTEST_SHARD_INDEX=${index}")
    if(ARG_ONE_AT_A_TIME)
      tavlo_next_desktop_lock(lock)
    endif()
    add_test(NAME ${shard} COMMAND ${target})
    set_tests_properties(${shard} PROPERTIES LABELS "${name};${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
      COST ${shard_cost} ENVIRONMENT "${environment}" SKIP_RETURN_CODE ${TAVLO_NOT_RUN_HERE_EXIT_CODE} ${lock})
  endforeach()
endfunction()

# What a suite that uses Qt tells LeakSanitizer: the few allocations Qt, fontconfig and the codecs
# keep for the process's lifetime on purpose, by library (see the file).
set(TAVLO_LEAK_SUPPRESSIONS "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/UITestSupport/LeakSuppressions.txt")

# tavlo_ui_test_suite(<name> [LINKS <targets>...] [SHARDS <n>] [COST <seconds>])
# A suite that draws with Qt: it runs on Qt's offscreen platform, with the shared drawing test
# support and the leak suppressions of Qt's libraries.
function(tavlo_ui_test_suite name)
  cmake_parse_arguments(ARG "" "SHARDS;COST" "LINKS" ${ARGN})
  tavlo_test_suite(${name} LINKS ${ARG_LINKS} TavloUITestSupport Qt6::Widgets SHARDS ${ARG_SHARDS} COST ${ARG_COST}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" "${TAVLO_LEAK_SUPPRESSIONS}")
endfunction()

# tavlo_benchmark(<name> SOURCES <files>... LINKS <targets>...)
function(tavlo_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  tavlo_apply_own_options(${name})
  set_property(GLOBAL APPEND PROPERTY TAVLO_BENCHMARKS ${name})
endfunction()
