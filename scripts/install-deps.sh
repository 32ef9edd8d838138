#!/usr/bin/env bash
# The one list of Debian packages that building, testing and running Tavlo need.
# Idempotent: asks dpkg what is there, runs apt-get update once, installs only what is missing.
set -euo pipefail

packages=(
  # Toolchain
  g++ make cmake ninja-build ccache pkg-config git
  # The sources' format (.clang-format), checked before every test build
  clang-format
  # A linker several times faster than the default one on the large sanitizer-instrumented tests
  mold
  # Libraries
  libicu-dev libssl-dev nlohmann-json3-dev liburiparser-dev
  libxcb1-dev libxcb-xfixes0-dev libxcb-xtest0-dev libxcb-randr0-dev libxcb-keysyms1-dev
  libxcb-screensaver0-dev libxcb-xkb-dev libxcb-icccm4-dev libxkbcommon-dev libxkbcommon-x11-dev xkb-data
  libdbus-1-dev libsecret-1-dev
  # Wayland sessions: libwayland-client, and wayland-scanner (libwayland-bin) to generate the
  # data-control, foreign-toplevel and virtual-keyboard protocols' code from their XML
  libwayland-dev libwayland-bin
  # Phone numbers in running text (the data detector)
  libphonenumber-dev
  # Whether a copied text is well-formed XML: expat never fetches anything and bounds entity
  # expansion, which a detector reading clipboard content needs
  libexpat1-dev
  # The relevance sidecar of the clip index: a top-k index for relevance-ordered pages
  libxapian-dev
  # The view layer paints with Qt 6 (QPainter into windows and offscreen images, text shaping);
  # the product's own glyph is an SVG drawn by QtSvg
  qt6-base-dev qt6-svg-dev
  # The panel's sound effects are played through Qt Multimedia
  qt6-multimedia-dev
  # Qt's own words (a text field's context menu, the file dialogs) in the language of Tavlo's texts
  qt6-translations-l10n
  # The faces the design's four font designs map to (default Inter, monospaced and serif DejaVu,
  # rounded M+ 2 from fonts-mplus: its letters stay apart at a keycap's 9 points, where a
  # single-storey "a" reads as "o", and it has the semibold weight keycaps ask for) and the icon
  # font its symbols are drawn from, whose variables file gives the codepoints
  fonts-inter fonts-mplus fonts-dejavu-core fonts-material-design-icons-iconfont
  # Emoji cards draw their glyphs in the colour emoji face fontconfig finds
  fonts-noto-color-emoji
  # Pictures: libvips decodes the image formats we accept (with a pixel budget read from the header
  # first) and downscales on load; libheif writes the thumbnails as HEIC; poppler-cpp reads and
  # renders PDF pages; GIO (glib) finds a file's MIME type through shared-mime-info for the
  # desktop's thumbnailers
  libvips-dev libheif-dev libpoppler-cpp-dev libglib2.0-dev shared-mime-info
  # Full-size PNG and JPEG decoding straight into a bitmap, without the library's copies:
  # libdeflate sums a PNG's checksums, libjpeg-turbo writes rows as RGBA
  libdeflate-dev libjpeg62-turbo-dev
  # Text recognition in images: Tesseract (with Leptonica) and its English and Turkish data
  libtesseract-dev libleptonica-dev tesseract-ocr-eng tesseract-ocr-tur
  # Codes in images (QR, bar codes) found beside the recognised text
  libzbar-dev
  # The media helper, the one process that decodes outside content, runs under a seccomp
  # allow-list made with libseccomp, and opens every font fontconfig lists before it does
  # (a PDF's fonts that are not embedded are drawn with them)
  libseccomp-dev libfontconfig-dev
  # The panel window's input region cut to its lip while a drag is outside it (X Shape extension)
  libxcb-shape0-dev
  # The process behind a window that names none (Tk and plain Xlib programs): the X-Resource
  # extension's client ids, so a copy and a paste find such an application too
  libxcb-res0-dev
  # Whether a key press in the panel was typed or posted by another program through XTEST: the
  # XInput 2 extension's raw events name the device each press came from
  libxcb-xinput-dev
  # Installing and packaging: the manual pages are made from the programs' --help by help2man;
  # the Debian package's Depends come from dpkg-shlibdeps (dpkg-dev), which CPack runs on what
  # file(1) names ELF; lintian checks the package
  help2man dpkg-dev file lintian
  # Tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 xvfb xauth xclip xdotool x11-utils x11-xkb-utils dbus dbus-x11 python3-dbusmock libglib2.0-bin gnome-keyring libsecret-tools
  # The command-line tool's start, spawn to exit, measured as a user's shell pays it
  hyperfine
  # A sound server with a null sink whose monitor records what the application played
  pulseaudio pulseaudio-utils
  # xwd grabs a window's pixels as a screenshot would: what end-to-end tests check on screen
  x11-apps
  python3-cryptography-vectors unicode-data
  # A stacking window manager to open the panel under, as users meet it: focus taken from
  # another application and given back, states the manager keeps
  openbox
  # An X server shown in a window of another, whose keyboard and mouse are devices of its own and
  # not XTEST's: the stand-in for a user's hands beside what programs post
  xserver-xephyr
  # A system tray of the XEmbed kind, where the tray icon is a window of its own: the second
  # start's and the tray menu's end-to-end tests
  trayer
  # A StatusNotifierItem host's calls on the tray item (python3-dbusmock plays the watcher)
  python3-dbus
  # A Wayland session to test under: headless sway (wlroots: data-control, foreign toplevels, the
  # virtual keyboard) with XWayland for the panel, wl-clipboard's wl-copy and wl-paste as another
  # application's copies, foot as a Wayland terminal, grim for screenshots of the compositor's output,
  # and GTK's introspection for a Wayland-native text field (python3-gi with gir1.2-gtk-3.0)
  sway xwayland wl-clipboard foot grim python3-gi gir1.2-gtk-3.0
  # The desktops most users run on Wayland, headless as sway is: GNOME's mutter (no data control,
  # its XWayland selection bridge, its remote desktop, which also types the tests' keys there) and
  # KDE Plasma's KWin (data control without a virtual keyboard, its global shortcut service)
  mutter kwin-wayland
  # xhost lets the test's X clients (the application, as root) into the XWayland of sway's own
  # user; the user's hands there are one virtual keyboard of the test's own (wayland_keyboard.py,
  # its keymap compiled by xkbcomp of x11-xkb-utils)
  x11-xserver-utils
  # A terminal emulator that reads Ctrl+V as "insert the next character literally": the end-to-end
  # test of a paste into a terminal
  xterm
  # A VTE terminal, whose paste keys read other selections than xterm's: the paste queue's journeys
  # into terminals
  lxterminal
  # The application's desktop entry checked as the desktop reads it: desktop-file-validate, and
  # update-desktop-database so that gio finds the handler of "tavlo" links
  desktop-file-utils
  # A clipboard owner that serves several targets at once (text beside the password manager's
  # concealed hint), which xclip cannot: the capture engine's end-to-end tests
  python3-xlib
  # Secret detection checked against independent material: the BIP-39 word list and its checksum
  # (python3-mnemonic), the IBAN registry and published identity-number examples (python3-stdnum),
  # and private keys made at test time by the tools that write them
  python3-mnemonic python3-stdnum putty-tools age openssh-client openssl
  # The accessibility bus (its launcher and registry) and a client that reads our window through
  # it as a screen reader would: the accessibility bridge's end-to-end test
  at-spi2-core python3-pyatspi
  # The desktop's screen reader, run in the screen-reader journeys: its debug log is the transcript
  # of what a user hears
  orca
  # Tk, for the journeys' Tk text field (tests/Tavlo/Journeys/text_field.py), one of the windows
  # the journeys paste into
  python3-tk
  # python3's html module: the HTML standard's reference tables, checked against ours
  python3
  # Media checked against independent tools: the tesseract command as the recognition baseline,
  # a font to draw test text with, qpdf to rotate and encrypt PDF pages, exiftool to tag orientation
  tesseract-ocr fonts-dejavu-core qpdf libimage-exiftool-perl
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      run_as_root=(sudo -n)
    else
      echo "Missing Debian packages: ${missing[*]}" >&2
      echo "Install them as root with: sudo apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  else
    run_as_root=()
  fi
  echo "Installing missing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${run_as_root[@]}" apt-get update -qq
  "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# SQLite is provisioned from an npm package when the system library is too old. Node.js ships
# npm on these machines; Debian's own npm package would replace it, so only the command is checked.
if ! command -v npm >/dev/null 2>&1; then
  echo "The npm command is missing: install Node.js with its npm (Debian package nodejs) and run this again." >&2
  exit 1
fi
