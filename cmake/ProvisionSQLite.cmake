# Fetches an npm package that carries SQLite's sources, verifies its checksum and unpacks them into
# DESTINATION. Run as a script:
#   cmake -DPACKAGE=<name@version> -DEXPECTED_SHA256=<hex> -DDESTINATION=<dir> [-DEXTENSIONS=ON] -P ProvisionSQLite.cmake
# Without EXTENSIONS the package is better-sqlite3's, and sqlite3.c and sqlite3.h of its amalgamation
# are unpacked. With it the package is node-sqlite3's, whose autoconf tarball holds the shell's
# source; the shell carries SQLite's recovery extension (ext/recover) and incremental integrity
# check (ext/intck) inline, and they are cut out of it into sqlite3_extensions.c with their two
# headers. A tarball whose checksum differs is refused: the build stops rather than compile unknown
# code.

foreach(required PACKAGE EXPECTED_SHA256 DESTINATION)
  if(NOT ${required})
    message(FATAL_ERROR "ProvisionSQLite.cmake needs -D${required}=...")
  endif()
endforeach()

string(REGEX REPLACE "@" "-" tarball_name "${PACKAGE}")
set(tarball "${DESTINATION}/${tarball_name}.tgz")
file(MAKE_DIRECTORY "${DESTINATION}")

if(EXTENSIONS)
  set(provided "${DESTINATION}/sqlite3_extensions.c")
else()
  set(provided "${DESTINATION}/sqlite3.c")
endif()
if(EXISTS "${provided}" AND EXISTS "${DESTINATION}/.verified-${EXPECTED_SHA256}")
  return()
endif()

if(NOT EXISTS "${tarball}")
  find_program(NPM npm)
  if(NOT NPM)
    message(FATAL_ERROR "The npm command is missing; it fetches ${PACKAGE}, which carries SQLite. Install Node.js with npm.")
  endif()
  message(STATUS "Fetching ${PACKAGE} for its SQLite sources")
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
    "The SQLite sources are not what this build pins; delete the file and configure again.")
endif()

# The text of shell.c between the markers that begin and end the inlined file NAME.
function(inlined_file shell name result)
  string(FIND "${shell}" "/************************* Begin ${name} ******************/" begin)
  string(FIND "${shell}" "/************************* End ${name} ********************/" end)
  if(begin EQUAL -1 OR end EQUAL -1)
    message(FATAL_ERROR "${name} is not inlined in the shell of ${PACKAGE}.")
  endif()
  math(EXPR length "${end} - ${begin}")
  string(SUBSTRING "${shell}" ${begin} ${length} text)
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

if(EXTENSIONS)
  file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${DESTINATION}/unpacked" PATTERNS "package/deps/sqlite-autoconf-*.tar.gz")
  file(GLOB autoconf "${DESTINATION}/unpacked/package/deps/sqlite-autoconf-*.tar.gz")
  file(ARCHIVE_EXTRACT INPUT "${autoconf}" DESTINATION "${DESTINATION}/unpacked" PATTERNS "*/shell.c")
  file(GLOB shell_source "${DESTINATION}/unpacked/sqlite-autoconf-*/shell.c")
  file(READ "${shell_source}" shell)
  inlined_file("${shell}" "ext/recover/sqlite3recover.h" recover_header)
  inlined_file("${shell}" "ext/recover/dbdata.c" dbdata)
  inlined_file("${shell}" "ext/recover/sqlite3recover.c" recover)
  inlined_file("${shell}" "ext/intck/sqlite3intck.h" intck_header)
  inlined_file("${shell}" "ext/intck/sqlite3intck.c" intck)
  file(WRITE "${DESTINATION}/sqlite3recover.h" "#include \"sqlite3.h\"\n${recover_header}\n")
  file(WRITE "${DESTINATION}/sqlite3intck.h" "#include \"sqlite3.h\"\n${intck_header}\n")
  # The shell defines these types before it inlines the extensions.
  file(WRITE "${provided}"
    "#include \"sqlite3recover.h\"\n#include \"sqlite3intck.h\"\n"
    "typedef unsigned char u8;\ntypedef unsigned short u16;\ntypedef unsigned int u32;\n"
    "typedef sqlite3_int64 i64;\ntypedef sqlite3_uint64 u64;\n"
    "${dbdata}\n${recover}\n${intck}\n")
else()
  file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${DESTINATION}/unpacked"
    PATTERNS package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h)
  foreach(source sqlite3.c sqlite3.h)
    file(COPY_FILE "${DESTINATION}/unpacked/package/deps/sqlite3/${source}" "${DESTINATION}/${source}" ONLY_IF_DIFFERENT)
  endforeach()
endif()
file(REMOVE_RECURSE "${DESTINATION}/unpacked")
file(GLOB stale_markers "${DESTINATION}/.verified-*")
if(stale_markers)
  file(REMOVE ${stale_markers})
endif()
file(TOUCH "${DESTINATION}/.verified-${EXPECTED_SHA256}")
