/*
 * Translates what the media helper reports into the smaller set of cases that the media services
 * throw.
 */
#include "TavloMedia/DecodingFailure.h"

namespace tavlo {

MediaError mediaErrorOf(const MediaDecodingError& error, MediaError::Case ifHelperBrokeDown)
{
    // Without a failure there is no verdict on the content, so the caller's choice decides.
    if (!error.failure())
        return MediaError(ifHelperBrokeDown);
    switch (*error.failure()) {
    case MediaFailure::unsupportedType:
        return MediaError(MediaError::Case::unsupportedType);
    case MediaFailure::filePreviewFailed:
    case MediaFailure::notAPicture:
        return MediaError(MediaError::Case::filePreviewFailed);
    case MediaFailure::encodingFailed:
        return MediaError(MediaError::Case::writeFailed);
    // Listed instead of a default, so a compiler can warn when a new failure is not handled.
    case MediaFailure::undecodableImage:
    case MediaFailure::recognitionFailed:
        break;
    }
    return MediaError(MediaError::Case::undecodableImage);
}

} // namespace tavlo
