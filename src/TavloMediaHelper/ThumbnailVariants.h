// The three variants of one thumbnail, one image per ThumbnailSize.
#pragma once

#include "TavloDomain/CGImageBox.h"
#include "TavloDomain/ThumbnailSize.h"

namespace tavlo {

struct ThumbnailVariants {
    CGImageBox preview;
    CGImageBox card;
    CGImageBox row;

    const CGImageBox& operator[](ThumbnailSize size) const
    {
        switch (size) {
        case ThumbnailSize::preview:
            return preview;
        case ThumbnailSize::card:
            return card;
        case ThumbnailSize::row:
            return row;
        }
        return row;
    }
    CGImageBox& operator[](ThumbnailSize size) { return const_cast<CGImageBox&>(static_cast<const ThumbnailVariants&>(*this)[size]); }
};

} // namespace tavlo
