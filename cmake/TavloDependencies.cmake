# Third-party libraries, each found on the system. A missing one stops the configuration with the
# name of the Debian package that provides it; scripts/install-deps.sh installs them all.

find_package(PkgConfig)
if(NOT PKG_CONFIG_FOUND)
  message(FATAL_ERROR "pkg-config is missing: install the Debian package pkg-config (run scripts/install-deps.sh)")
endif()

function(tavlo_missing what debian_package)
  message(FATAL_ERROR "${what} is missing: install the Debian package ${debian_package} (run scripts/install-deps.sh)")
endfunction()

# tavlo_require_pkg(<name> <debian package> <pkg-config modules>...) defines Tavlo::<name>.
function(tavlo_require_pkg name debian_package)
  pkg_check_modules(tavlo_pkg_${name} QUIET IMPORTED_TARGET GLOBAL ${ARGN})
  if(NOT tavlo_pkg_${name}_FOUND)
    tavlo_missing("${ARGN}" "${debian_package}")
  endif()
  add_library(Tavlo::${name} ALIAS PkgConfig::tavlo_pkg_${name})
endfunction()

set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

tavlo_require_pkg(ICU libicu-dev icu-uc icu-i18n)
tavlo_require_pkg(Uriparser liburiparser-dev liburiparser)
tavlo_require_pkg(Expat libexpat1-dev expat)
tavlo_require_pkg(XCB "libxcb1-dev libxcb-xfixes0-dev libxcb-xtest0-dev libxcb-randr0-dev libxcb-keysyms1-dev libxcb-screensaver0-dev libxcb-xkb-dev libxcb-icccm4-dev libxcb-shape0-dev libxcb-res0-dev libxcb-xinput-dev"
  xcb xcb-xfixes xcb-xtest xcb-randr xcb-keysyms xcb-screensaver xcb-xkb xcb-icccm xcb-shape xcb-res xcb-xinput)
tavlo_require_pkg(XKBCommon "libxkbcommon-dev libxkbcommon-x11-dev" xkbcommon xkbcommon-x11)
tavlo_require_pkg(DBus libdbus-1-dev dbus-1)
# Wayland sessions: the client library, and wayland-scanner to generate the protocols' code.
tavlo_require_pkg(WaylandClient libwayland-dev wayland-client)
find_program(TAVLO_WAYLAND_SCANNER wayland-scanner)
if(NOT TAVLO_WAYLAND_SCANNER)
  tavlo_missing("wayland-scanner" libwayland-bin)
endif()
tavlo_require_pkg(Secret libsecret-1-dev libsecret-1)
# Pictures: decoding and downscaling, HEIC thumbnails, PDF pages, and the MIME types of files for
# the desktop's thumbnailers.
tavlo_require_pkg(Vips libvips-dev vips)
# Full-size decoding of the commonest pictures straight into a bitmap: JPEG through libjpeg-turbo;
# a PNG's stream is inflated by our own decoder, with libdeflate's checksums (and libdeflate's
# inflate as the reference its tests compare with).
tavlo_require_pkg(JPEG libjpeg62-turbo-dev libjpeg)
tavlo_require_pkg(Deflate libdeflate-dev libdeflate)
tavlo_require_pkg(Heif libheif-dev libheif)
tavlo_require_pkg(PopplerCpp libpoppler-cpp-dev poppler-cpp)
# The applications that open a file, and their desktop files (gio-unix).
tavlo_require_pkg(GIO libglib2.0-dev gio-2.0 gio-unix-2.0)
# Text recognition in images; its language data comes in tesseract-ocr-eng and tesseract-ocr-tur.
tavlo_require_pkg(Tesseract "libtesseract-dev libleptonica-dev" tesseract lept)
# Machine-readable codes (QR and bar codes) in images.
tavlo_require_pkg(ZBar libzbar-dev zbar)
# The media helper's sandbox: its system call filter, and the font files it opens before it.
tavlo_require_pkg(Seccomp libseccomp-dev libseccomp)
tavlo_require_pkg(Fontconfig libfontconfig-dev fontconfig)
find_path(TAVLO_TESSDATA_DIR eng.traineddata
  PATHS /usr/share/tesseract-ocr/5/tessdata /usr/share/tesseract-ocr/4.00/tessdata /usr/share/tessdata
  NO_DEFAULT_PATH)
