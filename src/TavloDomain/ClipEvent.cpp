// Hashing of ClipEvent.
#include "TavloDomain/ClipEvent.h"

#include "TavloDomain/HashCombiner.h"

// Hashes the same six members that equality compares, so absent optionals such as url take part as
// well.
std::size_t std::hash<tavlo::ClipEvent>::operator()(const tavlo::ClipEvent& event) const noexcept
{
    return tavlo::HashCombiner()
        .add(event.kind)
        .add(event.at)
        .add(event.app)
        .add(event.windowTitle)
        .add(event.url)
        .add(event.shape)
        .value();
}
