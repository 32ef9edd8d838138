// The words of the diagnostics report (`tavlo doctor`) in the language of messages: its headings,
// row labels and the sentences that say what holds. Names the report quotes stay as they are:
// case names ("notYetAsked", "user"), application and action identifiers, protocol and extension
// names, the combinations and the compositor's lines, so a report in any language can be read
// against the code and compared with another.
#pragma once

#include "Platform/Text/CatalogueText.h"
#include "Platform/Text/LocalizationValue.h"

#include <span>
#include <string>
#include <vector>

// clang-format off
#define TAVLO_DIAGNOSTICS_TEXTS(TEXT) \
    TEXT(desktop, "appcore.doctor.desktop", "Desktop", "Heading of the report's part on the desktop session.") \
    TEXT(backend, "appcore.doctor.backend", "Backend", "Row label: the desktop session Tavlo runs on (X11, Wayland and its compositor).") \
    TEXT(compositorLacks, "appcore.doctor.compositorLacks", "Compositor lacks", "Row label: the Wayland protocols the compositor does not offer.") \
    TEXT(waylandCopies, "appcore.doctor.waylandCopies", "Wayland windows' copies", "Row label: when Tavlo sees what Wayland windows copy.") \
    TEXT(waylandCopiesAtOnce, "appcore.doctor.waylandCopies.atOnce", "seen at once: mutter hands each to XWayland as it is made", "Value of the Wayland copies row on GNOME.") \
    TEXT(waylandCopiesOnFocus, "appcore.doctor.waylandCopies.onFocus", "seen only once an X11 window has focus", "Value of the Wayland copies row on other compositors.") \
    TEXT(paste, "appcore.doctor.paste", "Paste", "Heading of the report's part on pasting, and the label of the row saying which windows Tavlo pastes into.") \
    TEXT(pasteThroughPortal, "appcore.doctor.paste.portal", "into X11 windows, and into Wayland windows through the desktop's remote desktop portal", "Value of the Paste row when the remote desktop portal types for Tavlo.") \
    TEXT(pasteUntilAllowed, "appcore.doctor.paste.untilAllowed", "into X11 windows; Wayland windows copy only until typing there is allowed in Settings \u203a Permissions (the desktop's remote desktop portal asks)", "Value of the Paste row before the user allowed typing into Wayland windows.") \
    TEXT(pasteNoTyping, "appcore.doctor.paste.noTyping", "into X11 windows; Wayland windows copy only, since this compositor does not let applications type keys", "Value of the Paste row on a compositor that lets no application type.") \
    TEXT(waylandApplications, "appcore.doctor.waylandApplications", "Wayland windows' applications", "Row label: whether Tavlo knows which application a Wayland window belongs to.") \
    TEXT(waylandApplicationsUnknown, "appcore.doctor.waylandApplications.unknown", "\"Unknown app\": this compositor does not name them to applications; X11 windows are named as on X11", "Value of the Wayland applications row; \"Unknown app\" is how clips of such windows are credited.") \
    TEXT(permissionsLive, "appcore.doctor.permissionsLive", "Permissions (live, never prompts)", "Heading: the permissions as the system reports them now; reading them never asks the user.") \
    TEXT(accessibilityBus, "appcore.doctor.accessibilityBus", "Accessibility (AT-SPI bus running)", "Row label: whether the desktop's accessibility bus runs.") \
    TEXT(postEventVirtualKeyboard, "appcore.doctor.postEvent.virtualKeyboard", "PostEvent preflight (virtual keyboard)", "Row label on Wayland: whether Tavlo can post keys through the virtual keyboard. PostEvent is the name of the check.") \
    TEXT(postEventXTest, "appcore.doctor.postEvent.xtest", "PostEvent preflight (XTEST)", "Row label on X11: whether Tavlo can post keys through XTEST. PostEvent is the name of the check.") \
    TEXT(listenEvent, "appcore.doctor.listenEvent", "ListenEvent preflight (X server)", "Row label: whether Tavlo can listen to input. ListenEvent is the name of the check.") \
    TEXT(pasteboardAccess, "appcore.doctor.pasteboardAccess", "Pasteboard access", "Row label: whether Tavlo may read the clipboard; the value is a case name.") \
    TEXT(permissionsShown, "appcore.doctor.permissionsShown", "Permissions (what Tavlo shows)", "Heading: the permissions as Tavlo's windows show them.") \
    TEXT(accessibility, "appcore.doctor.accessibility", "Accessibility", "Row label: the accessibility permission Tavlo shows.") \
    TEXT(canPaste, "appcore.doctor.canPaste", "Can paste (Ctrl+V for you)", "Row label: whether Tavlo believes it can paste for the user.") \
    TEXT(note, "appcore.doctor.note", "Note", "Row label of a remark.") \
    TEXT(accessibilityDiffers, "appcore.doctor.note.accessibilityDiffers", "the shown Accessibility state differs from the live one; it updates on the next refresh", "Remark when the shown and the live accessibility permission differ.") \
    TEXT(capture, "appcore.doctor.capture", "Capture", "Heading of the report's part on saving copies.") \
    TEXT(engine, "appcore.doctor.engine", "Engine", "Row label: the capture engine, which watches the clipboard.") \
    TEXT(engineState, "appcore.doctor.engineState", "Engine state", "Row label: the capture engine's own state.") \
    TEXT(accessSeenByEngine, "appcore.doctor.accessSeenByEngine", "Pasteboard access seen by engine", "Row label: the clipboard access the capture engine believes it has; the value is a case name.") \
    TEXT(readsUndecided, "appcore.doctor.readsUndecided", "Reads while access is undecided", "Row label: whether the engine reads the clipboard before access is decided.") \
    TEXT(suspended, "appcore.doctor.suspended", "Suspended", "Row label: why capture is held off now; the value is no or the reasons' names.") \
    TEXT(lastPoll, "appcore.doctor.lastPoll", "Last poll", "Row label: when the engine last looked at the clipboard.") \
    TEXT(lastChange, "appcore.doctor.lastChange", "Last new copy seen", "Row label: when the engine last saw a new copy.") \
    TEXT(lastCapture, "appcore.doctor.lastCapture", "Last clip saved", "Row label: when the engine last saved a clip.") \
    TEXT(missedCopies, "appcore.doctor.missedCopies", "Copies missed (privacy alert would show)", "Row label: how many copies were missed.") \
    TEXT(droppedSensitive, "appcore.doctor.droppedSensitive", "Sensitive copies dropped (no sealing key)", "Row label: how many sensitive copies were let go for want of the key that seals them.") \
    TEXT(statusShown, "appcore.doctor.statusShown", "Status shown", "Row label: the capture status Tavlo's windows show.") \
    TEXT(onboarding, "appcore.doctor.onboarding", "Onboarding", "Row label: whether the first-run setup is finished.") \
    TEXT(onboardingFinished, "appcore.doctor.onboarding.finished", "finished", "Value of the Onboarding row.") \
    TEXT(onboardingNotFinished, "appcore.doctor.onboarding.notFinished", "not finished (step: %@)", "Value of the Onboarding row; the argument is the step's case name, or the word for none.") \
    TEXT(modePreference, "appcore.doctor.modePreference", "Mode preference", "Row label: the paste mode chosen; the value is a case name.") \
    TEXT(frontmostApp, "appcore.doctor.frontmostApp", "Frontmost app", "Row label: the application in front; the value is its identifier.") \
    TEXT(previousApp, "appcore.doctor.previousApp", "Last app other than Tavlo", "Row label: the last application in front other than Tavlo; the value is its identifier.") \
    TEXT(panelDestination, "appcore.doctor.panelDestination", "Panel destination", "Row label: the application the panel pastes into; the value is its identifier.") \
    TEXT(decision, "appcore.doctor.decision", "Decision", "Row label: what the panel would do with a clip now.") \
    TEXT(decisionPaste, "appcore.doctor.decision.paste", "paste into %@", "Decision: paste. The argument is the application's name.") \
    TEXT(decisionPasteFront, "appcore.doctor.decision.pasteFront", "paste into the window in front", "Decision: paste, into a window whose application has no name.") \
    TEXT(decisionCopyOnly, "appcore.doctor.decision.copyOnly", "copy only, then %@ in %@", "Decision: copy for the user to paste. Arguments: the key combination that pastes there (Ctrl+V) and the application's name.") \
    TEXT(decisionSecureInput, "appcore.doctor.decision.secureInput", "copy only, secure input is on in %@", "Decision: copy, as the application takes no posted keys now. The argument is its name.") \
    TEXT(decisionOutOfReach, "appcore.doctor.decision.outOfReach", "copy only, Tavlo's keys cannot reach %@", "Decision: copy, as Tavlo's keys cannot reach the application. The argument is its name.") \
    TEXT(decisionOutOfReachFront, "appcore.doctor.decision.outOfReachFront", "copy only, Tavlo's keys cannot reach the window in front", "Decision: copy, as Tavlo's keys cannot reach a window whose application has no name.") \
    TEXT(decisionCopy, "appcore.doctor.decision.copy", "copy (no destination app)", "Decision: copy, with no application to paste into.") \
    TEXT(shortcuts, "appcore.doctor.shortcuts", "Shortcuts", "Heading of the report's part on global shortcuts.") \
    TEXT(registered, "appcore.doctor.registered", "Registered", "Row label: the shortcuts the desktop took.") \
    TEXT(everyShortcut, "appcore.doctor.registered.every", "every bound shortcut", "Value of the Registered row when no shortcut was refused.") \
    TEXT(refused, "appcore.doctor.refused", "Refused", "Row label: a shortcut the desktop refused; the value names its action, its keys and why.") \
    TEXT(refusedHeld, "appcore.doctor.refused.held", "another program holds it; choose another in Settings, Shortcuts", "Why a shortcut was refused; Shortcuts is the pane of Settings.") \
    TEXT(refusedInTavlo, "appcore.doctor.refused.inTavlo", "another Tavlo shortcut has it", "Why a shortcut was refused.") \
    TEXT(refusedReserved, "appcore.doctor.refused.reserved", "the desktop reserves it", "Why a shortcut was refused.") \
    TEXT(refusedStatus, "appcore.doctor.refused.status", "the desktop refused it (status %lld)", "Why a shortcut was refused; the argument is the desktop's error number.") \
    TEXT(unbound, "appcore.doctor.unbound", "(unbound)", "In place of the keys of a refused shortcut that has none.") \
    TEXT(offLayout, "appcore.doctor.offLayout", "On no key of the layout", "Row label: a shortcut whose letter no key of the keyboard layout types.") \
    TEXT(offLayoutValue, "appcore.doctor.offLayout.value", "%@ %@: no key types its letter; it stays on the key in that place on a US keyboard", "Value of the row. Arguments: the action's identifier and the keys.") \
    TEXT(inWaylandWindows, "appcore.doctor.inWaylandWindows", "In Wayland windows", "Row label before the compositor's configuration lines.") \
    TEXT(compositorSeesKeys, "appcore.doctor.inWaylandWindows.value", "only the compositor sees the keys; its configuration needs these lines", "Value of the row; the lines follow it.") \
    TEXT(recentLedger, "appcore.doctor.recentLedger", "Recent Privacy Ledger (newest first)", "Heading of the newest entries of the Privacy Ledger.") \
    TEXT(empty, "appcore.doctor.empty", "(empty)", "In place of the entries of an empty Privacy Ledger.") \
    TEXT(yes, "appcore.doctor.yes", "yes", "A row's value.") \
    TEXT(no, "appcore.doctor.no", "no", "A row's value.") \
    TEXT(running, "appcore.doctor.running", "running", "State of capture, and of the capture engine.") \
    TEXT(notStarted, "appcore.doctor.notStarted", "not started", "State of the capture engine.") \
    TEXT(unknown, "appcore.doctor.unknown", "unknown", "A value Tavlo cannot tell.") \
    TEXT(none, "appcore.doctor.none", "none", "A value that is not there.") \
    TEXT(paused, "appcore.doctor.paused", "paused (%@)", "State of capture; the argument is the reason's case name.") \
    TEXT(pausedEnding, "appcore.doctor.pausedEnding", "paused (%@), ends in %@", "State of capture. Arguments: the reason's case name and the time left (\"5 min\").") \
    TEXT(blocked, "appcore.doctor.blocked", "blocked by pasteboard access (%@)", "State of capture; the argument is the access state's case name.") \
    TEXT(never, "appcore.doctor.never", "never", "In place of the age of something that never happened.") \
    TEXT(ago, "appcore.doctor.ago", "%@ ago", "Age of an event; the argument is a duration (\"4.2 s\", \"3 min\").") \
    TEXT(seconds, "appcore.doctor.seconds", "%@ s", "A duration in seconds; the argument is the number with one decimal.") \
    TEXT(minutes, "appcore.doctor.minutes", "%@ min", "A duration in whole minutes; the argument is the number.")
