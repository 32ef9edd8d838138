// The pairs of design names and Material Icons names, and the codepoints of the font's own list,
// which the build reads from the package's scss/_variables.scss (MaterialIconCodepoints.h).
#include "Platform/UI/Drawing/SymbolCatalog.h"

#include "MaterialIconCodepoints.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

// One row of the table below. Rows are filled in by position, so reordering these fields means
// reordering every row. The string views point at literals, which live as long as the program, so
// views of them can be handed to callers.
struct Pairing {
    // The search key. The table must stay in plain character order with each name once, because
    // pairing() finds rows by binary search and a row out of place may not be found. A full stop
    // sorts before digits and letters, so "gearshape" comes before "gearshape.2", and
    // "text.viewfinder" before "textformat".
    std::string_view designName;
    // Must be spelled as in the font's generated list, or building the codepoints throws. It need
    // not be unique: "push_pin" serves "pin", "pin.circle", "pin.circle.fill" and "pin.fill".
    std::string_view materialName;
    // Tells apart rows that share a Material name: "lock.fill" is the bare "lock" glyph, while
    // "lock.circle.fill" is the same glyph with a filled circle.
    SymbolDecoration decoration;
    // Handed on with the glyph and not acted on in the catalogue. The symbol's view flips the
    // glyph only when this is set and its layout also runs right to left.
    bool mirrorsInRightToLeft;
};

