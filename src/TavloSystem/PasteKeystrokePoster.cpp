/*
 * Chooses the paste keystroke for a window and prepares the selection that the keystroke reads
 * before posting it. Ctrl+V goes straight to the synthesizer, while Shift+Insert first has the
 * content written to PRIMARY. When a restore service is present, it brackets that write, so the
 * earlier selection can come back.
 */
#include "TavloSystem/PasteKeystrokePoster.h"

#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/KeystrokeSynthesizing.h"
#include "TavloSystem/OwnWriteMarker.h"
#include "TavloSystem/PasteboardAccessing.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/SelectionRestore.h"

#include <cassert>

namespace tavlo {

const ReadPolicy PasteKeystrokePoster::clipboardCopyPolicy{64 << 20, 256 << 20, {}, Duration::milliseconds(250)};

PasteKeystrokePoster::PasteKeystrokePoster(Services services) : services_(std::move(services))
{
    // The restore service is left out of the check because it is optional: paste tests for it
    // before each use.
    assert(services_.synthesizer && services_.frontmost && services_.clipboard && services_.primarySelection);
}

Task<PasteKeystroke> PasteKeystrokePoster::keystrokeForFrontWindow()
{
    const std::optional<WindowClass> windowClass = co_await services_.frontmost->currentWindowClass();
    co_return pasteKeystroke(windowClass);
}

Task<PasteKeystroke> PasteKeystrokePoster::keystrokeWhileActive(std::optional<std::uint32_t> activeWindow)
{
    const std::optional<WindowClass> windowClass = co_await services_.frontmost->windowClassWhileActive(activeWindow);
    co_return pasteKeystroke(windowClass);
}

Task<void> PasteKeystrokePoster::post(PasteKeystroke keystroke)
{
    if (keystroke == PasteKeystroke::shiftInsert)
        co_await services_.synthesizer->post(shiftInsertCombo());
    else
        co_await services_.synthesizer->pasteShortcut();
}

Task<void> PasteKeystrokePoster::replay(KeyCombo key)
{
    co_await services_.synthesizer->post(key);
}

// PRIMARY is not recorded as an own write: capture watches the clipboard only. It is put back also
// when the keystroke fails, as nothing then reads the content given to it.
Task<void> PasteKeystrokePoster::paste(PasteKeystroke keystroke, PasteboardPayload pasted)
{
    if (keystroke == PasteKeystroke::shiftInsert) {
        // With nothing to paste, PRIMARY stays untouched and no key is sent, as Shift+Insert would
        // otherwise paste whatever the selection already held.
        if (pasted.items.empty())
            co_return;
        // Must come before the write, which replaces the content that is to be put back.
        if (services_.primaryRestore)
            co_await services_.primaryRestore->lend();
        const std::int64_t changeCount = co_await services_.primarySelection->write(std::move(pasted), OwnWriteMarker::standard);
        // The count returned by the write tells the restore which change of PRIMARY is the lent
        // one.
        if (services_.primaryRestore)
            services_.primaryRestore->giveBackLater(changeCount);
    }
    co_await post(keystroke);
}

Task<PasteKeystroke> PasteKeystrokePoster::pasteClipboard(std::optional<PasteboardPayload> pasted)
{
    const PasteKeystroke keystroke = co_await keystrokeForFrontWindow();
    // Only Shift+Insert needs the content in hand, so the clipboard is read just for a terminal
    // whose caller passed none. A Ctrl+V window reads the clipboard itself.
    if (keystroke == PasteKeystroke::shiftInsert && !pasted) {
        PasteboardSnapshot snapshot = co_await services_.clipboard->read(clipboardCopyPolicy);
        pasted = PasteboardPayload{std::move(snapshot.items)};
    }
    // Bound to a name first (see rule 2 in Task.h).
    PasteboardPayload content = pasted ? std::move(*pasted) : PasteboardPayload();
    // For Ctrl+V the content may be empty here, since paste looks at it only for Shift+Insert.
    co_await paste(keystroke, std::move(content));
    co_return keystroke;
}

std::vector<std::shared_ptr<PasteboardAccessing>> PasteKeystrokePoster::selectionsPastedBy(PasteKeystroke keystroke) const
{
    // Shift+Insert lists the clipboard as well as PRIMARY, with PRIMARY first.
    if (keystroke == PasteKeystroke::shiftInsert)
        return {services_.primarySelection, services_.clipboard};
    return {services_.clipboard};
}

std::string_view PasteKeystrokePoster::name(PasteKeystroke keystroke)
{
    return keystroke == PasteKeystroke::shiftInsert ? "Shift+Insert" : "Ctrl+V";
}

} // namespace tavlo
