// The three stored variants of a thumbnail.
#pragma once

namespace tavlo {

enum class ThumbnailSize {
    row, // list rows
    card, // cards
    preview, // previews
};

} // namespace tavlo