// Sorted by design name.
constexpr Pairing pairings[] = {
    {"accessibility", "accessibility", SymbolDecoration::none, false},
    {"airplane", "flight", SymbolDecoration::none, false},
    {"app.dashed", "crop_free", SymbolDecoration::none, false},
    {"arrow.down.right.and.arrow.up.left", "close_fullscreen", SymbolDecoration::none, false},
    {"arrow.forward.circle", "arrow_circle_right", SymbolDecoration::none, false},
    {"arrow.triangle.2.circlepath", "sync", SymbolDecoration::none, false},
    {"arrow.triangle.branch", "call_split", SymbolDecoration::none, false},
    {"arrow.triangle.merge", "call_merge", SymbolDecoration::none, false},
    {"arrow.up", "arrow_upward", SymbolDecoration::none, false},
    {"arrow.up.arrow.down", "swap_vert", SymbolDecoration::none, false},
    {"arrow.up.forward.app", "open_in_new", SymbolDecoration::none, true},
    {"arrow.up.left.and.arrow.down.right", "open_in_full", SymbolDecoration::none, false},
    {"arrow.up.right.square", "launch", SymbolDecoration::none, true},
    {"arrow.uturn.backward", "undo", SymbolDecoration::none, true},
    {"backward.end", "skip_previous", SymbolDecoration::none, true},
    {"book", "menu_book", SymbolDecoration::none, false},
    {"briefcase", "work_outline", SymbolDecoration::none, false},
    {"calendar", "calendar_today", SymbolDecoration::none, false},
    {"calendar.badge.clock", "event", SymbolDecoration::none, false},
    {"calendar.badge.plus", "edit_calendar", SymbolDecoration::none, false},
    {"cart", "shopping_cart", SymbolDecoration::none, false},
    {"character.cursor.ibeam", "text_fields", SymbolDecoration::none, false},
    {"checkmark", "check", SymbolDecoration::none, false},
    {"checkmark.circle.fill", "check_circle", SymbolDecoration::none, false},
    {"checkmark.seal", "verified", SymbolDecoration::none, false},
    {"chevron.down", "expand_more", SymbolDecoration::none, false},
    {"chevron.forward", "chevron_right", SymbolDecoration::none, false},
    {"chevron.left.forwardslash.chevron.right", "code", SymbolDecoration::none, false},
    {"chevron.up", "expand_less", SymbolDecoration::none, false},
    {"circle", "radio_button_unchecked", SymbolDecoration::none, false},
    {"circle.dotted", "hourglass_empty", SymbolDecoration::none, false},
    {"clock", "schedule", SymbolDecoration::none, false},
    {"command", "keyboard_command_key", SymbolDecoration::none, false},
    {"curlybraces", "data_object", SymbolDecoration::none, false},
    {"doc", "insert_drive_file", SymbolDecoration::none, false},
    {"doc.on.clipboard", "content_paste", SymbolDecoration::none, false},
    {"doc.on.doc", "content_copy", SymbolDecoration::none, false},
    {"doc.plaintext", "article", SymbolDecoration::none, false},
    {"doc.richtext", "picture_as_pdf", SymbolDecoration::none, false},
    {"doc.text", "description", SymbolDecoration::none, false},
    {"ellipsis", "more_horiz", SymbolDecoration::none, false},
    {"ellipsis.circle", "pending", SymbolDecoration::none, false},
    {"envelope", "mail_outline", SymbolDecoration::none, false},
    {"exclamationmark.triangle.fill", "warning", SymbolDecoration::none, false},
    {"externaldrive", "storage", SymbolDecoration::none, false},
    {"externaldrive.badge.exclamationmark", "disc_full", SymbolDecoration::none, false},
    {"eye", "visibility", SymbolDecoration::none, false},
    {"eye.slash", "visibility_off", SymbolDecoration::none, false},
    {"face.smiling", "mood", SymbolDecoration::none, false},
    {"folder", "folder_open", SymbolDecoration::none, false},
    {"forward.end", "skip_next", SymbolDecoration::none, true},
    {"function", "functions", SymbolDecoration::none, false},
    {"gearshape", "settings", SymbolDecoration::none, false},
    {"gearshape.2", "settings_suggest", SymbolDecoration::none, false},
    {"hammer", "hardware", SymbolDecoration::none, false},
    {"hand.raised", "back_hand", SymbolDecoration::none, false},
    {"hand.raised.fill", "back_hand", SymbolDecoration::none, false},
    {"heart", "favorite_border", SymbolDecoration::none, false},
    {"house", "home", SymbolDecoration::none, false},
    {"info.circle", "info_outline", SymbolDecoration::none, false},
    {"info.circle.fill", "info", SymbolDecoration::none, false},
    {"ipad", "tablet_mac", SymbolDecoration::none, false},
    {"iphone", "smartphone", SymbolDecoration::none, false},
    {"key.horizontal.fill", "key", SymbolDecoration::none, false},
    {"largecircle.fill.circle", "radio_button_checked", SymbolDecoration::none, false},
    {"lightbulb", "lightbulb_outline", SymbolDecoration::none, false},
    {"line.3.horizontal", "drag_handle", SymbolDecoration::none, false},
    {"line.3.horizontal.decrease", "filter_list", SymbolDecoration::none, false},
    {"link", "link", SymbolDecoration::none, false},
    {"list.bullet", "format_list_bulleted", SymbolDecoration::none, false},
    {"list.bullet.clipboard", "assignment", SymbolDecoration::none, false},
    {"list.number", "format_list_numbered", SymbolDecoration::none, true},
    {"lock", "lock_outline", SymbolDecoration::none, false},
    {"lock.circle.fill", "lock", SymbolDecoration::filledCircle, false},
    {"lock.fill", "lock", SymbolDecoration::none, false},
    {"macbook", "laptop_mac", SymbolDecoration::none, false},
    {"magnifyingglass", "search", SymbolDecoration::none, false},
    {"map", "map", SymbolDecoration::none, false},
    {"mappin.and.ellipse", "place", SymbolDecoration::none, false},
    {"message", "message", SymbolDecoration::none, false},
    {"minus.circle", "remove_circle_outline", SymbolDecoration::none, false},
    {"minus.magnifyingglass", "zoom_out", SymbolDecoration::none, false},
    {"network", "language", SymbolDecoration::none, false},
    {"nosign", "block", SymbolDecoration::none, false},
    {"note.text", "sticky_note_2", SymbolDecoration::none, false},
    {"number", "tag", SymbolDecoration::none, false},
    {"number.square", "pin", SymbolDecoration::none, false},
    {"paintpalette", "color_lens", SymbolDecoration::none, false},
    {"pause.circle", "pause_circle_outline", SymbolDecoration::none, false},
    {"pause.circle.fill", "pause_circle", SymbolDecoration::none, false},
    {"pencil", "edit", SymbolDecoration::none, false},
    {"pencil.line", "edit_note", SymbolDecoration::none, false},
    {"person.2", "people_outline", SymbolDecoration::none, false},
    {"person.crop.circle", "account_circle", SymbolDecoration::none, false},
    {"phone", "phone", SymbolDecoration::none, false},
    {"photo", "photo", SymbolDecoration::none, false},
    {"pin", "push_pin", SymbolDecoration::outlined, false},
    {"pin.circle", "push_pin", SymbolDecoration::circle, false},
    {"pin.circle.fill", "push_pin", SymbolDecoration::filledCircle, false},
    {"pin.fill", "push_pin", SymbolDecoration::none, false},
    {"pin.slash", "do_not_disturb_on", SymbolDecoration::none, false},
    {"play.circle", "play_circle_outline", SymbolDecoration::none, false},
    {"play.rectangle", "smart_display", SymbolDecoration::none, false},
    {"plus", "add", SymbolDecoration::none, false},
    {"plus.circle", "add_circle_outline", SymbolDecoration::none, false},
    {"plus.magnifyingglass", "zoom_in", SymbolDecoration::none, false},
    {"plus.rectangle.on.rectangle", "library_add", SymbolDecoration::none, false},
    {"power", "power_settings_new", SymbolDecoration::none, false},
    {"questionmark.app.dashed", "help_outline", SymbolDecoration::none, false},
    {"questionmark.folder", "folder_off", SymbolDecoration::none, false},
    {"rectangle.and.pencil.and.ellipsis", "input", SymbolDecoration::none, false},
    {"rectangle.bottomthird.inset.filled", "call_to_action", SymbolDecoration::none, false},
    {"rectangle.center.inset.filled", "web_asset", SymbolDecoration::none, false},
    {"rectangle.stack", "layers", SymbolDecoration::none, false},
    {"rectangle.stack.badge.plus", "library_add", SymbolDecoration::none, false},
    {"sparkles", "auto_awesome", SymbolDecoration::none, false},
    {"sparkles.rectangle.stack", "auto_awesome_motion", SymbolDecoration::none, false},
    {"square.and.arrow.down", "file_download", SymbolDecoration::none, false},
    {"square.and.arrow.up", "ios_share", SymbolDecoration::none, false},
    {"square.and.arrow.up.on.square", "file_upload", SymbolDecoration::none, false},
    {"square.and.pencil", "edit_note", SymbolDecoration::none, false},
    {"square.on.circle", "category", SymbolDecoration::none, false},
    {"square.stack", "library_books", SymbolDecoration::none, false},
    {"star", "star_border", SymbolDecoration::none, false},
    {"swatchpalette", "palette", SymbolDecoration::none, false},
    {"tablecells", "table_chart", SymbolDecoration::none, false},
    {"tag", "sell", SymbolDecoration::none, false},
    {"terminal", "terminal", SymbolDecoration::none, false},
    {"text.alignleft", "format_align_left", SymbolDecoration::none, true},
    {"text.alignright", "format_align_right", SymbolDecoration::none, false},
    {"text.insert", "text_snippet", SymbolDecoration::none, true},
    {"text.line.last.and.arrowtriangle.forward", "playlist_add", SymbolDecoration::none, true},
    {"text.viewfinder", "document_scanner", SymbolDecoration::none, false},
    {"textformat", "text_format", SymbolDecoration::none, false},
    {"timer", "timer", SymbolDecoration::none, false},
    {"trash", "delete", SymbolDecoration::none, false},
    {"tray.and.arrow.down", "move_to_inbox", SymbolDecoration::none, false},
    {"wand.and.rays", "auto_fix_normal", SymbolDecoration::none, false},
    {"wand.and.stars", "auto_fix_high", SymbolDecoration::none, false},
    {"waveform", "graphic_eq", SymbolDecoration::none, false},
    {"xmark", "close", SymbolDecoration::none, false},
    {"xmark.circle.fill", "cancel", SymbolDecoration::none, false},
    {"xmark.octagon.fill", "dangerous", SymbolDecoration::none, false},
};