if(NOT TAVLO_TESSDATA_DIR OR NOT EXISTS "${TAVLO_TESSDATA_DIR}/tur.traineddata")
  tavlo_missing("Tesseract's English and Turkish language data" "tesseract-ocr-eng tesseract-ocr-tur")
endif()

# libphonenumber ships no pkg-config file: its header and library are looked up by name.
find_path(TAVLO_PHONENUMBER_INCLUDE_DIR phonenumbers/phonenumbermatcher.h)
find_library(TAVLO_PHONENUMBER_LIBRARY phonenumber)
if(NOT TAVLO_PHONENUMBER_INCLUDE_DIR OR NOT TAVLO_PHONENUMBER_LIBRARY)
  tavlo_missing("libphonenumber" libphonenumber-dev)
endif()
add_library(Tavlo::PhoneNumber INTERFACE IMPORTED GLOBAL)
target_include_directories(Tavlo::PhoneNumber INTERFACE "${TAVLO_PHONENUMBER_INCLUDE_DIR}")
target_link_libraries(Tavlo::PhoneNumber INTERFACE "${TAVLO_PHONENUMBER_LIBRARY}")

find_package(OpenSSL 3 QUIET)
if(NOT OPENSSL_FOUND)
  tavlo_missing("OpenSSL 3" libssl-dev)
endif()

find_package(nlohmann_json 3.11 QUIET)
if(NOT nlohmann_json_FOUND)
  tavlo_missing("nlohmann-json 3.11" nlohmann-json3-dev)
endif()

# Qt 6.4 paints the view layer; only the view layer, windowing and the application link it.
# Qt Multimedia plays the panel's sound effects.
find_package(Qt6 6.4 QUIET COMPONENTS Core Gui Widgets Svg Multimedia)
if(NOT Qt6_FOUND OR NOT TARGET Qt6::Widgets OR NOT TARGET Qt6::Svg OR NOT TARGET Qt6::Multimedia)
  tavlo_missing("Qt 6.4 (Core, Gui, Widgets, Svg, Multimedia)" "qt6-base-dev qt6-svg-dev qt6-multimedia-dev")
endif()

# The icon font's list of codepoints, read at build time into the symbol catalogue.
set(TAVLO_MATERIAL_ICONS_VARIABLES "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss")
if(NOT EXISTS "${TAVLO_MATERIAL_ICONS_VARIABLES}")
  tavlo_missing("The Material Icons codepoint list (${TAVLO_MATERIAL_ICONS_VARIABLES})" fonts-material-design-icons-iconfont)
endif()

if(TAVLO_BUILD_TESTS)
  # QtTest sends the view layer's widget tests real mouse and key events.
  find_package(Qt6 6.4 QUIET COMPONENTS Test)
  if(NOT TARGET Qt6::Test)
    tavlo_missing("Qt 6.4 Test" qt6-base-dev)
  endif()
  # Qt would give every user of its test library the absolute paths of the suite's source and build
  # folders (for QFINDTESTDATA, which no suite uses), and so keep their objects out of the compiler
  # cache for any other clone of the same commit.
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND OR NOT TARGET GTest::gmock)
    tavlo_missing("GoogleTest with GoogleMock" "libgtest-dev libgmock-dev")
  endif()
  include(GoogleTest)
endif()

if(TAVLO_BUILD_BENCHMARKS)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    tavlo_missing("Google Benchmark" libbenchmark-dev)
  endif()
endif()
