// Cutting one text clip into several: by lines, by non-empty lines, by a separator (paragraphs
// when the separator is only line feeds) or into the columns of a CSV table. Nothing fails;
// malformed CSV is read by the rules of the reader below.
#include "TavloTransforms/ShapeRenderer.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "TavloTransforms/LineSplit.h"

#include <algorithm>

namespace tavlo::ShapeRenderer {

namespace {

bool isBlankLine(std::string_view line)
{
    return trimmedWhiteSpace(line).empty();
}

// The characters of a text, as views, walked once.
class CharacterWalk {
public:
    // The walk keeps a view, so the text must outlive it. The list of starts ends with the end of
    // the text, which is why count() is one less than its size and operator[] may read index + 1.
    explicit CharacterWalk(std::string_view text) : text_(text) { findCharacterStarts(text, starts_); }

    std::size_t count() const { return starts_.size() - 1; }
    std::string_view operator[](std::size_t index) const { return text_.substr(starts_[index], starts_[index + 1] - starts_[index]); }

private:
    std::string_view text_;
    std::vector<std::uint32_t> starts_;
};

// A carriage return and line feed form one character in the walk, so "\r\n" ends one record and
// not two.
bool isRecordEnd(std::string_view character)
{
    return character == "\n" || character == "\r\n" || character == "\r";
}

} // namespace

std::vector<std::string> split(const std::string& text, const SplitRule& rule)
{
    switch (rule.ruleCase()) {
    case SplitRule::Case::lines: {
        // An empty text gives no parts at all, whereas blank lines within a longer text are kept
        // in this case.
        if (text.empty())
            return {};
        const LineSplit lines = splitLines(text);
        return {lines.lines.begin(), lines.lines.end()};
    }
    case SplitRule::Case::nonEmptyLines: {
        std::vector<std::string> parts;
        for (std::string_view line : splitLines(text).lines)
            if (!isBlankLine(line))
                parts.emplace_back(line);
        return parts;
    }
    case SplitRule::Case::separator:
        return splitBySeparator(text, rule.separatorText());
    case SplitRule::Case::csvColumns:
        return csvColumns(text);
    }
    return {};
}

std::vector<std::string> splitBySeparator(const std::string& text, const std::string& separator)
{
    // There is nothing to cut at, so the whole text, trimmed, is the only part, or there is none
    // if it was only white space.
    if (separator.empty()) {
        const std::string_view whole = trimmedWhiteSpace(text);
        return whole.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(whole)};
    }
    // The pairs must be replaced before the lone carriage returns; the other way round, each
    // "\r\n" would become two line feeds and look like a paragraph break.
    const std::string normalised = replacedAll(replacedAll(text, "\r\n", "\n"), "\r", "\n");
    const std::string cut = replacedAll(separator, "\r\n", "\n");
    std::vector<std::string> paragraphs;
    std::vector<std::string_view> pieces;
    // Two or more line feeds ask for paragraphs, and their number makes no difference: "\n\n" and
    // "\n\n\n" both cut at every run of blank lines, including lines that hold only spaces. A
    // single "\n" is an ordinary separator.
    if (cut.size() >= 2 && std::all_of(cut.begin(), cut.end(), [](char byte) { return byte == '\n'; })) {
        // appendParagraphLine reads the last paragraph, so there must be one before the first
        // line.
        paragraphs.emplace_back();
        for (std::string_view line : splitPieces(normalised, "\n"))
            appendParagraphLine(line, paragraphs);
        // The pieces are views into `paragraphs`, which is declared outside this branch to live
        // until the parts are copied and must not change from here on.
        pieces.assign(paragraphs.begin(), paragraphs.end());
    } else {
        pieces = piecesBetween(normalised, cut);
    }
    std::vector<std::string> parts;
    for (std::string_view piece : pieces)
        if (const std::string_view trimmed = trimmedWhiteSpace(piece); !trimmed.empty())
            parts.emplace_back(trimmed);
    return parts;
}

