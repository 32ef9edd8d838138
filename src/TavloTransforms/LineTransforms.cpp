// The line transforms over splitLines. Lines stay views into the input until the text is put back
// together, so sorting and filtering move no text.
#include "TavloTransforms/LineTransforms.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/Collator.h"
#include "Platform/Text/Normalization.h"
#include "Platform/Text/Trimming.h"
#include "TavloTransforms/LineSplit.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

namespace tavlo::LineTransforms {

namespace {

struct NumberedLine {
    std::string_view text;
    std::size_t position;
};

// Whether one line comes before another in a sort: by the case- and width-blind order, then by
// the order that sees case, then by input position, which never flips when descending.
class LineOrder {
public:
    LineOrder(std::string_view localeIdentifier, bool descending)
        : ignoringCase_(localeIdentifier, Collator::Strength::secondary), seeingCase_(localeIdentifier, Collator::Strength::tertiary),
          descending_(descending)
    {
    }

    bool operator()(const NumberedLine& left, const NumberedLine& right) const
    {
        for (const Collator* collator : {&ignoringCase_, &seeingCase_}) {
            const std::weak_ordering order = collator->compare(left.text, right.text);
            if (order != 0)
                return descending_ ? order > 0 : order < 0;
        }
        return left.position < right.position;
    }

private:
    Collator ignoringCase_;
    Collator seeingCase_;
    bool descending_;
};

std::size_t decimalDigitCount(std::size_t number)
{
    std::size_t digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

// The spaces and tabs that start a line.
std::string_view indentation(std::string_view line)
{
    return line.substr(0, std::min(line.find_first_not_of(" \t"), line.size()));
}

// The pieces of the text between spaces and tabs, empty ones dropped.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = text.find_first_not_of(" \t");
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(" \t", end);
    }
    return pieces;
}

// The output lines of one input line of more than `width` characters.
void wrapLine(std::string_view line, std::size_t width, std::vector<std::string>& output)
{
    const std::string_view indent = indentation(line);
    const std::vector<std::string_view> pieces = words(line.substr(indent.size()));
    if (pieces.empty()) {
        output.emplace_back(line);
        return;
    }
    const std::size_t indentLength = characterCount(indent);
    std::string current(indent);
    current += pieces.front();
    std::size_t currentLength = indentLength + characterCount(pieces.front());
    for (std::size_t index = 1; index < pieces.size(); ++index) {
        const std::size_t wordLength = characterCount(pieces[index]);
        if (currentLength + 1 + wordLength > width) {
            output.push_back(std::move(current));
            current.assign(indent);
            current += pieces[index];
            currentLength = indentLength + wordLength;
            continue;
        }
        current += ' ';
        current += pieces[index];
        currentLength += 1 + wordLength;
    }
    output.push_back(std::move(current));
}

} // namespace

std::string sorted(std::string_view text, std::string_view localeIdentifier, bool descending)
{
    const LineSplit split = splitLines(text);
    std::vector<NumberedLine> lines;
    lines.reserve(split.lines.size());
    for (std::size_t position = 0; position < split.lines.size(); ++position)
        lines.push_back({split.lines[position], position});
    const LineOrder order(localeIdentifier, descending);
    std::sort(lines.begin(), lines.end(), std::cref(order));
    std::vector<std::string_view> ordered;
    ordered.reserve(lines.size());
    for (const NumberedLine& line : lines)
        ordered.push_back(line.text);
    return split.reassembled(ordered);
}

std::string unique(std::string_view text)
{
    const LineSplit split = splitLines(text);
    std::unordered_set<std::string> seen;
    std::vector<std::string_view> kept;
    for (std::string_view line : split.lines) {
        if (seen.insert(normalized(line, NormalizationForm::nfc)).second)
            kept.push_back(line);
    }
    return split.reassembled(kept);
}

std::string reversed(std::string_view text)
{
    const LineSplit split = splitLines(text);
    std::vector<std::string_view> lines(split.lines.rbegin(), split.lines.rend());
    return split.reassembled(lines);
}

std::string numbered(std::string_view text)
{
    const LineSplit split = splitLines(text);
    const std::size_t width = decimalDigitCount(split.lines.size());
    std::vector<std::string> lines;
    lines.reserve(split.lines.size());
    for (std::size_t index = 0; index < split.lines.size(); ++index) {
        const std::string number = std::to_string(index + 1);
        std::string line(width - number.size(), ' ');
        line += number;
        line += ". ";
        line += split.lines[index];
        lines.push_back(std::move(line));
    }
    return split.reassembled(lines);
}

std::string joined(std::string_view text, std::string_view separator)
{
    std::string result;
    for (std::string_view line : splitLines(text).lines) {
        const std::string_view content = trimmed(line, isSpaceOrTab);
        if (content.empty())
            continue;
        if (!result.empty())
            result += separator;
        result += content;
    }
    return result;
}

std::string wrapped(std::string_view text, std::int64_t width)
{
    const auto limit = static_cast<std::size_t>(std::max<std::int64_t>(width, 1));
    const LineSplit split = splitLines(text);
    std::vector<std::string> lines;
    lines.reserve(split.lines.size());
    for (std::string_view line : split.lines) {
        if (characterCount(line) <= limit)
            lines.emplace_back(line);
        else
            wrapLine(line, limit, lines);
    }
    return split.reassembled(lines);
}

} // namespace tavlo::LineTransforms
