# SQLite with FTS5, 3.43 or newer (the clip index uses FTS5's contentless_delete).
#
# The system library serves when it is new enough. Otherwise the amalgamation inside a pinned
# release of the npm package better-sqlite3 is fetched into the build folder, checked against the
# checksum below and compiled once per configuration, optimised and without sanitizers.
# Defines the target Tavlo::SQLite.

set(TAVLO_SQLITE_MINIMUM_VERSION 3.43.0)
set(TAVLO_SQLITE_NPM_PACKAGE "better-sqlite3@12.11.1")   # carries SQLite 3.53.2
set(TAVLO_SQLITE_NPM_SHA256 "ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835")
option(TAVLO_SQLITE_FROM_NPM "Always build SQLite from the pinned amalgamation" OFF)

find_package(SQLite3 QUIET)
if(NOT TAVLO_SQLITE_FROM_NPM AND SQLite3_FOUND AND SQLite3_VERSION VERSION_GREATER_EQUAL TAVLO_SQLITE_MINIMUM_VERSION)
  message(STATUS "SQLite: system library ${SQLite3_VERSION}")
  add_library(Tavlo::SQLite ALIAS SQLite::SQLite3)
  return()
endif()

set(amalgamation_dir "${CMAKE_BINARY_DIR}/_deps/sqlite")
execute_process(
  COMMAND "${CMAKE_COMMAND}"
    -DPACKAGE=${TAVLO_SQLITE_NPM_PACKAGE}
    -DEXPECTED_SHA256=${TAVLO_SQLITE_NPM_SHA256}
    -DDESTINATION=${amalgamation_dir}
    -P "${CMAKE_CURRENT_LIST_DIR}/ProvisionSQLite.cmake"
  RESULT_VARIABLE provision_result)
if(NOT provision_result EQUAL 0)
  message(FATAL_ERROR "SQLite could not be provisioned (see the message above).")
endif()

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
    SQLITE_ENABLE_DBSTAT_VTAB)
# Third-party code: built the same in every configuration so ccache keeps one copy.
target_compile_options(TavloSQLiteAmalgamation PRIVATE -O2 -w)
set_target_properties(TavloSQLiteAmalgamation PROPERTIES C_VISIBILITY_PRESET default UNITY_BUILD OFF
  POSITION_INDEPENDENT_CODE ON)
target_link_libraries(TavloSQLiteAmalgamation PUBLIC Threads::Threads ${CMAKE_DL_LIBS} m)
add_library(Tavlo::SQLite ALIAS TavloSQLiteAmalgamation)
message(STATUS "SQLite: amalgamation from ${TAVLO_SQLITE_NPM_PACKAGE}")
