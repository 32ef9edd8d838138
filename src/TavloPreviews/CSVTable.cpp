/*
 * Reads delimited text in one pass, character by character. The parser first makes sure the text
 * is valid UTF-8 and picks the delimiter from the first line. It then walks the characters with a
 * single flag for being inside quotes, and tells a builder when to add text, end a field or end a
 * row. The builder applies the limits on kept rows and fields while it goes on counting, so the
 * parser itself needs no knowledge of them. Rows are evened out only after the last one has ended,
 * because any row can still raise the column count.
 */
#include "TavloPreviews/CSVTable.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDomain/HashCombiner.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tavlo {

namespace {

// The characters of a text, one view each: every byte alone when the text is plain ASCII without
// CR LF, else the grapheme clusters.
class CharacterCursor {
public:
    explicit CharacterCursor(std::string_view text) : text_(text)
    {
        if (!isEveryByteACharacter(text))
            starts_ = characterStarts(text);
    }

    std::size_t count() const { return starts_.empty() ? text_.size() : starts_.size() - 1; }
    std::string_view operator[](std::size_t index) const
    {
        if (starts_.empty())
            return text_.substr(index, 1);
        return text_.substr(starts_[index], starts_[index + 1] - starts_[index]);
    }

private:
    std::string_view text_;
    // Empty when each byte is a character of its own. Otherwise it holds the start of each
    // character and then the end of the text: "é," gives 0, 2, 3, which makes two characters.
    std::vector<std::uint32_t> starts_;
};

// A CR LF pair is one character here, so looking at its first code point ends one row for the
// pair, not two.
bool isNewlineCharacter(std::string_view character)
{
    return isNewline(firstCodePoint(character));
}

// The rows read so far and the row and field being read.
class TableBuilder {
public:
    explicit TableBuilder(CSVTable& table) : table_(table) { }

    bool fieldIsEmpty() const { return !fieldHasText_; }
    bool rowHasFields() const { return fieldCount_ > 0; }

    void appendToField(std::string_view character)
    {
        // Set even when the text is dropped. The field_ string stays empty for fields past the
        // limits, so testing it instead would let a quotation mark in the middle of such a field
        // open a quoted section.
        fieldHasText_ = true;
        if (keepsCurrentField())
            field_.append(character);
    }

    void endField()
    {
        if (keepsCurrentField())
            row_.push_back(std::move(field_));
        // The string may have been moved from just above, and clear() brings it back to a known
        // empty state.
        field_.clear();
        fieldHasText_ = false;
        ++fieldCount_;
    }

    void endRow()
    {
        // A row of one empty field is a blank line, or a line of one empty quoted field.
        const bool isBlank = fieldCount_ == 0 && !fieldHasText_;
        // The blank test has to come before this call, which clears fieldHasText_ and raises
        // fieldCount_. For a blank line the empty field added here is thrown away by resetRow().
        endField();
        if (isBlank) {
            resetRow();
            return;
        }
        ++table_.rowCount;
        // Rows past the kept ones count here as well, so a long row 300 still widens the 200 kept
        // rows in fillRows().
        table_.columnCount = std::max(table_.columnCount, std::min<std::int64_t>(fieldCount_, CSVTable::maximumKeptFields));
        if (keepsRows())
            table_.rows.push_back(std::move(row_));
        resetRow();
    }

    // Call this after the last endRow(). It only ever lengthens rows, since columnCount is at
    // least the number of fields kept in each of them.
    void fillRows()
    {
        for (auto& row : table_.rows)
            row.resize(static_cast<std::size_t>(table_.columnCount));
    }

private:
    bool keepsRows() const { return static_cast<std::int64_t>(table_.rows.size()) < CSVTable::maximumKeptRows; }
    bool keepsCurrentField() const { return keepsRows() && fieldCount_ < CSVTable::maximumKeptFields; }

    void resetRow()
    {
        row_.clear();
        fieldCount_ = 0;
    }

    CSVTable& table_;
    std::vector<std::string> row_;
    std::string field_;
    bool fieldHasText_ = false;
    std::int64_t fieldCount_ = 0; // fields ended in this row, kept or not
};

} // namespace

// Only single-byte characters are compared, so a comma joined with a combining mark isn't counted.
// For "a;b;c,d" the counts are comma 1, tab 0 and semicolon 2, which gives the semicolon.
char CSVTable::sniffDelimiter(std::string_view firstLine)
{
    static constexpr std::array<char, 3> candidates{',', '\t', ';'};
    std::array<std::size_t, 3> counts{};
    CharacterCursor characters(firstLine);
    for (std::size_t index = 0; index < characters.count(); ++index) {
        const std::string_view character = characters[index];
        if (character.size() != 1)
            continue;
        for (std::size_t candidate = 0; candidate < candidates.size(); ++candidate)
            counts[candidate] += character.front() == candidates[candidate];
    }
    std::size_t best = 0;
    for (std::size_t candidate = 1; candidate < candidates.size(); ++candidate)
        if (counts[candidate] > counts[best])
            best = candidate;
    return candidates[best];
}

CSVTable CSVTable::parse(std::string_view text, bool isComplete)
{
    if (!isValidUTF8(text)) {
        const std::string repaired = repairedUTF8(text);
        // The fields are copied into the table's own strings, so the result doesn't depend on the
        // repaired text, which ends with this block.
        return parse(repaired, isComplete);
    }
    std::string_view firstLine = text.substr(0, std::min(text.find('\n'), text.size()));
    // A first line shorter than the text means that a line feed was found, so a CR at its end
    // belongs to a CR LF pair.
    if (!firstLine.empty() && firstLine.size() < text.size() && firstLine.back() == '\r')
        firstLine.remove_suffix(1);
    const char delimiter = sniffDelimiter(firstLine);

    CSVTable table;
    table.isComplete = isComplete;
    table.isTabSeparated = delimiter == '\t';
    TableBuilder builder(table);
    const CharacterCursor characters(text);
    const std::string_view delimiterText(&delimiter, 1);
    bool quoted = false;
    for (std::size_t index = 0; index < characters.count(); ++index) {
        const std::string_view character = characters[index];
        // Inside quotes, delimiters and newlines are plain text. Two quotation marks in a row add
        // one and skip the second, so "a ""b""",c gives the fields a "b" and c.
        if (quoted) {
            if (character != "\"") {
                builder.appendToField(character);
                continue;
            }
            if (index + 1 < characters.count() && characters[index + 1] == "\"") {
                builder.appendToField(character);
                ++index;
                continue;
            }
            quoted = false; // the character after the closing quote is read as outside
            continue;
        }
        // A quotation mark opens a quoted section only at the start of a field. In a"b it is kept
        // as text.
        if (character == "\"" && builder.fieldIsEmpty())
            quoted = true;
        else if (character == delimiterText)
            builder.endField();
        else if (isNewlineCharacter(character))
            builder.endRow();
        else
            builder.appendToField(character);
    }
    // Ends a last row that has no newline after it, including one left inside an open quote. "a,"
    // has one ended field and becomes a row of two, while a text that ends in a newline adds
    // nothing more.
    if (!builder.fieldIsEmpty() || builder.rowHasFields())
        builder.endRow();
    builder.fillRows();
    return table;
}

} // namespace tavlo

std::size_t std::hash<tavlo::CSVTable>::operator()(const tavlo::CSVTable& table) const noexcept
{
    tavlo::HashCombiner hash;
    hash.add(table.rows).add(table.rowCount).add(table.columnCount).add(table.isComplete).add(table.isTabSeparated);
    return hash.value();
}
