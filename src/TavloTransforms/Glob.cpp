// Glob matching by plain searches for the parts, left to right: the leftmost occurrence of each
// middle part leaves the most room for the rest, so no backtracking is ever needed.
#include "TavloTransforms/Glob.h"

#include "Platform/Text/TextPieces.h"

namespace tavlo {

Glob::Glob(std::string pattern) : pattern_(std::move(pattern))
{
    for (const std::string_view part : splitPieces(pattern_, "*"))
        parts_.emplace_back(part);
}

bool Glob::matches(std::string_view text) const
{
    if (parts_.size() < 2)
        return text == pattern_;
    if (!text.starts_with(parts_.front()))
        return false;
    text.remove_prefix(parts_.front().size());
    for (std::size_t index = 1; index + 1 < parts_.size(); ++index) {
        if (parts_[index].empty())
            continue;
        const std::size_t found = text.find(parts_[index]);
        if (found == std::string_view::npos)
            return false;
        text.remove_prefix(found + parts_[index].size());
    }
    return text.ends_with(parts_.back());
}

} // namespace tavlo
