// A stored text that the user pastes on demand or by typing its abbreviation. Its body may hold
// placeholders of the template language.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SnippetID.h"
#include "TavloDomain/TagID.h"
#include "TavloSupport/Timestamp.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct Snippet {
    SnippetID id;
    std::string title;
    std::string body;
    std::optional<std::string> abbreviation; // unique among live snippets; the store enforces it
    std::optional<std::string> folder;
    std::int64_t useCount;
    Timestamp modifiedAt;
    std::optional<std::vector<std::uint8_t>> richText; // the formatted body, opaque bytes
    std::vector<PinboardID> pinboards;
    std::vector<TagID> tags;
    std::optional<double> sortOrder; // absent until the user orders snippets

    // Present rich text makes the snippet rich, even when it holds no bytes.
    bool isRich() const { return richText.has_value(); }

    bool operator==(const Snippet&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::Snippet> {
    std::size_t operator()(const tavlo::Snippet& snippet) const noexcept
    {
        return tavlo::HashCombiner()
            .add(snippet.id)
            .add(snippet.title)
            .add(snippet.body)
            .add(snippet.abbreviation)
            .add(snippet.folder)
            .add(snippet.useCount)
            .add(snippet.modifiedAt)
            .add(snippet.richText)
            .add(snippet.pinboards)
            .add(snippet.tags)
            .add(snippet.sortOrder)
            .value();
    }
};
