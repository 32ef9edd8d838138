// Hashing of the pasteboard records: representations, items, snapshots and payloads.
#include "TavloDomain/PasteboardSnapshot.h"

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/PasteboardPayload.h"

std::size_t std::hash<tavlo::PasteboardRepresentation>::operator()(const tavlo::PasteboardRepresentation& representation) const noexcept
{
    return tavlo::HashCombiner()
        .add(representation.type)
        .add(std::string_view(reinterpret_cast<const char*>(representation.data.data()), representation.data.size()))
        .value();
}

std::size_t std::hash<tavlo::PasteboardItemSnapshot>::operator()(const tavlo::PasteboardItemSnapshot& item) const noexcept
{
    return tavlo::HashCombiner().add(item.representations).value();
}

std::size_t std::hash<tavlo::PasteboardSnapshot>::operator()(const tavlo::PasteboardSnapshot& snapshot) const noexcept
{
    return tavlo::HashCombiner().add(snapshot.changeCount).add(snapshot.items).add(snapshot.declaredTypes).value();
}

std::size_t std::hash<tavlo::PasteboardPayload>::operator()(const tavlo::PasteboardPayload& payload) const noexcept
{
    return tavlo::HashCombiner().add(payload.items).value();
}
