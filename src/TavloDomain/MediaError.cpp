#include "TavloDomain/MediaError.h"

namespace tavlo {

std::string_view MediaError::caseName() const
{
    switch (case_) {
    case Case::undecodableImage:
        return "undecodableImage";
    case Case::unsupportedType:
        return "unsupportedType";
    case Case::fileUnavailable:
        return "fileUnavailable";
    case Case::filePreviewFailed:
        return "quickLookFailed";
    case Case::writeFailed:
        return "writeFailed";
    }
    return "writeFailed";
}

const char* MediaError::what() const noexcept
{
    switch (case_) {
    case Case::undecodableImage:
        return "The image could not be decoded; the clip may hold a damaged or unsupported picture.";
    case Case::unsupportedType:
        return "This kind of content has no preview or text recognition.";
    case Case::fileUnavailable:
        return "The file could not be read; it may have been moved or deleted.";
    case Case::filePreviewFailed:
        return "The file's preview could not be made.";
    case Case::writeFailed:
        return "The thumbnail could not be written; check the space and permissions of the cache folder.";
    }
    return "The media operation failed.";
}

} // namespace tavlo
