// The snippet editor's working copy of a snippet: title, body, keyword as typed, pinboards and
// tags. It writes nothing anywhere; the editor compares it with the opened snippet and turns it
// back into a snippet on save.
//
// A keyword is normalised as the snippet keyword rules say: white space and line ends trimmed at
// both ends, then the user's keyword prefix dropped from the start however often it is typed (the
// stored form may carry it). It is malformed when, once normalised and not empty, it holds any
// white space or has more than 32 characters as the user sees them. `prefix` is always the user's
// keyword prefix.
#pragma once

#include "TavloDomain/PinboardID.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/TagID.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct SnippetDraft {
    static constexpr std::size_t keywordMaximumLength = 32;

    std::string title;
    std::string body;
    std::string keyword;
    std::vector<PinboardID> pinboards;
    std::vector<TagID> tags;

    static SnippetDraft of(const Snippet& snippet, std::string_view prefix);
    static std::string normalizedKeyword(std::string_view keyword, std::string_view prefix);

    bool keywordIsMalformed(std::string_view prefix) const;
    bool hasTitleAndBody() const;
    // The opened snippet with the draft's fields: the title trimmed, the body as typed, the
    // normalised keyword (none when empty); every other field the opened snippet's.
    Snippet snippet(const Snippet& opened, std::string_view prefix) const;
    // Removes the first occurrence, else appends.
    void togglePinboard(const PinboardID& board);
    void toggleTag(const TagID& tag);

    bool operator==(const SnippetDraft&) const = default;
};

} // namespace tavlo
