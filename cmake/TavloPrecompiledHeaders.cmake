# Precompiled headers shared between targets.
#
# Nearly every unity batch parses the same standard library headers, every test batch GoogleTest
# too and every batch of a view or a window Qt's widgets: about two seconds of one core a batch
# with the sanitizer flags, five where Qt's widgets come in, before a line of our own is read. A
# precompiled header takes that to a fraction of a second, but building one takes about as long as
# three parses, so a header of its own for each target would not pay for itself in most of them.
# Targets therefore share one header per family, built once in a small target of its own:
#
#   modules (tavlo_module)        the standard library                     TavloPrecompiledModule
#   modules with Qt's widgets     the standard library, Qt's widgets       TavloPrecompiledModuleQt
#   suites (tavlo_test_suite)     the standard library, GoogleTest         TavloPrecompiledSuite
#   suites with Qt's widgets      the standard library, GoogleTest, Qt's   TavloPrecompiledSuiteQt
#                                 widgets
#
# GCC takes a precompiled header only where the options that change the code match: libraries and
# programs differ in -fPIC and -fPIE, and Qt adds -fPIC to whatever compiles with it; definitions
# that the headers do not read (a module's export macro, Qt's library macros) may differ. A header
# GCC refuses is reported by -Winvalid-pch, which TAVLO_WERROR makes an error, so a family that
# stopped matching shows at once instead of silently parsing the headers again.
#
# ccache caches the headers and the batches that use them with the settings the launcher in
# TavloOptions.cmake passes it. GCC does not write the same header twice alike, so the batches
# come from the cache when the header did too: a clone of the same commit takes both.

option(TAVLO_PRECOMPILED_HEADERS "Share precompiled standard, GoogleTest and Qt headers between targets" ON)

set(TAVLO_PRECOMPILED_STANDARD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <deque>
  <exception> <filesystem> <fstream> <functional> <iterator> <limits> <map> <memory> <mutex>
  <optional> <set> <span> <sstream> <stdexcept> <string> <string_view> <system_error> <thread>
  <tuple> <type_traits> <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(TAVLO_PRECOMPILED_TEST_HEADERS <gtest/gtest.h>)
set(TAVLO_PRECOMPILED_QT_HEADERS
  <QApplication> <QCheckBox> <QComboBox> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
  <QMenu> <QPainter> <QPointer> <QPushButton> <QToolButton> <QVBoxLayout> <QWidget>)

# tavlo_share_precompiled_headers(<target> MODULE|SUITE)
# Gives the target its family's header once every target of the build is declared, since whether
# it compiles with Qt depends on what its dependencies pass on.
function(tavlo_share_precompiled_headers target kind)
  if(TAVLO_PRECOMPILED_HEADERS)
    set_property(GLOBAL APPEND PROPERTY TAVLO_PRECOMPILED_${kind}_TARGETS ${target})
  endif()
endfunction()

# How <target> compiles with Qt: WIDGETS, OTHER (another Qt library, without the widgets) or NONE;
# from the libraries it links and what those pass on to the code that uses them (not what they
# only link).
function(_tavlo_qt_of target result)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen "")
  set(qt NONE)
  while(pending)
    list(POP_FRONT pending library)
    if(library MATCHES "^\\$<" OR NOT TARGET "${library}" OR library IN_LIST seen)
      continue()  # $<LINK_ONLY:...> and the like carry no compile options
    endif()
    list(APPEND seen "${library}")
    if(library MATCHES "^Qt6?::Widgets$")
      set(${result} WIDGETS PARENT_SCOPE)
      return()
    elseif(library MATCHES "^Qt6?::")
      set(qt OTHER)
    else()
      get_target_property(passed "${library}" INTERFACE_LINK_LIBRARIES)
      if(passed)
        list(APPEND pending ${passed})
      endif()
    endif()
  endwhile()
  set(${result} ${qt} PARENT_SCOPE)
endfunction()

# The target that builds a family's header: a library or a program as its family's targets are,
# linked with what gives them their compile options, so that its options are theirs.
function(_tavlo_precompiled_family anchor kind with_qt)
  if(TARGET ${anchor})
    return()
  endif()
  set(source "${PROJECT_BINARY_DIR}/PrecompiledHeaders/${anchor}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "int main() { return 0; }\n")
  set(headers ${TAVLO_PRECOMPILED_STANDARD_HEADERS})
  if(kind STREQUAL "SUITE")
    add_executable(${anchor} EXCLUDE_FROM_ALL "${source}")
    target_link_libraries(${anchor} PRIVATE GTest::gmock)
    list(APPEND headers ${TAVLO_PRECOMPILED_TEST_HEADERS})
  else()
    add_library(${anchor} OBJECT EXCLUDE_FROM_ALL "${source}")
    if(TAVLO_MODULE_KIND STREQUAL "SHARED")
      set_target_properties(${anchor} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
  endif()
  if(with_qt)
    target_link_libraries(${anchor} PRIVATE Qt6::Widgets)
    list(APPEND headers ${TAVLO_PRECOMPILED_QT_HEADERS})
  endif()
  set_target_properties(${anchor} PROPERTIES UNITY_BUILD OFF)
  if(kind STREQUAL "SUITE")
    tavlo_apply_test_code_options(${anchor})
  else()
    tavlo_apply_own_options(${anchor})
  endif()
  target_precompile_headers(${anchor} PRIVATE ${headers})
endfunction()

# A target that compiles with another Qt library but not the widgets (the sound player, the image
# reader's end to end) differs from both kinds of family in its definitions or -fPIC, and keeps
# parsing its headers itself.
function(_tavlo_assign_precompiled_headers)
  foreach(kind MODULE SUITE)
    get_property(targets GLOBAL PROPERTY TAVLO_PRECOMPILED_${kind}_TARGETS)
    foreach(target IN LISTS targets)
      _tavlo_qt_of(${target} qt)
      if(qt STREQUAL "OTHER")
        continue()
      endif()
      set(anchor TavloPrecompiledModule)
      if(kind STREQUAL "SUITE")
        set(anchor TavloPrecompiledSuite)
      endif()
      set(with_qt FALSE)
      if(qt STREQUAL "WIDGETS")
        string(APPEND anchor "Qt")
        set(with_qt TRUE)
      endif()
      _tavlo_precompiled_family(${anchor} ${kind} ${with_qt})
      target_precompile_headers(${target} REUSE_FROM ${anchor})
    endforeach()
  endforeach()
endfunction()

# Included from the top folder: the call runs after every folder's targets are declared.
if(TAVLO_PRECOMPILED_HEADERS)
  cmake_language(DEFER CALL _tavlo_assign_precompiled_headers)
endif()
