/*
 * Grows text and runs together, so the run lengths add up to the text's size, which cutting by
 * byte offset relies on.
 */
#include "Platform/UI/Text/ImportedRichText.h"

#include <algorithm>
#include <cassert>

namespace tavlo::ui {

void ImportedRichText::append(std::string_view piece, const Style& style)
{
    // An empty piece would otherwise add a zero-length run.
    if (piece.empty())
        return;
    text.append(piece);
    if (!runs.empty() && runs.back().style == style) {
        runs.back().length += piece.size();
        return;
    }
    runs.push_back(Run{piece.size(), style});
}

ImportedRichText ImportedRichText::prefix(std::size_t byteCount) const
{
    assert(byteCount <= text.size());
    ImportedRichText cut;
    std::size_t offset = 0;
    for (const Run& run : runs) {
        if (offset >= byteCount)
            break;
        // With runs of 5 and 4 bytes, a cut at 7 takes 5, then 2.
        const std::size_t length = std::min(run.length, byteCount - offset);
        cut.append(std::string_view(text).substr(offset, length), run.style);
        offset += run.length;
    }
    return cut;
}

} // namespace tavlo::ui
