// The report is a fixed sequence of headings and rows; each row is two spaces, a label, ": " and
// the value, so that a user can paste it into a bug report and a reader can scan it by label. Its
// words come in the language of messages; what it quotes (case names, identifiers) stays as is.
#include "TavloAppCore/RuntimeDiagnostics.h"

#include "Platform/Text/TextPieces.h"
#include "TavloAppCore/DiagnosticsTexts.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloDomain/PasteboardAccessState.h"
#include "TavloSystem/PasteKeystroke.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <type_traits>

namespace tavlo {

namespace {

namespace DT = DiagnosticsTexts;

std::string diagnosticsText(const CatalogueText& row, std::string_view argument)
{
    return DT::text(row, {LocalizationValue::text(argument)});
}

// The C library's "%.<precision>f", without its dependence on the process's numeric locale.
std::string fixedDecimal(double value, int precision)
{
    // The callers below pass at most the largest 64-bit millisecond count as seconds, about
    // 9.2e15: 16 digits, a point and one decimal, well within 64 characters.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    return std::string(digits, written.ptr);
}

// Seconds with one decimal below a minute, whole minutes from then on; never negative.
std::string durationText(std::int64_t milliseconds)
{
    // A time that lies on the wrong side of now, such as a ledger entry stamped before the clock
    // was set back, is clamped to 0 and reads as 0.0 seconds.
    const double seconds = static_cast<double>(std::max<std::int64_t>(milliseconds, 0)) / 1000.0;
    // The unit is chosen before rounding: 59,960 ms is 59.96 s, still below 60, and reads as 60.0
    // seconds, while 90,000 ms is 1.5 minutes and reads as 2.
    if (seconds < 60)
        return diagnosticsText(DT::seconds, fixedDecimal(seconds, 1));
    return diagnosticsText(DT::minutes, fixedDecimal(seconds / 60, 0));
}

std::string yesNo(bool value)
{
    return DT::text(value ? DT::yes : DT::no);
}

// Collects the report line by line in the order of the calls and joins it at the end. Lines are
// passed without a line feed: text() puts one after each, the last included. row() adds the
// two-space indent, so a caller that uses line() for an entry under a heading has to bring its
// own.
class ReportWriter {
public:
    void line(std::string text) { lines.push_back(std::move(text)); }
    void heading(const CatalogueText& title) { line(DT::text(title)); }
    void row(const CatalogueText& label, std::string_view value) { line("  " + DT::text(label) + ": " + std::string(value)); }

