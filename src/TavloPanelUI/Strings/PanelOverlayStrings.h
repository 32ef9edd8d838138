// Texts of the panel's smaller surfaces: the overlays that pick an action, a pinboard or tags, the
// lock screen and the reason it gives the system's authentication prompt, the Peek strip and its
// key hints, the debug overlay's opening time, the confirmation before deleting locked clips, the
// preview pane's hint about the separator of Paste All and the panel's screen-reader label when it
// has no app to paste into. Here too stands the self-test sample, printed by "--selftest" to show
// whether the panel's catalogue is present and localised.
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_PANEL_OVERLAY_STRINGS(TEXT, OWN, COUNTED, CASE) \
    OWN(a11yPanel, "panel.a11y.panel", "Tavlo, %@, %@", "Screen-reader label of the panel when it has no app to paste into. The arguments are the title of the current scope and the clip count as the footer words it.") \
    OWN(a11yPanelPasting, "panel.a11y.panelPasting", "Tavlo, %@, %@, pasting into %@", "Screen-reader label of the panel. The arguments are the title of the current scope, the clip count as the footer words it, and the app it pastes into.") \
    OWN(a11yPanelCopying, "panel.a11y.panelCopying", "Tavlo, %@, %@, copying for %@", "Screen-reader label of the panel when it copies instead of pasting. The arguments are the title of the current scope, the clip count as the footer words it, and the app it copies for.") \
    TEXT(actionsLabel, "panel.actions.label", "Actions", "Title and screen-reader label of the Actions overlay.") \
    TEXT(actionsTransforms, "panel.actions.transforms", "Transforms", "Title of the Actions overlay when it lists transforms only.") \
    TEXT(actionsFilter, "panel.actions.filter", "Filter actions", "Placeholder of the Actions overlay's filter field.") \
    TEXT(actionsNone, "panel.actions.none", "No matching actions", "Actions overlay whose filter matches nothing.") \
    TEXT(boardsTitle, "panel.boards.title", "Add to Pinboard", "Title of the Add to Pinboard overlay.") \
    TEXT(boardsFilter, "panel.boards.filter", "Filter pinboards", "Placeholder of the Add to Pinboard overlay's filter field.") \
    TEXT(tagsTitle, "panel.tags.title", "Tags", "Title of the Tags overlay.") \
    TEXT(tagsFilter, "panel.tags.filter", "Filter tags", "Placeholder of the Tags overlay's filter field.") \
    TEXT(lockTitle, "panel.lock.title", "Tavlo is locked", "Title of the lock screen over the panel.") \
    TEXT(lockUnlock, "panel.lock.unlock", "Unlock", "Button of the lock screen; asks the system's authentication.") \
    TEXT(lockPassword, "panel.lock.password", "Use Password…", "Link of the lock screen.") \
    TEXT(lockReason, "panel.lock.reason", "unlock your clipboard history", "Reason the lock screen gives the system's authentication prompt; the prompt puts its own words in front, so it starts in lower case and has no full stop.") \
    OWN(peekShape, "panel.peek.shape", "Shape: %@", "Hint row of the Peek strip. The argument is a paste shape's name.") \
    TEXT(peekShapeHint, "panel.peek.shapeHint", "shape", "Peek strip hint after the Tab keycap.") \
    TEXT(peekPlainHint, "panel.peek.plainHint", "plain", "Peek strip hint after the Alt keycap.") \
    TEXT(peekCancelHint, "panel.peek.cancelHint", "cancel", "Peek strip hint after the Esc keycap.") \
    TEXT(peekLabel, "panel.peek.label", "Recent clips", "Screen-reader label of the Peek strip.") \
    OWN(debugOpenTime, "panel.debug.openTime", "Open %@ ms", "Debug overlay: how long the panel took to open last time. The argument is the number of milliseconds, already formatted.") \
    COUNTED(lockedDeleteQuestion, "panel.lockedDelete.question", "This clip is locked. Delete it anyway?", "Some of the %lld clips are locked. Delete them anyway?", "Question before deleting clips some of which are locked. The argument is the number of clips to delete.") \
    TEXT(lockedDeleteCancel, "panel.lockedDelete.cancel", "Cancel", "Button of the question before deleting locked clips.") \
    TEXT(lockedDeleteConfirm, "panel.lockedDelete.confirm", "Delete Anyway", "Destructive button of the question before deleting locked clips.") \
    OWN(footerJoinedBy, "panel.footer.joinedBy", "Will paste joined by %@", "Preview pane under several selected clips. The argument is the name of the separator Paste All puts between them.") \
    OWN(selftestSample, "panelui.selftest.sample", "panelui.selftest.sample", "Sentence printed by the self-test to show that the panel's catalogue is present and localised.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

TAVLO_PANEL_OVERLAY_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
// "Tavlo, History, 240 clips".
std::string a11yPanel(std::string_view scope, std::string_view clips, const Locale& locale);
// "Tavlo, History, 240 clips, pasting into Notes".
std::string a11yPanelPasting(std::string_view scope, std::string_view clips, std::string_view app, const Locale& locale);
// "Tavlo, History, 240 clips, copying for Notes".
std::string a11yPanelCopying(std::string_view scope, std::string_view clips, std::string_view app, const Locale& locale);
// "Shape: Markdown".
std::string peekShape(std::string_view shape, const Locale& locale);
// "Open 42 ms"; the number comes formatted.
std::string debugOpenTime(std::string_view milliseconds, const Locale& locale);
// "This clip is locked. Delete it anyway?" for 1; "Some of the 3 clips are locked. Delete them
// anyway?" otherwise. A translation receives the count in both cases.
std::string lockedDeleteQuestion(std::int64_t count, const Locale& locale);
// "Will paste joined by New Line".
std::string footerJoinedBy(std::string_view separator, const Locale& locale);
// The sample in the process's current locale (LC_ALL, LC_MESSAGES, LANG), resolved anew on every
// call; the key itself when the catalogue lacks it.
std::string selftestSample();

} // namespace PanelUIStrings

namespace PanelStringTables {
std::span<const PanelString> overlays();
} // namespace PanelStringTables
} // namespace tavlo
