// The three stored variants of a thumbnail.
#pragma once

#include <array>

namespace tavlo {

enum class ThumbnailSize {
    row, // list rows
    card, // cards
    preview, // previews
};

// The order in which variants are rendered, written, checked and removed: the largest first.
inline constexpr std::array<ThumbnailSize, 3> thumbnailVariantOrder{ThumbnailSize::preview, ThumbnailSize::card, ThumbnailSize::row};

// The longest side a variant may have.
constexpr int thumbnailVariantCap(ThumbnailSize size)
{
    switch (size) {
    case ThumbnailSize::row:
        return 256;
    case ThumbnailSize::card:
        return 1024;
    case ThumbnailSize::preview:
        return 1600;
    }
    return 1600;
}

} // namespace tavlo
