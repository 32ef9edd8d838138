# Compile and link jobs bounded by the machine's memory as well as by its cores.
#
# Ninja starts as many jobs as the machine has cores, and a compile of one of our unity batches
# holds up to 3 GB: on 15 cores and 24 GB without swap, 17 such compiles at once left no memory,
# and a build that takes 5 minutes with 7 jobs had not finished after 35. So every compile goes
# through the pool `tavlo_compile` and every link through `tavlo_link` (Ninja job pools), sized
# when the build is configured (each `make` target configures again, so the pools follow what the
# machine has free at that moment):
#
#   links     = up to 2, each counted at the peak of this build type's largest link
#   compiles  = (memory available - reserve - links x link peak) / compile peak, at least 1,
#               at most the logical cores
#
# The reserve keeps room for the desktop and the rest of the machine. The peaks are the resident
# size of the heaviest compile and link of each build type, measured on a cold build
# (`/usr/bin/time -f %M` around every compiler call) and rounded up; a change that makes a batch
# heavier than its build type's figure raises the figure here. `-j` (the Makefile's JOBS) still
# caps everything below the pools.

set(TAVLO_BUILD_MEMORY_RESERVE_MB 1536 CACHE STRING "Memory a build leaves to the rest of the machine, in MiB")

# The peak of one job of each kind, by build type (MiB). Measured on a cold build, the heaviest
# compiles were 2.31 GB (release: a panel batch), 2.56 GB (address and undefined-behaviour
# sanitizers: a panel test batch) and 2.52 GB (thread sanitizer: the same batch); every link, with
# mold, stayed under 0.4 GB.
if(TAVLO_SANITIZE)
  set(_tavlo_compile_peak_mb 2600)
else()
  set(_tavlo_compile_peak_mb 2400)
endif()
set(_tavlo_link_peak_mb 512)

cmake_host_system_information(RESULT _tavlo_available_mb QUERY AVAILABLE_PHYSICAL_MEMORY)
cmake_host_system_information(RESULT _tavlo_total_mb QUERY TOTAL_PHYSICAL_MEMORY)
cmake_host_system_information(RESULT _tavlo_cores QUERY NUMBER_OF_LOGICAL_CORES)
# A system that reports no available memory (an old kernel without MemAvailable) is taken at its
# total, which is what it would report on a machine doing nothing else.
if(NOT _tavlo_available_mb GREATER 0)
  set(_tavlo_available_mb ${_tavlo_total_mb})
endif()

math(EXPR _tavlo_budget_mb "${_tavlo_available_mb} - ${TAVLO_BUILD_MEMORY_RESERVE_MB}")
set(_tavlo_link_jobs 2)
math(EXPR _tavlo_compile_jobs "(${_tavlo_budget_mb} - ${_tavlo_link_jobs} * ${_tavlo_link_peak_mb}) / ${_tavlo_compile_peak_mb}")
if(_tavlo_compile_jobs LESS 2)
  # A small machine builds one job of each kind at a time rather than none.
  set(_tavlo_link_jobs 1)
  math(EXPR _tavlo_compile_jobs "(${_tavlo_budget_mb} - ${_tavlo_link_peak_mb}) / ${_tavlo_compile_peak_mb}")
endif()
if(_tavlo_compile_jobs LESS 1)
  set(_tavlo_compile_jobs 1)
endif()
if(_tavlo_compile_jobs GREATER _tavlo_cores)
  set(_tavlo_compile_jobs ${_tavlo_cores})
endif()

set_property(GLOBAL PROPERTY JOB_POOLS tavlo_compile=${_tavlo_compile_jobs} tavlo_link=${_tavlo_link_jobs})
set(CMAKE_JOB_POOL_COMPILE tavlo_compile)
set(CMAKE_JOB_POOL_LINK tavlo_link)
set(CMAKE_JOB_POOL_PRECOMPILE_HEADER tavlo_compile)
message(STATUS "Jobs at once: ${_tavlo_compile_jobs} compiles and ${_tavlo_link_jobs} links "
  "(${_tavlo_available_mb} MiB available, ${TAVLO_BUILD_MEMORY_RESERVE_MB} MiB kept back, "
  "up to ${_tavlo_compile_peak_mb} MiB a compile and ${_tavlo_link_peak_mb} MiB a link in this build type)")
