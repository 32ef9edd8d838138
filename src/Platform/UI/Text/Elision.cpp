// Elision by a search over how many characters the line keeps.
#include "Platform/UI/Text/Elision.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Text/TextParagraphs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace tavlo::ui {
namespace {

constexpr std::string_view ellipsis = "\u2026";
// No line shows more than this many bytes from either end of a text, so a clip of megabytes in one
// paragraph is elided as fast as a sentence.
constexpr std::size_t shownBytes = 16 * 1024;
// The start of a long line that the line breaker measures first.
constexpr std::size_t sampledBytes = 4096;
// How close to the bound a candidate's width read off the whole line must come to be set apart.
constexpr double readMargin = 1;

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// What the elided line may show: the start of the first paragraph for a tail, else the text's
// start and end (no more of each than a line can show) with line breaks as spaces.
std::string shownPart(std::string_view rest, TruncationMode mode)
{
    if (mode == TruncationMode::tail)
        return std::string(firstParagraph(rest.substr(0, shownBytes)));
    if (rest.size() <= 2 * shownBytes)
        return withBreaksAsSpaces(rest);
    std::size_t endStart = rest.size() - shownBytes;
    while (endStart < rest.size() && isContinuationByte(rest[endStart]))
        ++endStart;
    std::string_view end = rest.substr(endStart);
    if (mode == TruncationMode::head)
        return withBreaksAsSpaces(end);
    return withBreaksAsSpaces(rest.substr(0, shownBytes)) + withBreaksAsSpaces(end);
}

// The largest k in 0...count for which `fits(k)` holds, where it holds for 0 and for every k below
// one that holds. The search starts at `guess` and gallops away from it, so a good guess costs a
// few measured candidates where a search from 0 costs twice the logarithm of the count.
template <typename Fits> std::size_t largestFitting(std::size_t count, std::size_t guess, Fits fits)
{
    std::size_t low = 0;
    std::size_t high = count + 1;
    guess = std::min(guess, count);
    if (guess > 0 && fits(guess)) {
        low = guess;
        for (std::size_t step = 1; low + step <= count; step *= 2) {
            if (!fits(low + step)) {
                high = low + step;
                break;
            }
            low += step;
        }
    } else if (guess > 0) {
        high = guess;
        for (std::size_t step = 1; step < high; step *= 2) {
            if (fits(high - step)) {
                low = high - step;
                break;
            }
            high -= step;
        }
    }
    while (high - low > 1) {
        std::size_t middle = low + (high - low) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

// How many of the characters ending at `bounds` are likely to fit `room` beside the ellipsis, were
// they as wide on average, byte for byte, as those of the measured `sample`.
std::size_t likelyKept(const std::vector<std::size_t>& bounds, std::string_view sample, double sampleWidth, double room)
{
    if (sampleWidth <= 0 || room <= 0)
        return 0;
    const auto bytes = static_cast<std::size_t>(room / sampleWidth * static_cast<double>(sample.size()));
    const auto fitting = static_cast<std::size_t>(std::upper_bound(bounds.begin(), bounds.end(), bytes) - bounds.begin());
    return fitting == 0 ? 0 : fitting - 1;
}

} // namespace

std::string elidedLine(std::string_view rest, std::string_view lineText, double maxWidth, TruncationMode mode, const TextSetter& setter)
{
    if (std::isinf(maxWidth))
        return std::string(lineText) + std::string(ellipsis);
    // Where not even the ellipsis fits (a stack asking for a text's smallest width), nothing else can.
    if (!TextSetter::fits(setter.width(ellipsis), maxWidth))
        return std::string(ellipsis);
    std::string shown = shownPart(rest, mode);
    std::vector<std::size_t> bounds{0};
    CharacterIterator characters(shown);
    while (auto character = characters.next())
        bounds.push_back(static_cast<std::size_t>(character->data() - shown.data()) + character->size());
    std::string_view whole = shown;
    std::size_t count = bounds.size() - 1;
    auto candidate = [&](std::size_t kept) {
        std::string_view head = whole.substr(0, bounds[mode == TruncationMode::middle ? (kept + 1) / 2 : kept]);
        std::string_view tail = whole.substr(bounds[count - (mode == TruncationMode::middle ? kept / 2 : kept)]);
        switch (mode) {
        case TruncationMode::tail:
            return std::string(withoutTrailingSpace(head)) + std::string(ellipsis);
        case TruncationMode::head:
            return std::string(ellipsis) + std::string(withoutLeadingSpace(tail));
        case TruncationMode::middle:
            break;
        }
        return std::string(withoutTrailingSpace(head)) + std::string(ellipsis) + std::string(withoutLeadingSpace(tail));
    };
    // The line breaker measured the line (or its first `sampledBytes`) before finding it too long,
    // so the guess mostly costs no shaping. The estimate falls a character short about a third of
    // the time (the count is rounded down, and a cut drops the space it ends on): one character
    // more is guessed, since a guess one too many is settled by the same two candidates as the
    // right one, and one too few by four.
    const std::string_view sample = lineText.substr(0, sampledBytes);
    const double ellipsisWidth = setter.width(ellipsis);
    const std::size_t guess = likelyKept(bounds, sample, setter.width(sample), maxWidth - ellipsisWidth) + 1;
    const auto measured = [&](std::size_t k) { return TextSetter::fits(setter.width(candidate(k)), maxWidth); };
    // A tail's candidates are starts of the sample the line breaker set: their widths are read off
    // that setting where the measurer keeps it, and only a candidate within a point of the bound
    // is set apart (kerning against the ellipsis and joining at the cut move a width far less).
    // The one kept is set once more, and should even it not fit, the candidates are all set.
    const std::size_t shared = static_cast<std::size_t>(std::ranges::mismatch(whole, sample).in1 - whole.begin());
    const auto read = [&](std::size_t k) -> std::optional<bool> {
        const std::size_t head = withoutTrailingSpace(whole.substr(0, bounds[k])).size();
        const std::optional<double> width =
            mode == TruncationMode::tail && head <= shared ? setter.prefixWidth(sample, head) : std::nullopt;
        if (!width || std::abs(*width + ellipsisWidth - maxWidth) <= readMargin)
            return std::nullopt;
        return *width + ellipsisWidth < maxWidth;
    };
    std::size_t kept = largestFitting(count, guess, [&](std::size_t k) {
        const std::optional<bool> known = read(k);
        return known ? *known : measured(k);
    });
    if (kept > 0 && !measured(kept))
        kept = largestFitting(count, guess, measured);
    return candidate(kept);
}

} // namespace tavlo::ui
