#include "TavloSystem/PasteboardError.h"

namespace tavlo {

PasteboardError PasteboardError::readTimedOut(PasteboardSnapshot partial)
{
    return PasteboardError(Case::readTimedOut, std::move(partial));
}

const char* PasteboardError::what() const noexcept
{
    switch (case_) {
    case Case::readTimedOut:
        return "Reading the clipboard took too long; the program that owns it did not answer in time.";
    case Case::changedDuringRead:
        return "The clipboard changed while it was being read; read it again.";
    case Case::superseded:
        return "A newer clipboard read replaced this one before it started.";
    case Case::writeFailed:
        return "The clipboard refused the write; another program may hold it, or the display is gone.";
    }
    return "The clipboard could not be used.";
}

} // namespace tavlo
