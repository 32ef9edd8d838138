// The delimited-table test: the same number of delimiters outside quotes on every line, and fields
// that are short, free of code characters and, with one delimiter per line, not sentences.
#include "TavloDetection/StructuredShape.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "TavloDetection/CharacterWalk.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr std::size_t mostTableLines = 2000;
constexpr std::size_t mostWordsOfASingleDelimiterField = 3;
constexpr std::size_t longestAverageField = 40;
constexpr std::string_view codeCharacters = "(){}=;<>";

struct Delimiter {
    char byte;
    std::string_view name;
};

// Tried in this order, and the first that passes every test wins.
constexpr Delimiter delimiters[] = {{'\t', "tsv"}, {',', "csv"}, {';', "csv"}};

// Per line, the delimiters outside double quotes; none when a line ends inside quotes.
std::optional<std::vector<std::size_t>> delimiterCounts(const std::vector<std::string_view>& lines, char delimiter)
{
    std::vector<std::size_t> counts;
    counts.reserve(lines.size());
    for (std::string_view line : lines) {
        // Leading tabs are dropped as indentation before counting: a tab and "x" count 0, so
        // tab-indented lines alone do not make a table.
        if (delimiter == '\t')
            line.remove_prefix(std::min(line.find_first_not_of('\t'), line.size()));
        bool quoted = false;
        std::size_t count = 0;
        for (const char byte : line) {
            // Quotes just toggle, so a doubled quote inside a field leaves the state unchanged;
            // "a,b",c counts one comma.
            if (byte == '"')
                quoted = !quoted;
            else if (byte == delimiter && !quoted)
                ++count;
        }
        if (quoted)
            return std::nullopt;
        counts.push_back(count);
    }
    return counts;
}

bool fieldsLookTabular(const std::vector<std::string_view>& lines, char delimiter, std::size_t perLine)
{
    std::size_t totalLength = 0;
    std::size_t fields = 0;
    for (const std::string_view line : lines) {
        // windowLines drops empty lines, so back() has a byte to read. "Hello, world." has one
        // comma and a full stop, and is refused.
        if (perLine == 1 && std::string_view(".!?:").find(line.back()) != std::string_view::npos)
            return false;
        for (const std::string_view piece : splitPieces(line, std::string_view(&delimiter, 1))) {
            const std::string_view field = trimmed(piece, isSpaceOrTab);
            // A field that opens with a quote may hold code characters; an unquoted "f(x)" refuses
            // the whole table for this delimiter.
            if (!field.starts_with('"') && std::ranges::any_of(field, [delimiter](char byte) {
                    return byte != delimiter && codeCharacters.find(byte) != std::string_view::npos;
                }))
                return false;
            // "We went home early, then slept" fails on its first field of four words.
            if (perLine == 1 && ASCIIBytes::nonEmptyPieceCount(field, ' ') > mostWordsOfASingleDelimiterField)
                return false;
            totalLength += characterLength(field);
            ++fields;
        }
    }
    // The division drops the remainder: 3 fields with 122 characters average 40 and pass, 123
    // characters give 41 and fail. The first test keeps the divisor from being zero.
    return fields > 0 && totalLength / fields <= longestAverageField;
}

} // namespace

std::optional<std::string> StructuredShape::csvDelimiter(std::string_view window)
{
    const std::vector<std::string_view> lines = windowLines(window, mostTableLines);
    // Equal counts say something only across lines; this also makes front() below valid.
    if (lines.size() < 2)
        return std::nullopt;
    for (const auto& [delimiter, name] : delimiters) {
        const std::optional<std::vector<std::size_t>> counts = delimiterCounts(lines, delimiter);
        if (!counts)
            continue;
        const std::size_t perLine = counts->front();
        if (perLine == 0 || std::ranges::any_of(*counts, [perLine](std::size_t count) { return count != perLine; }))
            continue;
        // One delimiter per line is thin evidence: two lines such as "Yes, sure" and "No, thanks"
        // are refused, while a third such line takes them on to the field test. A single semicolon
        // is refused for any number of lines, a single tab for none.
        if ((delimiter == ',' && lines.size() == 2 && perLine == 1) || (delimiter == ';' && perLine == 1))
            continue;
        if (fieldsLookTabular(lines, delimiter, perLine))
            return std::string(name);
    }
    return std::nullopt;
}

} // namespace tavlo
