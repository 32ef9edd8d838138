// The media services' own error for what the media helper could not give: its failure's case, or
// `ifHelperBrokeDown` when the helper broke down over the content.
#pragma once

#include "Platform/MediaHelper/MediaDecoding.h"
#include "TavloDomain/MediaError.h"

namespace tavlo {

MediaError mediaErrorOf(const MediaDecodingError& error, MediaError::Case ifHelperBrokeDown);

} // namespace tavlo