// Turns a Material name into its codepoint in the font. It runs once for each row while
// pairedCodepoints() builds its list, not for each symbol drawn, so the search can be a simple
// one.
char32_t materialCodepoint(std::string_view name)
{
    const auto* end = std::end(generated::materialIconCodepoints);
    // A scan from the start, which needs no particular order in the generated list. If a name
    // occurred twice, the first entry would win.
    const auto* found =
        std::find_if(std::begin(generated::materialIconCodepoints), end, [&](const auto& icon) { return icon.name == name; });
    // A missing name is a mistake in the table above, not in the caller's input, so it is an
    // exception and not an empty result. One bad row stops the whole list from being built, and so
    // affects the lookup of every paired symbol, not only its own.
    if (found == end)
        throw std::logic_error("The symbol table names the Material icon \"" + std::string(name) + "\", which the font's list lacks");
    return found->codepoint;
}

// The codepoints of `pairings`, in the same order, looked up once.
const std::vector<char32_t>& pairedCodepoints()
{
    // Built on the first call, and the language makes other threads wait until it is complete. If
    // a lookup throws, the list counts as not built, so the next call tries again and throws
    // again. Once built it does not change, so the returned reference can be read without a lock.
    static const std::vector<char32_t> codepoints = [] {
        std::vector<char32_t> resolved;
        // Exactly one codepoint is added for each row, so entry i belongs to pairings[i]. Skipping
        // a row would shift the later entries and give those symbols the wrong glyph.
        for (const Pairing& pairing : pairings)
            resolved.push_back(materialCodepoint(pairing.materialName));
        return resolved;
    }();
    return codepoints;
}