// A blank line opens a new paragraph only if the last one has text, so a run of them opens just
// one: "a", "b", "", "", "c" become "a\nb" and "c". emplace_back may move the strings and leave
// `last` dangling, so nothing uses it afterwards.
void appendParagraphLine(std::string_view line, std::vector<std::string>& paragraphs)
{
    std::string& last = paragraphs.back();
    if (isBlankLine(line)) {
        if (!last.empty())
            paragraphs.emplace_back();
        return;
    }
    if (!last.empty())
        last.push_back('\n');
    last.append(line);
}

// Turns the rows on their side: each column becomes one text with a line per row. A short row adds
// an empty line where it has no field, which keeps the columns aligned: the rows "a,b" and "c"
// give "a\nc" and "b\n".
std::vector<std::string> csvColumns(const std::string& text)
{
    const std::vector<std::vector<std::string>> rows = csvRows(text, csvDelimiter(text));
    std::size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    std::vector<std::string> result(columns);
    for (std::size_t column = 0; column < columns; ++column) {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (row > 0)
                result[column].push_back('\n');
            if (column < rows[row].size())
                result[column].append(rows[row][column]);
        }
    }
    return result;
}

// Counts the candidates in the first record only, and only outside quotes, so a comma within a
// quoted heading has no say.
char csvDelimiter(std::string_view text)
{
    const CharacterWalk characters(text);
    std::size_t tabs = 0;
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool insideQuotes = false;
    for (std::size_t index = 0; index < characters.count(); ++index) {
        const std::string_view character = characters[index];
        if (character == "\"") {
            // A doubled quote inside a quoted field flips this twice and so leaves the state as it
            // was.
            insideQuotes = !insideQuotes;
            continue;
        }
        if (insideQuotes)
            continue;
        if (character == "\n" || character == "\r\n")
            break;
        tabs += character == "\t";
        commas += character == ",";
        semicolons += character == ";";
    }
    // Tabs win a tie, while semicolons must outnumber commas: one of each gives a comma, as does a
    // text with no candidate.
    if (tabs >= commas && tabs >= semicolons && tabs > 0)
        return '\t';
    if (semicolons > commas)
        return ';';
    return ',';
}

// Reads the text in one pass with two flags: insideQuotes makes delimiters and line ends plain
// content, and fieldQuoted records that the current field has already had its quoted part. An
// unclosed quote takes in the rest of the text as one field.
std::vector<std::vector<std::string>> csvRows(std::string_view text, char delimiter)
{
    const CharacterWalk characters(text);
    const std::string_view delimiterCharacter(&delimiter, 1);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool fieldQuoted = false;
    bool insideQuotes = false;
    for (std::size_t index = 0; index < characters.count(); ++index) {
        const std::string_view character = characters[index];
        if (insideQuotes) {
            if (character != "\"") {
                field.append(character);
                continue;
            }
            // Two quotes in a row inside a quoted field stand for one, and the second is skipped
            // here so that it does not close the field: "a""b" is read as a"b.
            if (index + 1 < characters.count() && characters[index + 1] == "\"") {
                field.push_back('"');
                ++index;
                continue;
            }
            insideQuotes = false;
            continue;
        }
        // A quote opens a quoted field only at the field's start. Elsewhere it is ordinary
        // content, so a"b keeps its quote, and text after a closing quote is added to the same
        // field.
        if (character == "\"" && field.empty() && !fieldQuoted) {
            insideQuotes = fieldQuoted = true;
        } else if (character == delimiterCharacter) {
            row.push_back(std::move(field));
            // A moved-from string has no specified content, so it is cleared before the next field
            // is built in it; the same goes for `row` below.
            field.clear();
            fieldQuoted = false;
        } else if (isRecordEnd(character)) {
            row.push_back(std::move(field));
            rows.push_back(std::move(row));
            field.clear();
            row.clear();
            fieldQuoted = false;
        } else {
            field.append(character);
        }
    }
    // Stores a last record that has no line end. "a," still has a field in `row`, so its empty
    // second field is kept, while a text ending in a line end adds no further row.
    if (!field.empty() || !row.empty() || fieldQuoted) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    // A blank line was read as one empty field and is dropped here; a line with just a delimiter
    // has two empty fields and stays.
    std::erase_if(rows, [](const std::vector<std::string>& fields) { return fields.size() == 1 && fields[0].empty(); });
    return rows;
}

} // namespace tavlo::ShapeRenderer