    std::string text() const
    {
        std::string result;
        for (const auto& each : lines)
            result += each + '\n';
        return result;
    }

private:
    std::vector<std::string> lines;
};

// What a Wayland session gives Wayland windows, as each compositor does it: mutter hands every
// Wayland copy to XWayland at once, sway's XWayland hears of one only while an X11 window has the
// keyboard; XTEST's keys reach XWayland's windows only; without foreign toplevels no Wayland
// window's application is named.
void writeWaylandWindowRows(ReportWriter& writer, const DesktopBackend& backend, WaylandTyping typing)
{
    // In a Wayland session this backend kind means running through XWayland, and only then does it
    // matter when XWayland learns of a copy.
    if (backend.kind == DesktopBackend::Kind::x11)
        writer.row(DT::waylandCopies, DT::text(backend.isGnome ? DT::waylandCopiesAtOnce : DT::waylandCopiesOnFocus));
    // The portal's answer comes first; the backend is asked only when the portal gave neither a
    // yes nor a no. If the backend then types into Wayland windows itself, there is no paste row
    // at all.
    if (typing == WaylandTyping::allowed)
        writer.row(DT::paste, DT::text(DT::pasteThroughPortal));
    else if (typing == WaylandTyping::notAllowed)
        writer.row(DT::paste, DT::text(DT::pasteUntilAllowed));
    else if (!backend.typesIntoWaylandWindows())
        writer.row(DT::paste, DT::text(DT::pasteNoTyping));
    if (!backend.compositor.foreignToplevels)
        writer.row(DT::waylandApplications, DT::text(DT::waylandApplicationsUnknown));
}

// Writes the engine's own view, which report() sets beside the state the application shows.
// Whether the engine was started and which state it is in are separate rows, since the state alone
// does not tell that it never started. The three times may be missing and then read as never.
void writeCapture(ReportWriter& writer, const CaptureDiagnostics& capture, Timestamp now)
{
    writer.row(DT::engine, DT::text(capture.isStarted ? DT::running : DT::notStarted));
    writer.row(DT::engineState, RuntimeDiagnostics::stateText(capture.state, now));
    writer.row(DT::accessSeenByEngine, caseName(capture.access));
    writer.row(DT::readsUndecided, yesNo(capture.readsWhenAccessUndetermined));
    writer.row(DT::suspended, capture.suspensions.empty() ? DT::text(DT::no) : joinedPieces(capture.suspensions, ", "));
    writer.row(DT::lastPoll, RuntimeDiagnostics::ageText(capture.lastPollAt, now));
    writer.row(DT::lastChange, RuntimeDiagnostics::ageText(capture.lastChangeAt, now));
    writer.row(DT::lastCapture, RuntimeDiagnostics::ageText(capture.lastCaptureAt, now));
    writer.row(DT::missedCopies, std::to_string(capture.missedCopies));
    writer.row(DT::droppedSensitive, std::to_string(capture.droppedSensitiveCopies));
}

// Only the age is worded through the message catalogue; kind, app and detail are quoted as they
// are. The parts are joined by single spaces, and an empty detail is treated like a missing one,
// so that the line does not end in a stray space.
std::string ledgerLine(const RuntimeDiagnostics::LedgerRow& row, Timestamp now)
{
    std::string text = "  " + RuntimeDiagnostics::ageText(row.at, now) + " " + row.kind;
    if (row.app)
        text += " app=" + *row.app;
    if (row.detail && !row.detail->empty())
        text += " " + *row.detail;
    return text;
}

} // namespace

// A missing time must be caught before the subtraction, and it gets wording of its own rather than
// an age of zero.
std::string RuntimeDiagnostics::ageText(std::optional<Timestamp> time, Timestamp now)
{
    if (!time)
        return DT::text(DT::never);
    return diagnosticsText(DT::ago, durationText(now.milliseconds - time->milliseconds));
}

// Words whichever alternative the state holds. The tests are resolved at compile time, so an
// alternative needs only the members its own branch reads: until and reason for a pause, access
// for a block. Anything else, including an alternative added later, is reported as running.
std::string RuntimeDiagnostics::stateText(const CaptureState& state, Timestamp now)
{
    return std::visit(
        [now](const auto& value) -> std::string {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, CaptureState::Paused>) {
                if (!value.until)
                    return diagnosticsText(DT::paused, caseName(value.reason));
                // Here the time left is wanted, so now is subtracted from until, the reverse of an
                // age: a pause ending 240,000 ms from now gives 240 s and reads as 4 minutes. A
                // pause whose end has passed but which is still set reads as 0.0 seconds.
                return DT::text(DT::pausedEnding,
                                {LocalizationValue::text(caseName(value.reason)),
                                 LocalizationValue::text(durationText(value.until->milliseconds - now.milliseconds))});
            } else if constexpr (std::is_same_v<Value, CaptureState::Blocked>)
                return diagnosticsText(DT::blocked, caseName(value.access));
            else
                return DT::text(DT::running);
        },
        state.state);
}

// Turns a destination into the sentence that report() later prints from panelDestination; the
// snapshot keeps the finished text, not the destination. Without a target the name is empty, and
// pasting and out of reach then switch to a wording that has no place for a name.
std::string RuntimeDiagnostics::decisionText(const PanelDestination& destination, const std::optional<WindowClass>& targetWindowClass)
{
    const std::string name = destination.target ? destination.target->displayName : std::string();
    switch (destination.destinationCase) {
    case PanelDestination::Case::paste:
        return name.empty() ? DT::text(DT::decisionPasteFront) : diagnosticsText(DT::decisionPaste, name);
    case PanelDestination::Case::copyOnly:
        // The paste service gives a terminal's PRIMARY the copy too, as the panel's footer says.
        return DT::text(
            DT::decisionCopyOnly,
            {LocalizationValue::text(KeyComboText::string(userPasteCombo(targetWindowClass, true))), LocalizationValue::text(name)});
    case PanelDestination::Case::secureInput:
        return diagnosticsText(DT::decisionSecureInput, name);
    case PanelDestination::Case::outOfReach:
        return name.empty() ? DT::text(DT::decisionOutOfReachFront) : diagnosticsText(DT::decisionOutOfReach, name);
    case PanelDestination::Case::copy:
        break;
    }
    // Reached by the plain copy case through its break. The switch has no default label, so a
    // compiler that warns about unhandled enumerators can point out a new case.
    return DT::text(DT::decisionCopy);
}

