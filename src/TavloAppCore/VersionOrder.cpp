#include "TavloAppCore/VersionOrder.h"

namespace tavlo {

namespace {

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// The digits of the run starting at `position`, without leading zeros; `position` moves past it.
std::string_view digitRun(std::string_view text, std::size_t& position)
{
    const std::size_t start = position;
    while (position < text.size() && isDigit(text[position]))
        ++position;
    std::string_view run = text.substr(start, position - start);
    while (run.size() > 1 && run.front() == '0')
        run.remove_prefix(1);
    return run;
}

} // namespace

std::strong_ordering compareVersions(std::string_view left, std::string_view right)
{
    std::size_t l = 0;
    std::size_t r = 0;
    while (l < left.size() && r < right.size()) {
        if (isDigit(left[l]) && isDigit(right[r])) {
            const std::string_view leftRun = digitRun(left, l);
            const std::string_view rightRun = digitRun(right, r);
            // Without leading zeros, a longer run is a larger number.
            if (auto order = leftRun.size() <=> rightRun.size(); order != 0)
                return order;
            if (auto order = leftRun <=> rightRun; order != 0)
                return order;
            continue;
        }
        // UTF-8 bytes order as their code points do.
        const auto leftByte = static_cast<unsigned char>(left[l++]);
        const auto rightByte = static_cast<unsigned char>(right[r++]);
        if (auto order = leftByte <=> rightByte; order != 0)
            return order;
    }
    return (left.size() - l) <=> (right.size() - r);
}

} // namespace tavlo
