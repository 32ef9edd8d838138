# Fetches the npm package that carries the SQLite amalgamation, verifies its checksum and unpacks
# sqlite3.c and sqlite3.h into DESTINATION. Run as a script:
#   cmake -DPACKAGE=<name@version> -DEXPECTED_SHA256=<hex> -DDESTINATION=<dir> -P ProvisionSQLite.cmake
# A tarball whose checksum differs is refused: the build stops rather than compile unknown code.

foreach(required PACKAGE EXPECTED_SHA256 DESTINATION)
  if(NOT ${required})
    message(FATAL_ERROR "ProvisionSQLite.cmake needs -D${required}=...")
  endif()
endforeach()

string(REGEX REPLACE "@" "-" tarball_name "${PACKAGE}")
set(tarball "${DESTINATION}/${tarball_name}.tgz")
file(MAKE_DIRECTORY "${DESTINATION}")

if(EXISTS "${DESTINATION}/sqlite3.c" AND EXISTS "${DESTINATION}/.verified-${EXPECTED_SHA256}")
  return()
endif()

if(NOT EXISTS "${tarball}")
  find_program(NPM npm)
  if(NOT NPM)
    message(FATAL_ERROR "The npm command is missing; it fetches ${PACKAGE}, which carries SQLite. Install Node.js with npm.")
  endif()
  message(STATUS "Fetching ${PACKAGE} for its SQLite amalgamation")
  execute_process(
    COMMAND "${NPM}" pack "${PACKAGE}" --pack-destination "${DESTINATION}" --silent
    WORKING_DIRECTORY "${DESTINATION}"
    RESULT_VARIABLE pack_result
    ERROR_VARIABLE pack_error)
  if(NOT pack_result EQUAL 0 OR NOT EXISTS "${tarball}")
    message(FATAL_ERROR "npm pack ${PACKAGE} failed (is the npm registry reachable?): ${pack_error}")
  endif()
endif()

file(SHA256 "${tarball}" actual_sha256)
if(NOT actual_sha256 STREQUAL EXPECTED_SHA256)
  message(FATAL_ERROR
    "Checksum mismatch for ${tarball}:\n  expected ${EXPECTED_SHA256}\n  found    ${actual_sha256}\n"
    "The amalgamation is not what this build pins; delete the file and configure again.")
endif()

file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${DESTINATION}/unpacked"
  PATTERNS package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
foreach(source sqlite3.c sqlite3.h)
  file(COPY_FILE "${DESTINATION}/unpacked/package/deps/sqlite3/${source}" "${DESTINATION}/${source}" ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE "${DESTINATION}/unpacked")
file(GLOB stale_markers "${DESTINATION}/.verified-*")
if(stale_markers)
  file(REMOVE ${stale_markers})
endif()
file(TOUCH "${DESTINATION}/.verified-${EXPECTED_SHA256}")
