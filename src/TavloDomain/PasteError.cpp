#include "TavloDomain/PasteError.h"

namespace tavlo {

std::string_view PasteError::caseName() const
{
    switch (case_) {
    case Case::payloadUnavailable:
        return "payloadUnavailable";
    case Case::pasteboardWriteFailed:
        return "pasteboardWriteFailed";
    }
    return "pasteboardWriteFailed";
}

const char* PasteError::what() const noexcept
{
    switch (case_) {
    case Case::payloadUnavailable:
        return "There is nothing to paste: the clip has no content that can be placed on the clipboard.";
    case Case::pasteboardWriteFailed:
        return "The clipboard could not be written; if it pasted a file, check the space and permissions of the "
               "runtime folder.";
    }
    return "The clipboard could not be written.";
}

} // namespace tavlo
