// Thumbnails of image, PDF and file clips, in three stored variants named by one key. The thumbnail
// service, a serialised service, implements it.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/Text/URL.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ThumbnailSize.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavlo {

class ThumbnailProviding {
public:
    virtual ~ThumbnailProviding() = default;

    // The stored variant of the key, from memory when cached; none when it does not exist.
    virtual Task<std::optional<SharedBitmap>> thumbnail(std::string key, ThumbnailSize size) = 0;
    // Renders and stores the variants from encoded image data of the pasteboard type and gives their
    // key; equal content gives the equal key. Throws when the data gives no image.
    virtual Task<std::string> makeThumbnail(ClipID clip, std::vector<std::uint8_t> data, std::string type) = 0;
    // The same for a file.
    virtual Task<std::string> makeFileThumbnail(ClipID clip, URL file) = 0;
    // Deletes every variant of the keys, stored and cached.
    virtual Task<void> removeThumbnails(std::vector<std::string> keys) = 0;
    // Deletes every stored thumbnail whose key is not kept; gives how many keys went.
    virtual Task<std::int64_t> pruneThumbnails(std::set<std::string> keeping) = 0;
};

} // namespace tavlo
