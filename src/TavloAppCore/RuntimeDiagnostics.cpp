// The report is a fixed sequence of headings and rows; each row is two spaces, a label, ": " and
// the value, so that a user can paste it into a bug report and a reader can scan it by label.
#include "TavloAppCore/RuntimeDiagnostics.h"

#include "TavloAppCore/KeyComboText.h"
#include "TavloDomain/PasteboardAccessState.h"
#include "TavloSystem/PasteKeystroke.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <type_traits>

namespace tavlo {

namespace {

// The C library's "%.<precision>f", without its dependence on the process's numeric locale.
std::string fixedDecimal(double value, int precision)
{
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    return std::string(digits, written.ptr);
}

// Seconds with one decimal below a minute, whole minutes from then on; never negative.
std::string durationText(std::int64_t milliseconds)
{
    const double seconds = static_cast<double>(std::max<std::int64_t>(milliseconds, 0)) / 1000.0;
    if (seconds < 60)
        return fixedDecimal(seconds, 1) + " s";
    return fixedDecimal(seconds / 60, 0) + " min";
}

std::string yesNo(bool value)
{
    return value ? "yes" : "no";
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

class ReportWriter {
public:
    void line(std::string text) { lines.push_back(std::move(text)); }
    void heading(std::string_view title) { line(std::string(title)); }
    void row(std::string_view label, std::string_view value) { line("  " + std::string(label) + ": " + std::string(value)); }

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
    if (backend.kind == DesktopBackend::Kind::x11)
        writer.row("Wayland windows' copies", backend.isGnome ? "seen at once: mutter hands each to XWayland as it is made"
                                                              : "seen only once an X11 window has focus");
    if (typing == WaylandTyping::allowed)
        writer.row("Paste", "into X11 windows, and into Wayland windows through the desktop's remote desktop portal");
    else if (typing == WaylandTyping::notAllowed)
        writer.row("Paste", "into X11 windows; Wayland windows copy only until typing there is allowed in Settings \u203a Permissions "
                            "(the desktop's remote desktop portal asks)");
    else if (!backend.typesIntoWaylandWindows())
        writer.row("Paste", "into X11 windows; Wayland windows copy only, since this compositor does not let applications type keys");
    if (!backend.compositor.foreignToplevels)
        writer.row("Wayland windows' applications",
                   "\"Unknown app\": this compositor does not name them to applications; X11 windows are named as on X11");
}

void writeCapture(ReportWriter& writer, const CaptureDiagnostics& capture, Timestamp now)
{
    writer.row("Engine", capture.isStarted ? "running" : "not started");
    writer.row("Engine state", RuntimeDiagnostics::stateText(capture.state, now));
    writer.row("Pasteboard access seen by engine", caseName(capture.access));
    writer.row("Reads while access is undecided", yesNo(capture.readsWhenAccessUndetermined));
    writer.row("Suspended", capture.suspensions.empty() ? "no" : joined(capture.suspensions, ", "));
    writer.row("Last poll", RuntimeDiagnostics::ageText(capture.lastPollAt, now));
    writer.row("Last new copy seen", RuntimeDiagnostics::ageText(capture.lastChangeAt, now));
    writer.row("Last clip saved", RuntimeDiagnostics::ageText(capture.lastCaptureAt, now));
    writer.row("Copies missed (privacy alert would show)", std::to_string(capture.missedCopies));
    writer.row("Sensitive copies dropped (no sealing key)", std::to_string(capture.droppedSensitiveCopies));
}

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

std::string RuntimeDiagnostics::ageText(std::optional<Timestamp> time, Timestamp now)
{
    if (!time)
        return "never";
    return durationText(now.milliseconds - time->milliseconds) + " ago";
}

std::string RuntimeDiagnostics::stateText(const CaptureState& state, Timestamp now)
{
    return std::visit(
        [now](const auto& value) -> std::string {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, CaptureState::Paused>)
                return "paused (" + std::string(caseName(value.reason)) + ")"
                    + (value.until ? ", ends in " + durationText(value.until->milliseconds - now.milliseconds) : "");
            else if constexpr (std::is_same_v<Value, CaptureState::Blocked>)
                return "blocked by pasteboard access (" + std::string(caseName(value.access)) + ")";
            else
                return "running";
        },
        state.state);
}

std::string RuntimeDiagnostics::decisionText(const PanelDestination& destination, const std::optional<WindowClass>& targetWindowClass)
{
    const std::string name = destination.target ? destination.target->displayName : std::string();
    switch (destination.destinationCase) {
    case PanelDestination::Case::paste:
        return "paste into " + (name.empty() ? std::string("the window in front") : name);
    case PanelDestination::Case::copyOnly:
        // The paste service gives a terminal's PRIMARY the copy too, as the panel's footer says.
        return "copy only, then " + KeyComboText::string(userPasteCombo(targetWindowClass, true)) + " in " + name;
    case PanelDestination::Case::secureInput:
        return "copy only, secure input is on in " + name;
    case PanelDestination::Case::outOfReach:
        return "copy only, Tavlo's keys cannot reach " + (name.empty() ? std::string("the window in front") : name);
    case PanelDestination::Case::copy:
        break;
    }
    return "copy (no destination app)";
}

std::string RuntimeDiagnostics::report() const
{
    ReportWriter writer;
    writer.line("Tavlo " + version + " \u2014 " + bundlePath);

    writer.heading("Desktop");
    writer.row("Backend", trust.backend.name());
    if (const std::string lacking = trust.backend.lacking(); !lacking.empty())
        writer.row("Compositor lacks", lacking);
    if (trust.backend.isWaylandSession())
        writeWaylandWindowRows(writer, trust.backend, waylandTyping);

    writer.heading("Permissions (live, never prompts)");
    writer.row("Accessibility (AT-SPI bus running)", yesNo(trust.accessibility));
    writer.row(trust.backend.kind == DesktopBackend::Kind::wayland ? "PostEvent preflight (virtual keyboard)"
                                                                   : "PostEvent preflight (XTEST)",
               yesNo(trust.postEvent));
    writer.row("ListenEvent preflight (X server)", yesNo(trust.listenEvent));
    writer.row("Pasteboard access", caseName(trust.pasteboard));

    writer.heading("Permissions (what Tavlo shows)");
    writer.row("Accessibility", yesNo(modelStatus.accessibility));
    writer.row("Pasteboard access", caseName(modelStatus.pasteboard));
    writer.row("Can paste (Ctrl+V for you)", yesNo(canPaste));
    if (modelStatus.accessibility != trust.accessibility)
        writer.row("Note", "the shown Accessibility state differs from the live one; it updates on the next refresh");

    writer.heading("Capture");
    if (capture)
        writeCapture(writer, *capture, now);
    else
        writer.row("Engine", "unknown");
    writer.row("Status shown", captureStarted ? stateText(captureState, now) : "not started");
    writer.row("Onboarding", hasFinishedOnboarding ? "finished" : "not finished (step: " + onboardingStep.value_or("none") + ")");

    writer.heading("Paste");
    writer.row("Mode preference", pasteMode);
    writer.row("Frontmost app", frontmost.value_or("unknown"));
    writer.row("Last app other than Tavlo", previousApp.value_or("none"));
    writer.row("Panel destination", panelTarget.value_or("none"));
    writer.row("Decision", panelDestination);

    writer.heading("Shortcuts");
    if (refusedShortcuts.empty())
        writer.row("Registered", "every bound shortcut");
    for (const RefusedShortcut& refused : refusedShortcuts)
        writer.row("Refused", refused.action + " " + refused.combination + ": " + refused.reason);
    for (const RefusedShortcut& moved : offLayoutShortcuts)
        writer.row("On no key of the layout",
                   moved.action + " " + moved.combination + ": no key types its letter; it stays on the key in that place on a US keyboard");
    if (!compositorLines.empty())
        writer.row("In Wayland windows", "only the compositor sees the keys; its configuration needs these lines");
    for (const std::string& line : compositorLines)
        writer.line("  " + line);

    writer.heading("Recent Privacy Ledger (newest first)");
    if (recentLedger.empty())
        writer.line("  (empty)");
    for (const auto& row : recentLedger)
        writer.line(ledgerLine(row, now));
    return writer.text();
}

} // namespace tavlo
