// Posting the paste keystroke for the window in front, where one piece of code decides it for
// every paste: the paste service, the queue's intercepted paste key and automation's paste of the
// clipboard.
//
// The window's class chooses the keystroke (PasteKeystroke): Ctrl+V, or Shift+Insert for a
// terminal emulator, which pastes from PRIMARY. `paste` and `pasteClipboard` serve the pastes of
// what the clipboard already holds: for a terminal they first own PRIMARY with that content (given
// by the caller that just wrote it, otherwise read from the clipboard), as the paste service does
// for its own pastes, and put back what PRIMARY held afterwards (SelectionRestore), so the user's
// last mouse selection survives a queued paste.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloSystem/PasteKeystroke.h"
#include "TavloSystem/ReadPolicy.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class FrontmostAppTracking;
class KeystrokeSynthesizing;
class PasteboardAccessing;
class SelectionRestore;

class PasteKeystrokePoster {
public:
    struct Services {
        std::shared_ptr<KeystrokeSynthesizing> synthesizer;
        std::shared_ptr<FrontmostAppTracking> frontmost;
        std::shared_ptr<PasteboardAccessing> clipboard;
        std::shared_ptr<PasteboardAccessing> primarySelection;
        // Puts PRIMARY back after `paste`; none for a caller that does so itself (the paste service).
        std::shared_ptr<SelectionRestore> primaryRestore;
    };

    // The caps of reading the clipboard to hand it to PRIMARY: 64 MiB per representation, 256 MiB
    // in all, 0.25 s per read.
    static const ReadPolicy clipboardCopyPolicy;

    explicit PasteKeystrokePoster(Services services);

    // The keystroke the window in front takes now, its class asked afresh.
    Task<PasteKeystroke> keystrokeForFrontWindow();
    // The keystroke of a press made while `activeWindow` was the active window (none: no window
    // was), whatever is in front now.
    Task<PasteKeystroke> keystrokeWhileActive(std::optional<std::uint32_t> activeWindow);
    // Posts the keystroke; fails with SynthesisError.
    Task<void> post(PasteKeystroke keystroke);
    // Posts a key the user pressed, as it was; fails with SynthesisError.
    Task<void> replay(KeyCombo key);
    // Pastes `pasted`, which the clipboard holds, with the keystroke: for Shift+Insert PRIMARY is
    // given the same content first. Fails with SynthesisError when the keystroke is refused and with
    // PasteboardError when PRIMARY cannot be given the content. Nothing is posted with Shift+Insert
    // for an empty content, which would paste an older selection where Ctrl+V pastes nothing.
    Task<void> paste(PasteKeystroke keystroke, PasteboardPayload pasted);
    // Pastes what the clipboard holds into the window in front, read from it unless the caller has
    // it (`pasted`); fails as `paste` does. The keystroke chosen.
    Task<PasteKeystroke> pasteClipboard(std::optional<PasteboardPayload> pasted = std::nullopt);
    // The selections the keystroke may paste from, each holding the content: the clipboard for
    // Ctrl+V; for Shift+Insert PRIMARY, or the clipboard where the terminal is set to read it
    // there (xterm's selectToClipboard). Whichever the window reads first is the one it pastes.
    std::vector<std::shared_ptr<PasteboardAccessing>> selectionsPastedBy(PasteKeystroke keystroke) const;

    // "Ctrl+V" or "Shift+Insert", as log lines name them.
    static std::string_view name(PasteKeystroke keystroke);

private:
    const Services services_;
};

} // namespace tavlo
