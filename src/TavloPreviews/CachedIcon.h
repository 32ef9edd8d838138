// A square of `size` points showing an application's or a file type's icon from the environment's
// preview cache, made once into it when the cache has none. Until it arrives a file type shows the
// "doc" symbol at 60 % of the size in the tertiary text colour and an application shows nothing;
// an application without an icon ends as the unknown-source badge.
//
// The outcome of a load is kept with the key it was made for and counts only while that key is
// the view's: a badge that moves to another application shows that application's icon or its
// placeholder, never the previous one's icon or missing badge.
#pragma once

#include "TavloPreviews/ClipPreviewCache.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct CachedIcon {
    ClipPreviewCache::IconKey key;
    double size = 0;

    static constexpr double symbolScale = 0.6;

    ui::View body(ui::Context& context) const;

    bool operator==(const CachedIcon&) const = default;
};

} // namespace tavlo
