// What a clip's thumbnail (and its recognised text) is drawn from, read without the clip's whole
// detail: the detail of a copied folder of many thousand files runs to tens of megabytes, and a
// thumbnail needs one image or one file of it.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/RepresentationRef.h"

#include <array>
#include <optional>
#include <string_view>

namespace tavlo {

// The representation types a thumbnail (and text recognition) is made from, in no order of
// preference: the first representation of the clip with one of them is taken.
inline constexpr std::array<std::string_view, 6> imageRepresentationTypes{
    "public.png", "public.tiff", "public.jpeg", "public.heic", "com.compuserve.gif", "com.adobe.pdf",
};
bool isImageRepresentationType(std::string_view type);

struct ThumbnailSource {
    // The clip's first representation of an image type, by item and then by its order in the item.
    std::optional<RepresentationRef> image;
    // The first of the clip's referenced files, by item, that exists now.
    std::optional<URL> reachableFile;
};

} // namespace tavlo
