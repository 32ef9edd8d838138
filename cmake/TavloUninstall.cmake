# Removes what `make install` (cmake --install) put in place, as the install manifest of that build
# lists it (below DESTDIR when that is set, as at the installation), and then the folders that held only Tavlo's own files (share/tavlo and
# share/doc/tavlo); nothing else is touched, not even a folder such as share/applications that the
# installation may have been first to make.
#
#   cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/TavloUninstall.cmake

if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at \"${MANIFEST}\": this build installed nothing (make install writes it).")
endif()

# The manifest names each file below the prefix; a staged installation put it below DESTDIR.
file(STRINGS "${MANIFEST}" listed)
set(installed)
foreach(file IN LISTS listed)
  list(APPEND installed "$ENV{DESTDIR}${file}")
endforeach()
set(own_folders)
set(applications)
foreach(file IN LISTS installed)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed ${file}")
  endif()
  if(file MATCHES "^(.*/share/(doc/)?tavlo)/(.*)$")
    set(root "${CMAKE_MATCH_1}")
    get_filename_component(folder "${file}" DIRECTORY)
    while(NOT folder STREQUAL root)
      list(APPEND own_folders "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    list(APPEND own_folders "${root}")
  elseif(file MATCHES "^(.*/share/applications)/com\\.pemtar\\.Tavlo\\.desktop$")
    set(applications "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Deepest first; rmdir leaves any folder that something else still holds.
list(REMOVE_DUPLICATES own_folders)
list(SORT own_folders ORDER DESCENDING)
foreach(folder IN LISTS own_folders)
  if(IS_DIRECTORY "${folder}")
    execute_process(COMMAND rmdir "${folder}" RESULT_VARIABLE kept OUTPUT_QUIET ERROR_QUIET)
    if(kept EQUAL 0)
      message(STATUS "Removed ${folder}")
    endif()
  endif()
endforeach()

# A live prefix forgets the entry's "tavlo" link handler, as installing told it of it.
if(applications AND "$ENV{DESTDIR}" STREQUAL "" AND IS_DIRECTORY "${applications}")
  find_program(update_desktop_database update-desktop-database)
  if(update_desktop_database)
    execute_process(COMMAND "${update_desktop_database}" -q "${applications}")
  endif()
endif()
