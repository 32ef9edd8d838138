// Snippets. The snippet repository implements it; every operation is asynchronous and throws on
// failure.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/SnippetID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

class SnippetStore {
public:
    virtual ~SnippetStore() = default;

    // All live snippets, in the snippet order.
    virtual Task<std::vector<Snippet>> snippets() = 0;
    // At most `limit` snippets for the text: the one whose abbreviation equals it (ignoring case)
    // first, then full-text matches; for empty text the most used.
    virtual Task<std::vector<Snippet>> searchSnippets(std::string text, std::int64_t limit) = 0;
    // Inserts or updates a snippet: invalidName for a title empty once trimmed; the abbreviation is
    // trimmed too, an empty one counting as none, and abbreviationTaken when another live snippet
    // has it.
    virtual Task<void> saveSnippet(Snippet snippet) = 0;
    // Deletes the snippet (a tombstone with blanked content) and its memberships.
    virtual Task<void> deleteSnippet(SnippetID snippet) = 0;
    // Counts one use and notes its time; notFound for no live snippet.
    virtual Task<void> recordSnippetUse(SnippetID snippet) = 0;
    // Moves the snippet to the position (from 0, clamped) of the user's order and renumbers the
    // order; notFound for no live snippet.
    virtual Task<void> setSnippetOrder(SnippetID snippet, std::int64_t position) = 0;
};

} // namespace tavlo
