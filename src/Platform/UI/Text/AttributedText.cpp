/*
 * Builds styled text piece by piece, growing the text and its runs together so that the run
 * lengths always add up to the text's size.
 */
#include "Platform/UI/Text/AttributedText.h"

namespace tavlo::ui {

void AttributedText::append(std::string_view piece, const Attributes& attributes)
{
    if (piece.empty())
        return;
    text.append(piece);
    // "ab" then "c" with equal attributes make one run of 3 bytes, not two runs.
    if (!runs.empty() && runs.back().attributes == attributes) {
        runs.back().length += piece.size();
        return;
    }
    runs.push_back(Run{piece.size(), attributes});
}

void AttributedText::append(std::string_view piece)
{
    append(piece, Attributes{});
}

void AttributedText::append(const AttributedText& other)
{
    for (const auto& [piece, attributes] : other.pieces())
        append(piece, *attributes);
}

// The views and pointers refer into `text` and `runs`, so they hold only until either changes.
std::vector<std::pair<std::string_view, const AttributedText::Attributes*>> AttributedText::pieces() const
{
    std::vector<std::pair<std::string_view, const Attributes*>> pieces;
    pieces.reserve(runs.size());
    std::size_t offset = 0;
    for (const Run& run : runs) {
        pieces.emplace_back(std::string_view(text).substr(offset, run.length), &run.attributes);
        offset += run.length;
    }
    return pieces;
}

} // namespace tavlo::ui
