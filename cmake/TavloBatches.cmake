# The unity batches of every target, written by the build itself rather than by CMake.
#
# CMake's own batches include each source by its absolute path, so a clone in another folder
# hashes to other cache entries for every batch and a warm build there compiles all of them
# again. These batches include each source by its path relative to the batch, which is the same
# in every clone whose build folder lies where `make test` puts it; ccache then finds the objects
# of another clone's build (cmake/TavloOptions.cmake makes the rest of each command relative).
#
# A target is batched as CMake would have batched it: its C++ sources in their order,
# TAVLO_UNITY_BATCH_SIZE to a batch (or as many as the target's own property of that name says),
# leaving out those CMake leaves out (a source with compile settings of its own, or marked
# SKIP_UNITY_BUILD_INCLUSION) and those written into the build folder, generated or configured
# there. Targets with UNITY_BUILD off keep their sources.

function(_tavlo_targets_below directory out)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    _tavlo_targets_below("${child}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_tavlo_batchable source target result)
  set(${result} FALSE PARENT_SCOPE)
  if(NOT source MATCHES "\\.cpp$")
    return()
  endif()
  # Sources written into the build folder, generated or configured there, may not exist yet when a
  # batch would name them, and may hold the folder's absolute path, which would take their batch's
  # cache entry with them.
  cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" NORMALIZE in_build_folder)
  if(in_build_folder)
    return()
  endif()
  foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
    if(value)
      return()
    endif()
  endforeach()
  set(${result} TRUE PARENT_SCOPE)
endfunction()

function(_tavlo_write_batch target folder index lines out)
  set(batch "${folder}/batch_${index}.cpp")
  file(CONFIGURE OUTPUT "${batch}" CONTENT "/* The sources of ${target} compiled together (cmake/TavloBatches.cmake). */\n${lines}")
  set(${out} "${batch}" PARENT_SCOPE)
endfunction()

function(_tavlo_batch_target target)
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(type ${target} TYPE)
  if(NOT unity OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
    return()
  endif()
  # From here on CMake makes no batches of this target, whatever happens below.
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batched "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    _tavlo_batchable("${path}" ${target} batchable)
    if(batchable)
      list(APPEND batched "${path}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()

  # A target whose batches of the usual size are the heaviest compiles of the build names a smaller
  # size of its own (property TAVLO_UNITY_BATCH_SIZE), so that no one batch sets the memory every
  # job of the build is sized for (cmake/TavloJobPools.cmake).
  get_target_property(batch_size ${target} TAVLO_UNITY_BATCH_SIZE)
  if(NOT batch_size)
    set(batch_size ${TAVLO_UNITY_BATCH_SIZE})
  endif()

  get_target_property(binary_dir ${target} BINARY_DIR)
  set(folder "${binary_dir}/Batches/${target}")
  set(batches "")
  set(lines "")
  set(in_batch 0)
  set(index 0)
  foreach(path IN LISTS batched)
    file(RELATIVE_PATH relative "${folder}" "${path}")
    string(APPEND lines "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL batch_size)
      _tavlo_write_batch(${target} "${folder}" ${index} "${lines}" batch)
      list(APPEND batches "${batch}")
      set(lines "")
      set(in_batch 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(in_batch GREATER 0)
    _tavlo_write_batch(${target} "${folder}" ${index} "${lines}" batch)
    list(APPEND batches "${batch}")
  endif()
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
endfunction()

# tavlo_batch_all_targets(): called once, after every folder has declared its targets.
function(tavlo_batch_all_targets)
  if(NOT TAVLO_UNITY_BUILD)
    return()
  endif()
  _tavlo_targets_below("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    _tavlo_batch_target(${target})
  endforeach()
endfunction()
