#include "TavloDomain/ThumbnailSource.h"

#include <algorithm>

namespace tavlo {

bool isImageRepresentationType(std::string_view type)
{
    return std::ranges::find(imageRepresentationTypes, type) != imageRepresentationTypes.end();
}

} // namespace tavlo
