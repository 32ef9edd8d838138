#include "TavloSystem/PasteKeystrokePoster.h"

#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/KeystrokeSynthesizing.h"
#include "TavloSystem/OwnWriteMarker.h"
#include "TavloSystem/PasteboardAccessing.h"
#include "TavloSystem/PasteboardError.h"

#include <cassert>

namespace tavlo {

const ReadPolicy PasteKeystrokePoster::clipboardCopyPolicy{64 << 20, 256 << 20, {}, Duration::milliseconds(250)};

PasteKeystrokePoster::PasteKeystrokePoster(Services services) : services_(std::move(services))
{
    assert(services_.synthesizer && services_.frontmost && services_.clipboard && services_.primarySelection);
}

Task<PasteKeystroke> PasteKeystrokePoster::keystrokeForFrontWindow()
{
    const std::optional<WindowClass> windowClass = co_await services_.frontmost->currentWindowClass();
    co_return pasteKeystroke(windowClass);
}

Task<void> PasteKeystrokePoster::post(PasteKeystroke keystroke)
{
    if (keystroke == PasteKeystroke::shiftInsert)
        co_await services_.synthesizer->post(shiftInsertCombo());
    else
        co_await services_.synthesizer->pasteShortcut();
}

// PRIMARY is not recorded as an own write: capture watches the clipboard only.
Task<PasteKeystroke> PasteKeystrokePoster::pasteClipboard(std::optional<PasteboardPayload> pasted)
{
    const PasteKeystroke keystroke = co_await keystrokeForFrontWindow();
    if (keystroke == PasteKeystroke::shiftInsert) {
        if (!pasted) {
            PasteboardSnapshot snapshot = co_await services_.clipboard->read(clipboardCopyPolicy);
            pasted = PasteboardPayload{std::move(snapshot.items)};
        }
        // Shift+Insert would paste an older selection where Ctrl+V pastes nothing.
        if (pasted->items.empty())
            co_return keystroke;
        [[maybe_unused]] const std::int64_t changeCount =
            co_await services_.primarySelection->write(std::move(*pasted), OwnWriteMarker::standard);
    }
    co_await post(keystroke);
    co_return keystroke;
}

std::string_view PasteKeystrokePoster::name(PasteKeystroke keystroke)
{
    return keystroke == PasteKeystroke::shiftInsert ? "Shift+Insert" : "Ctrl+V";
}

} // namespace tavlo
