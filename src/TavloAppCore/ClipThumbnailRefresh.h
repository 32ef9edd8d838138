// Making the thumbnail of one clip from its stored content, and the kinds of clips that get one.
//
// The media scheduler calls it in the background for clips of a media kind without a thumbnail
// key; the panel calls it when a card needs the image of such a clip. It runs on its caller's
// executor and keeps no state; nothing here is logged, and whether to try again is the caller's
// matter.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/ThumbnailProviding.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

// The kinds whose clips get thumbnails: image, PDF and file.
bool isMediaKind(ContentKind kind);

// Makes the clip's thumbnail from its first image representation, or, when it has none or its bytes
// cannot be read, from its first reachable file; stores the key on the clip when the summary's key
// differs, and gives the key. None when the clip is gone, nothing can be drawn or the provider
// fails. A caller whose task is cancelled gets none and nothing is stored for it.
Task<std::optional<std::string>> refreshClipThumbnail(ClipSummary summary, std::shared_ptr<ClipStore> clips,
                                                      std::shared_ptr<ThumbnailProviding> thumbnails);

} // namespace tavlo
