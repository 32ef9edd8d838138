// Texts of the paste queue in the panel (the Queue menu with its order and after-paste submenus,
// the queue tray of the Shelf and the queue strip of the Palette), of the queue's heads-up display,
// of the More menu with its layout, density, size and edge submenus, and of the first banners: a
// library that cannot be opened, blocked clipboard access, lost permission to paste and paused
// capture.
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_PANEL_QUEUE_AND_BANNER_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(queueStart, "panel.queue.start", "Start Collecting", "Queue menu item.") \
    TEXT(queueDone, "panel.queue.done", "Done Collecting", "Queue menu item.") \
    TEXT(queuePasteNext, "panel.queue.pasteNext", "Paste Next", "Queue menu item.") \
    TEXT(queueSkip, "panel.queue.skip", "Skip Next", "Queue menu item; tooltip in the queue's heads-up display.") \
    TEXT(queueBack, "panel.queue.back", "Back One", "Queue menu item; tooltip in the queue's heads-up display.") \
    TEXT(queueOrder, "panel.queue.order", "Order", "Title of the Queue menu's submenu of orders.") \
    TEXT(queueFifo, "panel.queue.fifo", "First In, First Out", "Queue order: the clip collected first is pasted first.") \
    TEXT(queueLifo, "panel.queue.lifo", "Last In, First Out", "Queue order: the clip collected last is pasted first.") \
    TEXT(queueAfterPaste, "panel.queue.afterPaste", "After Each Paste", "Title of the Queue menu's submenu of what happens after each paste.") \
    TEXT(queueAfterNothing, "panel.queue.afterNothing", "Nothing", "After-paste choice: nothing happens after each queue paste.") \
    TEXT(queueAfterTab, "panel.queue.afterTab", "Press Tab", "After-paste choice: the Tab key is pressed after each queue paste.") \
    TEXT(queueAfterReturn, "panel.queue.afterReturn", "Press Enter", "After-paste choice: the Enter key is pressed after each queue paste.") \
    TEXT(queueEnd, "panel.queue.end", "End Queue", "Queue menu item that clears the queue.") \
    OWN(queueCollecting, "panel.queue.collecting", "Collecting · %lld", "Header of the queue tray and strip while collecting. The argument is the number of clips collected.") \
    OWN(queueNext, "panel.queue.next", "Next: %@ · %lld left", "Header of the queue tray and strip while the queue pastes. The arguments are the next clip's title and the number of clips left.") \
    OWN(queueLeft, "panel.queue.left", "%lld left", "Queue strip in the Palette. The argument is the number of clips left.") \
    TEXT(queuePasteNow, "panel.queue.pasteNow", "Paste Now", "Menu item of a clip in the queue tray.") \
    TEXT(queueRemove, "panel.queue.remove", "Remove from Queue", "Menu item of a clip in the queue tray.") \
    TEXT(queueMoveEarlier, "panel.queue.moveEarlier", "Move Earlier", "Screen-reader action of a clip in the queue tray.") \
    TEXT(queueMoveLater, "panel.queue.moveLater", "Move Later", "Screen-reader action of a clip in the queue tray.") \
    TEXT(queueTrayLabel, "panel.queue.trayLabel", "Queue", "Screen-reader label of the queue tray and strip; also their header while the queue neither collects nor pastes.") \
    OWN(queueItem, "panel.queue.item", "%lld, %@", "Screen-reader label of a clip in the queue tray or strip. The arguments are its position, counted from 1, and its title.") \
    TEXT(hudCollecting, "panel.hud.collecting", "Collecting", "State shown by the queue's heads-up display while collecting.") \
    COUNTED(hudClips, "panel.hud.clips", "%lld clip", "%lld clips", "Number of clips in the queue's heads-up display.") \
    TEXT(hudInOrder, "panel.hud.inOrder", "pastes in order", "Hint of the queue's heads-up display after the keycap of the paste shortcut.") \
    TEXT(hudCompositorKey, "panel.hud.compositorKey", "Press the key you bound to tavlo queue next", "Hint of the queue's heads-up display on a Wayland session, where the compositor, not Ctrl+V, runs the queue's next paste. \"tavlo queue next\" is a command and stays as it is.") \
    TEXT(hudDone, "panel.hud.done", "Done", "Button of the queue's heads-up display that stops collecting.") \
    TEXT(hudNext, "panel.hud.next", "Next", "Label of the queue's heads-up display in front of the next clip.") \
    OWN(hudProgress, "panel.hud.progress", "%lld of %lld", "Progress through the queue in its heads-up display and in the queue tray: the position, counted from 1, then the total.") \
    COUNTED(hudAllPasted, "panel.hud.allPasted", "%lld pasted", "All %lld pasted", "Queue's heads-up display once the whole queue is pasted. The argument is the number pasted.") \
    OWN(hudEnded, "panel.hud.ended", "Queue ended · %lld not pasted", "Queue's heads-up display after the queue was ended early. The argument is the number of clips not pasted.") \
    TEXT(hudUndo, "panel.hud.undo", "Undo", "Undo button of the queue's heads-up display.") \
    OWN(hudStep, "panel.hud.step", "Clip %lld of %lld is on your clipboard. Press %@, then Super+Ctrl+V for the next.", "Queue's heads-up display when it can only copy: the position, counted from 1, the total, then the key that pastes the clipboard in the window in front (Ctrl+V, Ctrl+Shift+V in a terminal). Super+Ctrl+V is a key on the keyboard.") \
    TEXT(hudSecureInput, "panel.hud.secureInput", "Secure input is on: queue paused", "Queue's heads-up display while secure input keeps it from pasting.") \
    TEXT(hudPasteFailed, "panel.hud.pasteFailed", "Couldn't paste the next clip: queue paused", "Queue's heads-up display after a paste failed.") \
    OWN(hudAfterPaste, "panel.hud.afterPaste", "After paste: %@", "Label of the after-paste pop-up of the queue's heads-up display. The argument is the current after-paste choice.") \
    TEXT(hudNeedsAccessibility, "panel.hud.needsAccessibility", "Needs permission to paste", "Tooltip of the after-paste pop-up when it is disabled because Tavlo may only copy.") \
    TEXT(hudLabel, "panel.hud.label", "Queue", "Screen-reader label of the queue's heads-up display.") \
    TEXT(hudEndQueue, "panel.hud.endQueue", "End Queue", "Close button of the queue's heads-up display.") \
    TEXT(moreNewSnippet, "panel.more.newSnippet", "New Snippet", "More menu item.") \
    TEXT(moreLayout, "panel.more.layout", "Layout", "More menu submenu: Shelf or Palette.") \
    TEXT(moreDensity, "panel.more.density", "Density", "More menu submenu: density of the Shelf.") \
    TEXT(moreSize, "panel.more.size", "Size", "More menu submenu: size of the Palette.") \
    TEXT(moreEdge, "panel.more.edge", "Edge", "More menu submenu: the screen edge the Shelf docks to.") \
    TEXT(morePreviewPane, "panel.more.previewPane", "Show Preview Pane", "More menu item in the Palette layout.") \
    TEXT(moreShortcuts, "panel.more.shortcuts", "Keyboard Shortcuts", "More menu item that opens the shortcut sheet.") \
    TEXT(moreLedger, "panel.more.ledger", "Privacy Ledger…", "More menu item.") \
    TEXT(moreSettings, "panel.more.settings", "Settings…", "More menu item.") \
    TEXT(moreSaveClipboard, "panel.more.saveClipboard", "Save Current Clipboard", "More menu item that keeps what is on the clipboard at once, also while capture is paused.") \
    TEXT(layoutShelf, "panel.layout.shelf", "Shelf", "Layout: cards in a row at the screen edge.") \
    TEXT(layoutPalette, "panel.layout.palette", "Palette", "Layout: a centred list with a preview pane.") \
    TEXT(densityCompact, "panel.density.compact", "Compact", "Density of the Shelf.") \
    TEXT(densityComfortable, "panel.density.comfortable", "Comfortable", "Density of the Shelf, the default one.") \
    TEXT(densityGallery, "panel.density.gallery", "Gallery", "Density of the Shelf with two rows.") \
    TEXT(sizeCompact, "panel.size.compact", "Compact", "Size of the Palette.") \
    TEXT(sizeRegular, "panel.size.regular", "Regular", "Size of the Palette, the default one.") \
    TEXT(sizeLarge, "panel.size.large", "Large", "Size of the Palette.") \
    TEXT(edgeAuto, "panel.edge.auto", "Auto", "Screen edge of the Shelf: chosen by Tavlo.") \
    TEXT(edgeBottom, "panel.edge.bottom", "Bottom", "Screen edge of the Shelf.") \
    TEXT(edgeTop, "panel.edge.top", "Top", "Screen edge of the Shelf.") \
    TEXT(bannerDatabase, "panel.banner.database", "Tavlo can't open its history. Your data is safe.", "Banner when the library cannot be opened.") \
    TEXT(bannerSensitiveCopyDropped, "panel.banner.sensitiveCopyDropped", "A sensitive copy wasn't saved: the keyring didn't give Tavlo its key. Unlock your keyring (or create a default one), then copy it again.", "Banner after a sensitive copy could not be protected and was not saved.") \
    TEXT(bannerBlocked, "panel.banner.blocked", "The system is blocking Tavlo from reading what you copy. Nothing new is being saved.", "Banner when the system denies Tavlo the clipboard or asks first.") \
    TEXT(bannerFixSettings, "panel.banner.fixSettings", "Fix in Settings…", "Banner button that starts repairing the permission.") \
    TEXT(bannerAccessibility, "panel.banner.accessibility", "Tavlo lost permission to paste (this can happen after system updates).", "Banner when Tavlo can no longer paste.") \
    TEXT(bannerRepair, "panel.banner.repair", "Repair…", "Banner button.") \
    TEXT(bannerPaused, "panel.banner.paused", "Capture paused", "Banner while capture is paused and no time left is shown.") \
    OWN(bannerPausedLeft, "panel.banner.pausedLeft", "Capture paused · %@ left", "Banner while capture is paused. The argument is the time left, already formatted.") \
    OWN(bannerShortcutHeld, "panel.banner.shortcutHeld", "Another program holds %@, so it doesn’t open Tavlo.", "Banner when another program took the panel's shortcut. The argument is the shortcut, e.g. Ctrl+Alt+V.") \
    OWN(bannerShortcutRefused, "panel.banner.shortcutRefused", "%@ couldn’t be set up, so it doesn’t open Tavlo.", "Banner when the panel's shortcut could not be registered. The argument is the shortcut.") \
    TEXT(bannerChooseShortcut, "panel.banner.chooseShortcut", "Choose Another…", "Banner button that opens Settings at the shortcuts.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

// Declares the accessors for the queue, heads-up display, More menu and banner texts out of the
// list above. One expansion of the list declares the TEXT rows and skips the others; the functions
// that follow are the hand-written counterparts of the skipped rows, with parameters that suit
// each text. No semicolon follows the expansion and none stands between the rows, so the declaring
// macro has to end each declaration itself. A new row that takes arguments needs three things
// under one name: the row, a declaration here and a definition in the .cpp, which does not compile
// without the declaration.
TAVLO_PANEL_QUEUE_AND_BANNER_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
// "Collecting · 3".
std::string queueCollecting(std::int64_t count, const Locale& locale);
// "Next: Invoice · 2 left".
std::string queueNext(std::string_view title, std::int64_t count, const Locale& locale);
// "2 left".
std::string queueLeft(std::int64_t count, const Locale& locale);
// "1, Invoice": the position counted from 1, then the title.
std::string queueItem(std::int64_t position, std::string_view title, const Locale& locale);
// "1 clip", "3 clips".
std::string hudClips(std::int64_t count, const Locale& locale);
// "2 of 5", through countOf.
std::string hudProgress(std::int64_t position, std::int64_t total, const Locale& locale);
// "1 pasted", "All 3 pasted".
std::string hudAllPasted(std::int64_t count, const Locale& locale);
// "Queue ended · 2 not pasted", one form for every count.
std::string hudEnded(std::int64_t count, const Locale& locale);
// "Clip 2 of 5 is on your clipboard. Press Ctrl+V, then Super+Ctrl+V for the next." for position
// 2, total 5 and the key "Ctrl+V". Only the first key is an argument, because it depends on the
// window in front; the second is part of the text, so another shortcut there means changing the
// row and its translations. The position counts from 1, and a caller with an index from 0 has to
// add one first. The sentence has one form, also for the last clip: 5 of 5 still names the key for
// the next.
std::string hudStep(std::int64_t position, std::int64_t total, std::string_view pasteKey, const Locale& locale);
// "After paste: Press Tab"; the choice is the text of the current after-paste choice.
std::string hudAfterPaste(std::string_view choice, const Locale& locale);
// "Capture paused · 10 min left"; the time comes formatted.
std::string bannerPausedLeft(std::string_view time, const Locale& locale);
// "Another program holds Ctrl+Alt+V, …"; the shortcut comes spelt.
std::string bannerShortcutHeld(std::string_view shortcut, const Locale& locale);
// "Ctrl+Alt+V couldn’t be set up, so it doesn’t open Tavlo." The shortcut comes already spelt and
// opens the English sentence, so it should be written the way it is to be shown. This text gives
// no cause; bannerShortcutHeld is the one that says another program has the shortcut, so the
// caller has to know which case it is in before choosing between them.
std::string bannerShortcutRefused(std::string_view shortcut, const Locale& locale);

} // namespace PanelUIStrings

namespace PanelStringTables {
// The rows of this family as a view that owns nothing, for code that goes through the texts as
// data instead of asking for one by name. It covers rows with and without arguments, so an entry's
// English text can still contain %@ or %lld and is not always ready to show. The function's name
// is also given to TAVLO_PANEL_FAMILY in the .cpp, and the two have to be renamed together.
std::span<const PanelString> queueAndBanners();
} // namespace PanelStringTables
} // namespace tavlo
