// Texts along the panel's bottom edge and in its clip area: the footer (primary action, key hints,
// shape control with the reason for the shape, counts, the status line after an action or a failed
// one with its Undo button), the reasons of a shape resolution (the last key component names the
// reason), the status lines of six user-facing issues (the last component names the issue's code),
// the selection bar, the clip area (best match, new clips, masked and missing clips, the clip over
// the size limit, hover buttons, the one-time code slot), the sample badge, and the banners of
// copy-only mode and low disk space.
#pragma once

#include "TavloPanelUI/Strings/PanelString.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define TAVLO_PANEL_FOOTER_STRINGS(TEXT, OWN, COUNTED, CASE) \
    TEXT(bannerCopyOnly, "panel.banner.copyOnly", "Tavlo can paste for you.", "Banner shown once a day while Tavlo may only copy.") \
    TEXT(bannerDesktopCopiesOnly, "panel.banner.desktopCopiesOnly", "On this desktop Tavlo copies the clip and you paste it yourself.", "Banner shown once a day where the desktop lets no application type for the user, so Tavlo can only copy.") \
    TEXT(bannerEnablePaste, "panel.banner.enablePaste", "Enable Paste", "Button of that banner and of the footer; starts granting Tavlo permission to paste.") \
    TEXT(bannerLowDisk, "panel.banner.lowDisk", "Your computer is low on space. Tavlo is saving text only.", "Banner while less than 1 GB of disk space is free.") \
    TEXT(bannerShowLargest, "panel.banner.showLargest", "Show Largest Clips", "Button of the low disk space banner.") \
    TEXT(footerPasteInto, "panel.footer.pasteInto", "Paste into", "Footer's main action; the name of the app pasted into follows it.") \
    TEXT(footerCopyThen, "panel.footer.copyThen", "Copy · then press", "Footer while Tavlo may only copy, in front of the keycap of the paste shortcut.") \
    OWN(footerInApp, "panel.footer.inApp", "in %@", "Footer while Tavlo may only copy, after the keycap of the paste shortcut. The argument is the name of the app to paste into.") \
    TEXT(footerOutOfReach, "panel.footer.outOfReach", "· Tavlo can’t type into that window on this desktop", "Footer after the copy hint when the paste keystroke cannot reach the window in front on this desktop (a Wayland window while Tavlo's keys reach XWayland's windows only).") \
    OWN(footerSecureInput, "panel.footer.secureInput", "Copy · secure input is on in %@", "Footer while secure input is on. The argument is the name of the app that turned it on.") \
    TEXT(footerCopy, "panel.footer.copy", "Copy", "Footer's main action when there is no app to paste into.") \
    TEXT(footerFillIn, "panel.footer.fillIn", "Fill In", "Footer's main action on a snippet with fields.") \
    OWN(footerShape, "panel.footer.shape", "Shape: %@", "Footer's shape control. The argument is the paste shape's name.") \
    TEXT(footerActions, "panel.footer.actions", "Actions", "Key hint after the keycap that opens the actions.") \
    TEXT(footerPlain, "panel.footer.plain", "Plain", "Key hint after the keycap that pastes plain text.") \
    TEXT(footerMove, "panel.footer.move", "Move", "Key hint in pinboards after the keycap that moves clips.") \
    TEXT(footerSaveSmart, "panel.footer.saveSmart", "Save as Smart Pinboard", "Footer button while filter chips are active.") \
    TEXT(footerAccept, "panel.footer.accept", "accept", "Key hint after the Tab keycap while the suggestion strip shows.") \
    COUNTED(footerClips, "panel.footer.clips", "%lld clip", "%lld clips", "Number of clips in the footer when there is no search.") \
    TEXT(footerManyResults, "panel.footer.manyResults", "10,000+ results", "Number of results once there are 10,000 or more.") \
    TEXT(footerRecentOnly, "panel.footer.recentOnly", "Showing recent matches · keep typing", "Note after a one-character search, which looks at the last 30 days only.") \
    TEXT(footerSearchFurther, "panel.footer.searchFurther", "Search Further", "Footer button when the search stopped at its limit.") \
    TEXT(footerMissingFile, "panel.footer.missingFile", "File no longer exists", "Footer when the selected clip's file is gone.") \
    OWN(footerDestinationTip, "panel.footer.destinationTip", "Tavlo will paste into %@. Shape: %@.", "Tooltip of the footer's destination. The arguments are the name of the app pasted into and the paste shape's name.") \
    TEXT(reasonChosen, "panel.reason.chosen", "you chose", "Why the paste shape was chosen, beside the footer's shape control: the user picked it.") \
    OWN(reasonRemembered, "panel.reason.remembered", "remembered for %@", "Why the paste shape was chosen: it was remembered for the app. The argument is the app's name.") \
    OWN(reasonAppDefault, "panel.reason.appDefault", "set for %@", "Why the paste shape was chosen: the app's shape in Settings. The argument is the app's name.") \
    OWN(reasonCurated, "panel.reason.curated", "default for %@", "Why the paste shape was chosen: Tavlo's built-in default for the app. The argument is the app's name.") \
    TEXT(reasonGlobal, "panel.reason.global", "default", "Why the paste shape was chosen: it is the default shape.") \
    OWN(statusTextCopied, "panel.statusText.copied", "Copied. Press %2$@ in %1$@.", "Status after Tavlo copied instead of pasting. The first argument is the name of the app to paste into, the second the key that pastes there (\"Ctrl+V\", \"Shift+Insert\" in a terminal).") \
    TEXT(statusTextCopiedNoApp, "panel.statusText.copiedNoApp", "Copied.", "Status after a copy with no app to paste into.") \
    TEXT(statusTextPermissionLost, "panel.statusText.permissionLost", "Copied instead · Tavlo lost permission to paste", "Status when a paste fell back to a copy.") \
    TEXT(statusTextSecureInput, "panel.statusText.secureInput", "Copied · secure input is on", "Status when secure input kept Tavlo from pasting.") \
    COUNTED(statusTextQueued, "panel.statusText.queued", "Added %lld clip to the queue", "Added %lld clips to the queue", "Status after clips were added to the paste queue. The argument is their number.") \
    OWN(statusTextAddedTo, "panel.statusText.addedTo", "Added to %@", "Status after clips were added to a pinboard. The argument is its name.") \
    COUNTED(statusTextSaved, "panel.statusText.saved", "Saved %lld new clip", "Saved %lld new clips", "Status after a merge or a split. The argument is the number of clips saved.") \
    COUNTED(statusTextExported, "panel.statusText.exported", "Exported %lld clip", "Exported %lld clips", "Status after selected clips were exported. The argument is their number.") \
    OWN(statusTextRemembered, "panel.statusText.remembered", "Tavlo will paste %@ into %@ as %@.", "Status when a paste shape is remembered for a content kind and app. The arguments are the kind's name in lower case, the app's name and the shape's name.") \
    TEXT(statusTextKeepsRunning, "panel.statusText.keepsRunning", "Tavlo keeps running in the tray. Quit from the tray menu.", "Status after the quit shortcut was pressed in the panel.") \
    TEXT(statusTextFailed, "panel.statusText.failed", "That didn't work.", "Status after a failed action that has no more specific text.") \
    TEXT(statusTextUndo, "panel.statusText.undo", "Undo", "Button beside a status text.") \
    TEXT(issueClipUnavailable, "panel.issue.clipUnavailable", "This clip is no longer available.", "Status after an action failed because the clip is gone.") \
    TEXT(issueAuthenticationFailed, "panel.issue.authenticationFailed", "Tavlo could not confirm it’s you.", "Status after the system's authentication failed.") \
    TEXT(issueSealedContentUnavailable, "panel.issue.sealedContentUnavailable", "This sensitive clip can’t be opened.", "Status when the key that protects sensitive clips is missing.") \
    TEXT(issueAwaitingUserAct, "panel.issue.awaitingUserAct", "A program opened the panel. Click in it to use a sensitive clip.", "Status after a program-opened panel held a sensitive clip back because the user had not acted in it yet.") \
    TEXT(issueAwaitingUserKey, "panel.issue.awaitingUserKey", "A program opened the panel. Press a key in it to use a sensitive clip.", "Status after a program-opened panel held a sensitive clip back, where Tavlo cannot tell the user's clicks from a program's, so only a key acts.") \
    TEXT(issueFileMissing, "panel.issue.fileMissing", "The file was moved or deleted.", "Status after an action failed because the clip's file is gone.") \
    TEXT(issueStorageFull, "panel.issue.storageFull", "Your computer is out of space.", "Status after an action failed because the disk is full.") \
    TEXT(issueTransformFailed, "panel.issue.transformFailed", "The transform couldn't be applied.", "Status after a transform failed.") \
    OWN(selectionCount, "panel.selection.count", "%lld selected", "Number of selected clips in the selection bar; one form for every number.") \
    TEXT(selectionPasteAll, "panel.selection.pasteAll", "Paste All", "Selection bar button.") \
    TEXT(selectionPastePlain, "panel.selection.pastePlain", "Paste All as Plain Text", "Selection bar button.") \
    TEXT(selectionQueue, "panel.selection.queue", "Add to Queue", "Selection bar button.") \
    TEXT(selectionMerge, "panel.selection.merge", "Merge…", "Selection bar button.") \
    TEXT(selectionPinboard, "panel.selection.pinboard", "Pinboard", "Selection bar button that adds the clips to a pinboard.") \
    TEXT(selectionPin, "panel.selection.pin", "Pin", "Selection bar button.") \
    TEXT(selectionDelete, "panel.selection.delete", "Delete", "Selection bar button.") \
    TEXT(selectionClear, "panel.selection.clear", "Clear Selection", "Close button of the selection bar.") \
    TEXT(areaBestMatch, "panel.area.bestMatch", "Best match", "Label above the clip that matches the search best.") \
    COUNTED(areaNewClips, "panel.area.newClips", "%lld new clip", "%lld new clips", "Pill that announces new clips. The argument is their number.") \
    TEXT(areaLabel, "panel.area.label", "Clips", "Screen-reader label of the row of cards or the list.") \
    TEXT(areaContentHidden, "panel.area.contentHidden", "content hidden", "Row detail of a masked clip.") \
    TEXT(areaReveal, "panel.area.reveal", "Reveal", "Press-and-hold button on masked clips.") \
    OWN(areaEditedTime, "panel.area.editedTime", "Edited · %@", "Time in a card's origin strip when the clip was edited. The argument is the time, already formatted.") \
    TEXT(areaMissingFile, "panel.area.missingFile", "File moved or deleted", "Badge row of a clip whose file is gone.") \
    OWN(areaGhost, "panel.area.ghost", "Not saved: %@ %@ from %@", "Copy over the size limit that was not kept. The arguments are its size (already formatted), its kind in lower case and the app it came from.") \
    OWN(areaGhostLimit, "panel.area.ghostLimit", "(limit %@)", "Copy over the size limit that was not kept: the limit, already formatted as a size.") \
    TEXT(areaGhostKeep, "panel.area.ghostKeep", "Keep This Once", "Button of a copy over the size limit that keeps it this once.") \
    TEXT(areaGhostUnknownApp, "panel.area.ghostUnknownApp", "another app", "Source of a copy over the size limit when its app is not known.") \
    TEXT(areaPin, "panel.area.pin", "Pin", "Button shown over a clip under the pointer.") \
    TEXT(areaPreview, "panel.area.preview", "Preview", "Button shown over a clip under the pointer.") \
    TEXT(areaActions, "panel.area.actions", "Actions", "Button shown over a clip under the pointer.") \
    TEXT(areaCode, "panel.area.code", "Code", "Label of the one-time code slot in the Palette.") \
    OWN(areaCodeLeft, "panel.area.codeLeft", "%@ left", "Countdown of the one-time code slot. The argument is the time left, already formatted.") \
    OWN(areaCodeSlot, "panel.area.codeSlot", "One-time code %@, from %@, expires in %@", "Screen reader label of the Code slot.") \
    TEXT(codePaste, "panel.code.paste", "Paste Code", "Menu item of the one-time code slot.") \
    TEXT(codeCopy, "panel.code.copy", "Copy Code", "Menu item of the one-time code slot.") \
    TEXT(codeDelete, "panel.code.delete", "Delete Code", "Menu item of the one-time code slot.") \
    TEXT(badgeSample, "panel.badge.sample", "Sample", "Badge of a sample clip added while getting started; such clips are deleted afterwards.")