// Formats the stored snapshot without probing anything, so the same snapshot gives the same text
// in a given message language. Ages and remaining times are all measured against the one stored
// now, which keeps them comparable across sections. Headings are written unconditionally; missing
// values get a word such as unknown or none, while a few rows appear only when they have something
// to say.
std::string RuntimeDiagnostics::report() const
{
    ReportWriter writer;
    writer.line("Tavlo " + version + " \u2014 " + bundlePath);

    writer.heading(DT::desktop);
    writer.row(DT::backend, trust.backend.name());
    if (const std::string lacking = trust.backend.lacking(); !lacking.empty())
        writer.row(DT::compositorLacks, lacking);
    if (trust.backend.isWaylandSession())
        writeWaylandWindowRows(writer, trust.backend, waylandTyping);

    writer.heading(DT::permissionsLive);
    writer.row(DT::accessibilityBus, yesNo(trust.accessibility));
    // The label names the mechanism that would post the key events, which depends on the backend;
    // the value is the same postEvent flag either way.
    writer.row(trust.backend.kind == DesktopBackend::Kind::wayland ? DT::postEventVirtualKeyboard : DT::postEventXTest,
               yesNo(trust.postEvent));
    writer.row(DT::listenEvent, yesNo(trust.listenEvent));
    writer.row(DT::pasteboardAccess, caseName(trust.pasteboard));

    writer.heading(DT::permissionsShown);
    writer.row(DT::accessibility, yesNo(modelStatus.accessibility));
    writer.row(DT::pasteboardAccess, caseName(modelStatus.pasteboard));
    writer.row(DT::canPaste, yesNo(canPaste));
    // The note compares the live probe above with the status the application shows. Only
    // accessibility is compared; a differing pasteboard access shows just in the two rows.
    if (modelStatus.accessibility != trust.accessibility)
        writer.row(DT::note, DT::text(DT::accessibilityDiffers));

    writer.heading(DT::capture);
    // No engine diagnostics is a different answer from an engine that has not started, so it reads
    // as unknown and the detail rows are left out.
    if (capture)
        writeCapture(writer, *capture, now);
    else
        writer.row(DT::engine, DT::text(DT::unknown));
    // captureState starts out as Running, so captureStarted is asked first; otherwise a model that
    // never started capture would be shown as running.
    writer.row(DT::statusShown, captureStarted ? stateText(captureState, now) : DT::text(DT::notStarted));
    writer.row(DT::onboarding,
               hasFinishedOnboarding ? DT::text(DT::onboardingFinished)
                                     : diagnosticsText(DT::onboardingNotFinished, onboardingStep.value_or(DT::text(DT::none))));

    writer.heading(DT::paste);
    writer.row(DT::modePreference, pasteMode);
    writer.row(DT::frontmostApp, frontmost.value_or(DT::text(DT::unknown)));
    writer.row(DT::previousApp, previousApp.value_or(DT::text(DT::none)));
    writer.row(DT::panelDestination, panelTarget.value_or(DT::text(DT::none)));
    writer.row(DT::decision, panelDestination);

    writer.heading(DT::shortcuts);
    if (refusedShortcuts.empty())
        writer.row(DT::registered, DT::text(DT::everyShortcut));
    // Nothing is written here when the list is empty, so the row above stands in for it; otherwise
    // each refused shortcut gets a row under the same label.
    for (const RefusedShortcut& refused : refusedShortcuts)
        writer.row(DT::refused, refused.action + " " + refused.combination + ": " + refused.reason);
    // These shortcuts are bound, so they can appear even below the row saying that every shortcut
    // is registered. Their reason field is unused and is not printed.
    for (const RefusedShortcut& moved : offLayoutShortcuts)
        writer.row(DT::offLayout,
                   DT::text(DT::offLayoutValue, {LocalizationValue::text(moved.action), LocalizationValue::text(moved.combination)}));
    // Introduces the lines that follow, and is left out together with them when there are none.
    if (!compositorLines.empty())
        writer.row(DT::inWaylandWindows, DT::text(DT::compositorSeesKeys));
    for (const std::string& line : compositorLines)
        writer.line("  " + line);

    writer.heading(DT::recentLedger);
    // Says outright that the ledger is empty, so that a bare heading is not mistaken for a report
    // cut short while pasting.
    if (recentLedger.empty())
        writer.line("  " + DT::text(DT::empty));
    for (const auto& row : recentLedger)
        writer.line(ledgerLine(row, now));
    return writer.text();
}

} // namespace tavlo
