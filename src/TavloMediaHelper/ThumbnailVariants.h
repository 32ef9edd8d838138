// The three variants of one thumbnail, one image per ThumbnailSize.
#pragma once

#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ThumbnailSize.h"

namespace tavlo {

struct ThumbnailVariants {
    SharedBitmap preview;
    SharedBitmap card;
    SharedBitmap row;

    const SharedBitmap& operator[](ThumbnailSize size) const
    {
        switch (size) {
        case ThumbnailSize::preview:
            return preview;
        case ThumbnailSize::card:
            return card;
        case ThumbnailSize::row:
            return row;
        }
        // Reached only by a value outside the three enumerators.
        return row;
    }
    // Goes through the const overload so that the choice of member is written once. The cast only
    // takes off the const added here, since this overload is called on a non-const object.
    SharedBitmap& operator[](ThumbnailSize size) { return const_cast<SharedBitmap&>(static_cast<const ThumbnailVariants&>(*this)[size]); }
};

} // namespace tavlo
