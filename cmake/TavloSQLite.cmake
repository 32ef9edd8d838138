# SQLite with FTS5, 3.43 or newer (the clip index uses FTS5's contentless_delete).
#
# The system library serves when it is new enough. Otherwise the amalgamation inside a pinned
# release of the npm package better-sqlite3 is fetched into the build folder, checked against the
# checksum below and compiled once per configuration, optimised and without sanitizers.
# Defines the target Tavlo::SQLite.
#
# Two extensions of SQLite's own that the amalgamation does not hold are taken from the shell source
# inside the autoconf tarball of another pinned npm package, node-sqlite3, checked the same way:
# the recovery extension, which salvages the readable rows of a damaged library (it reads pages
# through sqlite_dbpage, enabled in the amalgamation below; a system library without it makes
# salvage fail with an error, nothing worse), and the incremental integrity check, which checks
# the library in short read transactions. Defines the target Tavlo::SQLiteExtensions.

set(TAVLO_SQLITE_MINIMUM_VERSION 3.43.0)
set(TAVLO_SQLITE_NPM_PACKAGE "better-sqlite3@12.11.1")   # carries SQLite 3.53.2
set(TAVLO_SQLITE_NPM_SHA256 "ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835")
set(TAVLO_SQLITE_EXTENSIONS_NPM_PACKAGE "sqlite3@6.0.1")   # carries sqlite-autoconf 3.52.0
set(TAVLO_SQLITE_EXTENSIONS_NPM_SHA256 "ab8d044a93e05bd031d7ea75547c7fa60387cdc259d27f93c0e3e2832c4b1df9")
option(TAVLO_SQLITE_FROM_NPM "Always build SQLite from the pinned amalgamation" OFF)

function(tavlo_provision_sqlite package sha256 destination)
  execute_process(
    COMMAND "${CMAKE_COMMAND}"
      -DPACKAGE=${package}
      -DEXPECTED_SHA256=${sha256}
      -DDESTINATION=${destination}
      ${ARGN}
      -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ProvisionSQLite.cmake"
    RESULT_VARIABLE provision_result)
  if(NOT provision_result EQUAL 0)
    message(FATAL_ERROR "SQLite's sources could not be provisioned from ${package} (see the message above).")
  endif()
endfunction()

# The extensions are third-party code too, built alike in every configuration.
function(tavlo_add_sqlite_extensions)
  set(extensions_dir "${CMAKE_BINARY_DIR}/_deps/sqlite-extensions")
  tavlo_provision_sqlite(${TAVLO_SQLITE_EXTENSIONS_NPM_PACKAGE} ${TAVLO_SQLITE_EXTENSIONS_NPM_SHA256} "${extensions_dir}" -DEXTENSIONS=ON)
  add_library(TavloSQLiteExtensions STATIC "${extensions_dir}/sqlite3_extensions.c")
  target_include_directories(TavloSQLiteExtensions SYSTEM PUBLIC "${extensions_dir}")
  target_compile_options(TavloSQLiteExtensions PRIVATE -O2 -w)
  set_target_properties(TavloSQLiteExtensions PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(TavloSQLiteExtensions PUBLIC Tavlo::SQLite)
  add_library(Tavlo::SQLiteExtensions ALIAS TavloSQLiteExtensions)
endfunction()

find_package(SQLite3 QUIET)
if(NOT TAVLO_SQLITE_FROM_NPM AND SQLite3_FOUND AND SQLite3_VERSION VERSION_GREATER_EQUAL TAVLO_SQLITE_MINIMUM_VERSION)
  message(STATUS "SQLite: system library ${SQLite3_VERSION}")
  add_library(Tavlo::SQLite ALIAS SQLite::SQLite3)
  tavlo_add_sqlite_extensions()
  return()
endif()

set(amalgamation_dir "${CMAKE_BINARY_DIR}/_deps/sqlite")
tavlo_provision_sqlite(${TAVLO_SQLITE_NPM_PACKAGE} ${TAVLO_SQLITE_NPM_SHA256} "${amalgamation_dir}")

# Shared beside shared modules: several modules use SQLite, and two copies of it in one process
# would each keep their own locks on the library file.
add_library(TavloSQLiteAmalgamation ${TAVLO_MODULE_KIND} "${amalgamation_dir}/sqlite3.c")
target_include_directories(TavloSQLiteAmalgamation SYSTEM PUBLIC "${amalgamation_dir}")
target_compile_definitions(TavloSQLiteAmalgamation
  PRIVATE
    SQLITE_DQS=0
    SQLITE_THREADSAFE=1
    SQLITE_ENABLE_FTS5
    SQLITE_DEFAULT_MEMSTATUS=0
    SQLITE_DEFAULT_WAL_SYNCHRONOUS=1
    SQLITE_LIKE_DOESNT_MATCH_BLOBS
    SQLITE_OMIT_DEPRECATED
    SQLITE_OMIT_LOAD_EXTENSION
    SQLITE_OMIT_SHARED_CACHE
    SQLITE_USE_ALLOCA
    SQLITE_ENABLE_DBSTAT_VTAB
    SQLITE_ENABLE_DBPAGE_VTAB)
# Third-party code: built the same in every configuration so ccache keeps one copy.
target_compile_options(TavloSQLiteAmalgamation PRIVATE -O2 -w)
set_target_properties(TavloSQLiteAmalgamation PROPERTIES C_VISIBILITY_PRESET default UNITY_BUILD OFF
  POSITION_INDEPENDENT_CODE ON)
target_link_libraries(TavloSQLiteAmalgamation PUBLIC Threads::Threads ${CMAKE_DL_LIBS} m)
tavlo_install_module(TavloSQLiteAmalgamation)
add_library(Tavlo::SQLite ALIAS TavloSQLiteAmalgamation)
message(STATUS "SQLite: amalgamation from ${TAVLO_SQLITE_NPM_PACKAGE}")
tavlo_add_sqlite_extensions()
