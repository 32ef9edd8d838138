// The names of the symbols the interface draws, one constant per role (an action, a footer
// button, a status glyph, a settings pane), so that one role keeps one glyph everywhere. Two roles
// that happen to share a glyph stay two constants: a view chooses by role, never by glyph.
//
// Names are the design's symbol names; the icon theme that draws them maps each to its image.
// "tavlo.glyph" is the product's own symbol.
#pragma once

#include <array>
#include <string_view>

namespace tavlo::TavloSymbol {

// Gives views compile-time text for their glyphs: a view picks a constant, passes its string on to
// be drawn, and the array at the end lists the strings to flip in right-to-left layouts. That
// array holds glyph strings rather than roles, so it has to be kept in step with the constants by
// hand. The views point at string literals, which live for the whole program, so a constant can be
// stored or returned without copying its text. Being inline, each constant is one object across
// all translation units that include it.
inline constexpr std::string_view paste = "doc.on.clipboard";
inline constexpr std::string_view pastePlain = "doc.plaintext";
// Kind::files in TavloSymbolKind.h draws this same glyph from its own table, so changing the
// string here leaves the badge of a multi-file clip as it was.
inline constexpr std::string_view copy = "doc.on.doc";
inline constexpr std::string_view shape = "square.on.circle";
inline constexpr std::string_view transform = "wand.and.stars";
inline constexpr std::string_view preview = "eye";
inline constexpr std::string_view edit = "pencil";
inline constexpr std::string_view rename = "character.cursor.ibeam";
inline constexpr std::string_view info = "info.circle";
// Listed in mirrorsInRightToLeft by its text. A new glyph here needs the matching entry there
// changed too, or the arrow stops flipping.
inline constexpr std::string_view goToOrigin = "arrow.up.forward.app";
inline constexpr std::string_view openLink = "arrow.up.right.square";
inline constexpr std::string_view revealInFileManager = "folder";
inline constexpr std::string_view share = "square.and.arrow.up";
// The trailing underscore is needed because export is a C++ keyword; delete_ has one for the same
// reason. The name import needs none, as it is special only at the start of a module directive.
inline constexpr std::string_view export_ = "square.and.arrow.up.on.square";
inline constexpr std::string_view import = "square.and.arrow.down";
inline constexpr std::string_view pin = "pin";
inline constexpr std::string_view unpin = "pin.slash";
// The three pin glyphs are separate strings: "pin" and "pin.slash" for the two actions, "pin.fill"
// for the state. Nothing derives one from another, so a new pin design means editing each.
inline constexpr std::string_view pinned = "pin.fill";
inline constexpr std::string_view lock = "lock";
inline constexpr std::string_view locked = "lock.circle.fill";
inline constexpr std::string_view addToQueue = "text.line.last.and.arrowtriangle.forward";
inline constexpr std::string_view queue = "list.number";
inline constexpr std::string_view merge = "arrow.triangle.merge";
inline constexpr std::string_view split = "arrow.triangle.branch";
inline constexpr std::string_view delete_ = "trash";
inline constexpr std::string_view undo = "arrow.uturn.backward";
// Same string as preview. Code that receives only the glyph cannot tell the two roles apart, so
// any test of which action is meant has to happen before the constant is turned into text.
inline constexpr std::string_view reveal = "eye";
inline constexpr std::string_view masked = "eye.slash";
inline constexpr std::string_view compose = "square.and.pencil";
inline constexpr std::string_view call = "phone";
inline constexpr std::string_view showInMaps = "map";
inline constexpr std::string_view cleanLink = "sparkles";
inline constexpr std::string_view assignShortcut = "command";
inline constexpr std::string_view copyLink = "link";
inline constexpr std::string_view search = "magnifyingglass";
inline constexpr std::string_view clearField = "xmark.circle.fill";
inline constexpr std::string_view pause = "pause.circle";
inline constexpr std::string_view resume = "play.circle";
inline constexpr std::string_view settings = "gearshape";
inline constexpr std::string_view more = "ellipsis";
inline constexpr std::string_view keepOpen = "pin.circle";
// Partner of keepOpen: the view chooses between the outlined and the filled string according to
// its state, as nothing here switches them.
inline constexpr std::string_view keepOpenOn = "pin.circle.fill";
inline constexpr std::string_view layoutShelf = "rectangle.bottomthird.inset.filled";
inline constexpr std::string_view layoutPalette = "rectangle.center.inset.filled";
inline constexpr std::string_view history = "clock";
inline constexpr std::string_view pinboard = "rectangle.stack";
inline constexpr std::string_view addToPinboard = "rectangle.stack.badge.plus";
inline constexpr std::string_view smartPinboard = "sparkles.rectangle.stack";
inline constexpr std::string_view snippets = "text.insert";
inline constexpr std::string_view tag = "tag";
inline constexpr std::string_view note = "note.text";
inline constexpr std::string_view edited = "pencil.line";
inline constexpr std::string_view ocrFound = "text.viewfinder";
// The three remoteDevice names suit TavloSourceAppBadge::Source::device, which takes a
// std::string. A string_view does not convert to one implicitly, so the caller writes
// std::string(remoteDevice).
inline constexpr std::string_view remoteDevice = "iphone";
inline constexpr std::string_view remoteDeviceIPad = "ipad";
inline constexpr std::string_view remoteDeviceMac = "macbook";
inline constexpr std::string_view skipped = "nosign";
inline constexpr std::string_view privacyLedger = "list.bullet.clipboard";
inline constexpr std::string_view warning = "exclamationmark.triangle.fill";
inline constexpr std::string_view dragHandle = "line.3.horizontal";
inline constexpr std::string_view success = "checkmark.circle.fill";
inline constexpr std::string_view infoFilled = "info.circle.fill";
inline constexpr std::string_view checkmark = "checkmark";
inline constexpr std::string_view close = "xmark";
inline constexpr std::string_view plus = "plus";
inline constexpr std::string_view newClipsArrow = "arrow.up";
inline constexpr std::string_view zoomIn = "plus.magnifyingglass";
inline constexpr std::string_view zoomOut = "minus.magnifyingglass";
// The reverse of openInWindow's string: here the arrows are named down-right then up-left, there
// up-left then down-right. Swapping the two would turn shrinking into enlarging.
inline constexpr std::string_view zoomToFit = "arrow.down.right.and.arrow.up.left";
inline constexpr std::string_view liveText = "text.viewfinder";
inline constexpr std::string_view openInWindow = "arrow.up.left.and.arrow.down.right";

// Further roles of the same vocabulary.
inline constexpr std::string_view startCollecting = "tray.and.arrow.down";
// Both this and queueSkip are in mirrorsInRightToLeft, so back and forward keep pointing along the
// reading direction. Dropping just one from the list would leave both arrows pointing the same way
// in a right-to-left layout.
inline constexpr std::string_view queueBack = "backward.end";
inline constexpr std::string_view queueSkip = "forward.end";
inline constexpr std::string_view addToCalendar = "calendar.badge.plus";
// Shares its string with ocrFound and liveText; a redesign of this glyph meant for all three has
// to touch three lines.
inline constexpr std::string_view copyTextFromImage = "text.viewfinder";
inline constexpr std::string_view filter = "line.3.horizontal.decrease";
inline constexpr std::string_view removeChip = "xmark";
inline constexpr std::string_view newPinboard = "plus.rectangle.on.rectangle";
inline constexpr std::string_view expiry = "timer";
// The glyph TavloSourceAppBadge documents for an unknown source.
inline constexpr std::string_view unknownApp = "questionmark.app.dashed";
inline constexpr std::string_view privacy = "hand.raised";
inline constexpr std::string_view network = "network";
inline constexpr std::string_view accessibilityPermission = "accessibility";
inline constexpr std::string_view contact = "person.crop.circle";
inline constexpr std::string_view overflowScopes = "chevron.down";
inline constexpr std::string_view sample = "wand.and.rays";
inline constexpr std::string_view reading = "ellipsis.circle";
inline constexpr std::string_view pausedFilled = "pause.circle.fill";
inline constexpr std::string_view negated = "minus.circle";
inline constexpr std::string_view tavloGlyph = "tavlo.glyph";
// Equal to startCollecting and to the glyph the source badge documents for dropped clips.
inline constexpr std::string_view droppedIn = "tray.and.arrow.down";
inline constexpr std::string_view expandToWindow = "arrow.up.left.and.arrow.down.right";

// The glyphs that face a direction, drawn mirrored in right-to-left layouts.
inline constexpr std::array<std::string_view, 9> mirrorsInRightToLeft{
    "text.alignleft", "arrow.uturn.backward", "arrow.up.forward.app", "arrow.up.right.square", "text.line.last.and.arrowtriangle.forward",
    "backward.end",   "forward.end",          "list.number",          "text.insert",
};

} // namespace tavlo::TavloSymbol