// clang-format on

namespace tavlo {
namespace PanelUIStrings {

TAVLO_PANEL_FOOTER_STRINGS(TAVLO_PANEL_DECLARE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)
std::string footerInApp(std::string_view app, const Locale& locale);
// "Copy · secure input is on in Terminal". The app is the one that turned secure input on, which
// need not be the app the user wants to paste into; passing the destination here could name the
// wrong program. footerInApp has the same parameters but does take the destination, so the two are
// easy to confuse. After the copy, statusTextSecureInput reports the same condition without naming
// an app.
std::string footerSecureInput(std::string_view app, const Locale& locale);
// "Shape: Markdown".
std::string footerShape(std::string_view shape, const Locale& locale);
// "1 clip", "240 clips".
std::string footerClips(std::int64_t count, const Locale& locale);
// "Tavlo will paste into Notes. Shape: Plain Text."
std::string footerDestinationTip(std::string_view app, std::string_view shape, const Locale& locale);
// "remembered for Notes". This and the two functions below take the same parameters and differ
// only in wording, so a wrong choice compiles and merely tells the user something untrue. The
// caller chooses by what settled the shape: a remembered choice leads here, the app's shape in
// Settings to reasonAppDefault, and the built-in default to reasonCurated. The function words a
// decision that was already made and does not look up what is remembered. The two reasons that
// involve no app, reasonChosen and reasonGlobal, are fixed texts.
std::string reasonRemembered(std::string_view app, const Locale& locale);
// "set for Notes", for a shape that the app has in Settings. The name and the wording can mislead
// here: despite AppDefault in the name, the text does not say "default". The row that reads
// "default for %@" belongs to reasonCurated, so a search for the visible words leads to a
// different function than a search for the name.
std::string reasonAppDefault(std::string_view app, const Locale& locale);
// "default for Notes", for the default that is built in for this particular app. It differs from
// reasonGlobal, which reads just "default" and stands for the shape used when nothing more
// specific applies. The app name is what keeps the two apart on screen: with an empty name this
// text would shrink to "default for" and say nothing about the app, so the caller needs a name to
// show.
std::string reasonCurated(std::string_view app, const Locale& locale);
// "Copied. Press Ctrl+V in Notes." The parameters come as app, then key, while the English text
// shows them the other way round; the numbered marks in the row connect them, and they let a
// translation choose its own order without a change in the code. The key is a parameter and not
// part of the row because it depends on the app: for a terminal the text can read "Press
// Shift+Insert". Without an app to paste into, statusTextCopiedNoApp is the text to use, as an
// empty name would leave the sentence unfinished.
std::string statusTextCopied(std::string_view app, std::string_view pasteKey, const Locale& locale);
// "Added 1 clip to the queue", "Added 3 clips to the queue".
std::string statusTextQueued(std::int64_t count, const Locale& locale);
// "Added to Work". The text names the pinboard but not how many clips went there, so it is the
// same for one clip and for twenty; statusTextQueued, in contrast, gives the number and needs a
// singular and a plural. The name is inserted as the caller passes it. For the built-in Pinned
// pinboard that is the text of scopePinned in the same locale, otherwise an English name could end
// up in a translated sentence.
std::string statusTextAddedTo(std::string_view pinboard, const Locale& locale);
// "Tavlo will paste image into Notes as Plain Text."
std::string statusTextRemembered(std::string_view kind, std::string_view app, std::string_view shape, const Locale& locale);
// "Saved 1 new clip", "Saved 3 new clips".
std::string statusTextSaved(std::int64_t count, const Locale& locale);
// "Exported 1 clip", "Exported 3 clips".
std::string statusTextExported(std::int64_t count, const Locale& locale);
// "2 selected", one form for every count.
std::string selectionCount(std::int64_t count, const Locale& locale);
// "1 new clip", "3 new clips".
std::string areaNewClips(std::int64_t count, const Locale& locale);
// "Edited · 14:05". The time comes as finished text, so the locale passed here affects only the
// wording around it, and the caller has to format the time for the same locale beforehand. The
// word "Edited" is part of the row and appears whatever the argument is, so this is only for clips
// that were edited; for others the caller shows the time alone.
std::string areaEditedTime(std::string_view time, const Locale& locale);
// "Not saved: 12 MB image from Photos".
std::string areaGhost(std::string_view size, std::string_view kind, std::string_view app, const Locale& locale);
// "(limit 10 MB)".
std::string areaGhostLimit(std::string_view limit, const Locale& locale);
// "0:25 left". The time is text that the caller has formatted, and the result is a snapshot: it
// does not count down by itself, so the caller asks again whenever the shown time changes. Nothing
// here knows when the code expires, and "0:00" would simply give "0:00 left", so hiding the slot
// at the end is up to the caller. For screen readers areaCodeSlot puts the remaining time into a
// full label together with the code and its source.
std::string areaCodeLeft(std::string_view remaining, const Locale& locale);
// The code spelled out, the source application's name and the time left.
std::string areaCodeSlot(std::string_view spelledCode, std::string_view appName, std::string_view remaining, const Locale& locale);

} // namespace PanelUIStrings

namespace PanelStringTables {
// A read-only view of all rows in this family, which reaches further than its name: besides the
// footer it holds the banners, shape reasons, status and issue lines, the selection bar, the clip
// area, the code slot's menu and the sample badge. The span does not own the rows. The name has to
// match the last argument of TAVLO_PANEL_FAMILY in the .cpp. A row added to the list above comes
// into the table through that expansion, with no second place to register it.
std::span<const PanelString> footer();
} // namespace PanelStringTables
} // namespace tavlo
