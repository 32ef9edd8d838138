#include "TavloDomain/ConcealedMarker.h"

#include <algorithm>
#include <string>

namespace tavlo {

void markConcealed(PasteboardPayload& payload)
{
    for (PasteboardItemSnapshot& item : payload.items) {
        const bool marked =
            std::any_of(item.representations.begin(), item.representations.end(),
                        [](const PasteboardRepresentation& representation) { return representation.type == concealedType; });
        if (!marked)
            item.representations.push_back({std::string(concealedType), {}});
    }
}

} // namespace tavlo
