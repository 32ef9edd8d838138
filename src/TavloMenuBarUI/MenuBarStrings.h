// Every text the menu-bar item shows or speaks, one accessor per key ("menubarui." and the rest in
// lower camel case: "menubarui.pause.timeLeft" is `pauseTimeLeft`). The English defaults are built
// in; translations come from "TavloKit_TavloMenuBarUI.bundle", table "Localizable", in `locale`.
//
// `formatOverride`, when set, may answer a key (with the count of the three plural keys) with a
// format of its own, filled with the accessor's arguments in order; an answer of none, or a format
// whose placeholders do not match the arguments, falls back to the catalogue for that key alone.
#pragma once

#include "Platform/Text/CatalogueText.h"
#include "Platform/Text/Locale.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavlo {

struct MenuBarStrings {
    using FormatOverride = std::function<std::optional<std::string>(std::string_view key, std::optional<std::int64_t> count)>;

    Locale locale;
    FormatOverride formatOverride;

    // Spoken label and tooltip of the icon.
    std::string statusCapturing() const;
    std::string statusPaused() const;
    std::string statusProblem() const;
    std::string statusIgnoringNextCopy() const;
    std::string statusCopyOnly() const;
    std::string statusLocked() const;
    std::string statusQueue(std::int64_t count) const;
    std::string statusUpdate() const;

    // One-time code and clips.
    std::string menuCode(std::string_view code, std::string_view app) const;
    std::string menuCodeNoApp(std::string_view code) const;
    std::string menuCodeLeft(std::string_view time) const;
    std::string menuAsPlainText(std::string_view title) const;
    std::string menuNoClips() const;
    std::string menuUnlock() const;
    std::string menuUnlockReason() const;
    std::string menuLock() const;

    // Pinboards and snippets.
    std::string menuPinboards() const;
    std::string menuPinned() const;
    std::string menuSnippets() const;
    std::string menuAllSnippets() const;
    std::string menuUntitledSnippet() const;

    // Paste queue.
    std::string queueStart() const;
    std::string queueCollecting(std::int64_t count) const;
    std::string queueReady(std::int64_t count) const;
    std::string queueDelivering(std::int64_t pasted, std::int64_t total) const;
    std::string queuePasteNext() const;
    std::string queueDoneCollecting() const;
    std::string queueOrder() const;
    std::string queueFifo() const;
    std::string queueLifo() const;
    std::string queueClear() const;

    // Pausing capture.
    std::string pauseTitle() const;
    std::string pauseFiveMinutes() const;
    std::string pauseFifteenMinutes() const;
    std::string pauseThirtyMinutes() const;
    std::string pauseOneHour() const;
    std::string pauseUntilTomorrow() const;
    std::string pauseUntilQuits(std::string_view appName) const;
    std::string pauseUntilResumed() const;
    std::string pauseIgnoreNextCopy() const;
    std::string pauseResume() const;
    std::string menuFinishSetup() const;
    std::string menuNotCapturingYet() const;
    std::string pauseTimeLeft(std::string_view time) const;
    std::string pauseIndefinite() const;

    // Capture actions and warnings.
    std::string menuDontSave(std::string_view appName) const;
    std::string menuSaveClipboard() const;
    std::string menuTransfer(std::string_view progress) const;
    std::string menuProblemRead() const;
    std::string menuProblemPaste() const;
    // With a name "menubarui.menu.problemSecureInput.app", without "menubarui.menu.problemSecureInput".
    std::string menuProblemSecureInput(std::optional<std::string_view> appName) const;

    // Application.
    std::string menuOpen() const;
    std::string menuUpdateReady(std::string_view version) const;
    std::string menuUpdateAvailable() const;
    std::string menuCheckForUpdates() const;
    std::string menuLedger() const;
    std::string menuSettings() const;
    std::string menuRestart() const;
    std::string menuQuit() const;

    // Panic wipe confirmation.
    std::string panicTitle() const;
    std::string panicMessage() const;
    std::string panicErase() const;
    std::string panicCancel() const;

    // Every text above, with its key, English default and translator comment.
    static std::span<const CatalogueText> catalogue();
};

namespace MenuBarUIStrings {
// The catalogue's sample in the current locale; the key itself when the catalogue lacks it.
std::string selftestSample();
} // namespace MenuBarUIStrings

} // namespace tavlo
