// The snippet a drag inside the program carries, to reorder snippets by dropping one on another:
// {"snippet":{"uuid":"…"}} under "com.pemtar.tavlo.snippet-reference", offered to this process
// only, so no other application learns of it. Data that is not such an object, or names an
// identifier that is not a UUID, decodes to nothing; keys beside "snippet" are ignored.
//
// `load` reads the first provider carrying the type whose data decodes, in the providers' order:
// one whose data is missing or does not decode is passed over for the next; providers without the
// type are never asked.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/DragDrop/ItemProvider.h"
#include "TavloDomain/SnippetID.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct SnippetDragReference {
    static constexpr std::string_view typeName = "com.pemtar.tavlo.snippet-reference";

    SnippetID snippet;

    // Compact JSON.
    std::string encoded() const;
    static std::optional<SnippetDragReference> decoded(std::string_view data);
    // One representation, for this process only, handing over the bytes encoded now.
    ui::ItemProvider itemProvider() const;
    // Main executor.
    static Task<std::optional<SnippetID>> load(std::vector<ui::ItemProvider> providers);

    bool operator==(const SnippetDragReference&) const = default;
};

} // namespace tavlo
