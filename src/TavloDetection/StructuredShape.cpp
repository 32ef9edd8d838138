// No shape tests yet: no text has a shape.
#include "TavloDetection/StructuredShape.h"

namespace tavlo {

std::optional<StructuredShape> StructuredShape::detect(std::string_view, std::int64_t)
{
    return std::nullopt;
}

} // namespace tavlo