// The row of a design name, or null if there is none. The pointer leads into the static table: it
// stays valid, and glyph() uses its distance from the start as an index.
const Pairing* pairing(std::string_view name)
{
    const auto* end = std::end(pairings);
    // Finds the first row whose name is not less than the key, in about eight comparisons for this
    // table. That row may hold another name: "pin.c" stops at "pin.circle".
    const auto* found = std::lower_bound(std::begin(pairings), end, name,
                                         [](const Pairing& pairing, std::string_view key) { return pairing.designName < key; });
    // The end has to be ruled out before the row is read: a key such as "zebra" sorts after the
    // last row, and there is no row to compare. The equality test then turns away near matches
    // such as "pin.c".
    return found != end && found->designName == name ? found : nullptr;
}

} // namespace

// Tries the product's names first, then the table. The codepoints are needed only for a name the
// table has, so product names and unknown names are answered without building the list.
std::optional<SymbolGlyph> SymbolCatalog::glyph(std::string_view name)
{
    // Both product names give the default glyph, whose codepoint of 0 is what isProductGlyph()
    // tests for. It has no decoration and is not mirrored.
    if (name == productGlyphName || name == productImageName)
        return SymbolGlyph{};
    const Pairing* found = pairing(name);
    if (found == nullptr)
        return std::nullopt;
    // The row's position is also the position of its codepoint: "accessibility" is 0, "airplane" 1
    // and "app.dashed" 2. The difference cannot be negative, since the row was found inside the
    // table.
    auto index = static_cast<std::size_t>(found - std::begin(pairings));
    // For "pin.circle" this is the codepoint of "push_pin" with the circle decoration and no
    // mirroring.
    return SymbolGlyph{pairedCodepoints()[index], found->decoration, found->mirrorsInRightToLeft};
}

std::vector<std::string_view> SymbolCatalog::names()
{
    // The product's glyph has no row in the table, so it is added by hand.
    std::vector<std::string_view> names{productGlyphName};
    for (const Pairing& pairing : pairings)
        names.push_back(pairing.designName);
    // The table's rows are already in order, but the product's name was put in front of them.
    // Sorting moves it to its place between "tag" and "terminal".
    std::sort(names.begin(), names.end());
    return names;
}

// Reads only the table, so it neither builds the codepoints nor checks that the font has the icon.
// Design names that differ only in decoration give the same answer: "pin" and "pin.fill" are both
// "push_pin".
std::optional<std::string_view> SymbolCatalog::materialName(std::string_view name)
{
    // The product's names need no test of their own here: they have no row, so they end as nullopt
    // like unknown names.
    const Pairing* found = pairing(name);
    if (found == nullptr)
        return std::nullopt;
    return found->materialName;
}

} // namespace tavlo::ui
