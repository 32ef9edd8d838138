/*
 * Forwards each call to the peek model after locking the weak link for the length of that call.
 */
#include "TavloAppCore/PeekModelStrip.h"

#include "TavloAppCore/PeekModel.h"

namespace tavlo {

bool PeekModelStrip::isActive() const
{
    const std::shared_ptr<PeekModel> peek = peek_.lock();
    return peek && peek->isActive.get();
}

void PeekModelStrip::start()
{
    if (const std::shared_ptr<PeekModel> peek = peek_.lock())
        peek->start();
}

void PeekModelStrip::highlightNext()
{
    if (const std::shared_ptr<PeekModel> peek = peek_.lock())
        peek->highlightNext();
}

Task<void> PeekModelStrip::pasteHighlighted()
{
    // The owning pointer lives in the coroutine frame, so the model cannot be destroyed while its
    // paste is suspended.
    const std::shared_ptr<PeekModel> peek = peek_.lock();
    if (!peek)
        co_return;
    co_await peek->pasteHighlighted();
}

} // namespace tavlo