// clang-format on

namespace tavlo::DiagnosticsTexts {

// Turns one row of the list into a constant: the row named yes becomes a CatalogueText called yes
// with its key, its English text and its note for translators. The constants are inline, so
// several source files can include this header and share one definition. Row names must be valid
// identifiers, differ from one another and not clash with catalogue or text below, since they all
// live in this namespace.
#define TAVLO_DIAGNOSTICS_ROW(name, key, english, comment) inline constexpr CatalogueText name{key, english, comment};
// The same list is expanded again in the source file to build the array behind catalogue(), so a
// new row gets its constant and its catalogue entry from one line. Each row but the last ends in a
// backslash; one added at the end needs a backslash on the row before it. Arguments must match the
// placeholders in number and order: "%@ min" with "5" gives "5 min", and that text can be the
// second argument of pausedEnding, giving "paused (user), ends in 5 min". Only refusedStatus takes
// an integer, through %lld.
TAVLO_DIAGNOSTICS_TEXTS(TAVLO_DIAGNOSTICS_ROW)
#undef TAVLO_DIAGNOSTICS_ROW

// Every text above, for the walk that holds each language to them.
std::span<const CatalogueText> catalogue();

// A text in the language of messages from the application core's catalogue, its placeholders filled
// in order.
std::string text(const CatalogueText& row, std::vector<LocalizationValue::Argument> arguments = {});

} // namespace tavlo::DiagnosticsTexts
