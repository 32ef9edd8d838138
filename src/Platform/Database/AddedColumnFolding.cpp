/*
 * Rewrites batches of SQL so that added columns become part of the CREATE TABLE statements that
 * precede them. Each batch is cut into statements, and a small tokenizer reads just enough of each
 * one to recognise an added column or a creation. A map from table name to statement index,
 * carried across all batches, says which earlier statement a column may still be written into.
 * Statements that cannot be folded are kept in order, and some of them empty that map, so the
 * order in which statements are visited decides the result.
 */
#include "Platform/Database/AddedColumnFolding.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

namespace tavlo {
namespace {

bool isSpace(char character)
{
    // The character functions take an unsigned char value or EOF; a negative char, as in UTF-8
    // text, would be undefined behaviour.
    return std::isspace(static_cast<unsigned char>(character)) != 0;
}

bool isWordCharacter(char character)
{
    return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '_' || character == '$';
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The statements of a batch, each without its closing semicolon. SQLite decides where one ends,
// so a semicolon inside a string or a trigger's body stays inside its statement.
std::vector<std::string> statementsOf(std::string_view batch)
{
    std::vector<std::string> statements;
    std::size_t start = 0;
    for (std::size_t end = batch.find(';'); end != std::string_view::npos; end = batch.find(';', end + 1)) {
        // sqlite3_complete needs a terminated string that includes the semicolon, hence the copy.
        // When it says no, `start` stays put and the candidate grows to the next semicolon: a
        // trigger's "BEGIN DELETE FROM a; END;" is accepted only at the second one.
        const std::string candidate(batch.substr(start, end + 1 - start));
        if (!sqlite3_complete(candidate.c_str()))
            continue;
        if (const std::string_view statement = trimmed(batch.substr(start, end - start)); !statement.empty())
            statements.emplace_back(statement);
        start = end + 1;
    }
    // A last statement without a semicolon is kept as well.
    if (const std::string_view rest = trimmed(batch.substr(start)); !rest.empty())
        statements.emplace_back(rest);
    return statements;
}

// Reads SQL text a token at a time, passing over white space and comments.
class Tokens {
public:
    explicit Tokens(std::string_view text, std::size_t position = 0) : text_(text), position_(position) { }

    // The offset where the next token begins, after any gap, so text inserted there lands behind a
    // comment rather than inside it.
    std::size_t position()
    {
        skipGaps();
        return position_;
    }

    // The next token: a word, a quoted name or string, or one character of punctuation.
    std::string_view next()
    {
        skipGaps();
        const std::size_t start = position_;
        // An empty view means the end of the text and nothing else, since even an empty quoted
        // name is returned with its two quotes.
        if (position_ == text_.size())
            return {};
        const char first = text_[position_];
        if (isWordCharacter(first)) {
            while (position_ < text_.size() && isWordCharacter(text_[position_]))
                ++position_;
        } else if (const std::optional<char> closing = closingQuote(first)) {
            for (++position_; position_ < text_.size(); ++position_) {
                if (text_[position_] != *closing)
                    continue;
                // A doubled quote stands for itself, except within brackets.
                if (first != '[' && position_ + 1 < text_.size() && text_[position_ + 1] == *closing) {
                    ++position_;
                    continue;
                }
                break;
            }
            // Steps over the closing quote; an unterminated quote has already reached the end, and
            // the minimum keeps the position there.
            position_ = std::min(position_ + 1, text_.size());
        } else {
            ++position_;
        }
        return text_.substr(start, position_ - start);
    }

    // Consumes the token whether or not it matches. A caller that may need to go back reads from a
    // copy of the Tokens, which holds only a view and an offset.
    bool nextIs(std::string_view keyword) { return lowered(next()) == keyword; }

private:
    static std::optional<char> closingQuote(char opening)
    {
        switch (opening) {
        case '\'':
        case '"':
        case '`':
            return opening;
        case '[':
            return ']';
        default:
            return std::nullopt;
        }
    }

    void skipGaps()
    {
        while (position_ < text_.size()) {
            if (isSpace(text_[position_])) {
                ++position_;
            } else if (text_.substr(position_, 2) == "--") {
                const std::size_t end = text_.find('\n', position_);
                position_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(position_, 2) == "/*") {
                const std::size_t end = text_.find("*/", position_ + 2);
                position_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    std::string_view text_;
    std::size_t position_;
};

// A table's name as SQLite compares it: unquoted and without regard to case. Empty for a name
// with a schema before it, which is left alone.
std::string tableName(Tokens& tokens)
{
    std::string_view name = tokens.next();
    if (name.empty())
        return {};
    // Looks ahead on a copy, so `tokens` stays just after the name. For "main.t" the name read is
    // "main", and the dot makes the result empty.
    if (Tokens peek = tokens; peek.next() == ".")
        return {};
    if (name.front() == '"' || name.front() == '`' || name.front() == '[')
        name = name.substr(1, name.size() - 2);
    return lowered(name);
}

// Where SQLite puts a column added to this CREATE TABLE: at the comma before the first table
// constraint, or else at the parenthesis that closes the column list.
std::optional<std::size_t> addedColumnPosition(std::string_view createTable, std::size_t afterName)
{
    static constexpr std::array<std::string_view, 5> constraintWords{"constraint", "primary", "unique", "check", "foreign"};
    Tokens tokens(createTable, afterName);
    // A table made with AS SELECT has no column list here, so there is no place for a column.
    if (tokens.next() != "(")
        return std::nullopt;
    int depth = 1;
    while (true) {
        // Taken before the token is read, so that `at` is the offset of the comma or parenthesis
        // itself.
        const std::size_t at = tokens.position();
        const std::string_view token = tokens.next();
        if (token.empty())
            return std::nullopt;
        if (token == "(") {
            ++depth;
        } else if (token == ")") {
            // Only the parenthesis matching the first one ends the list; the one closing
            // DECIMAL(10, 2) merely brings the depth from 2 back to 1.
            if (--depth == 0)
                return at;
        } else if (token == "," && depth == 1) {
            // Only a comma between list entries counts. A column named "check" in quotes is no
            // constraint, because its token keeps the quotes.
            Tokens peek = tokens;
            const std::string word = lowered(peek.next());
            if (std::find(constraintWords.begin(), constraintWords.end(), word) != constraintWords.end())
                return at;
        }
    }
}

struct AddedColumn {
    std::string table;
    // A view into the statement that was parsed, valid only until that string is changed or moved.
    std::string_view definition;
};

std::optional<AddedColumn> addedColumn(std::string_view statement)
{
    Tokens tokens(statement);
    if (!tokens.nextIs("alter") || !tokens.nextIs("table"))
        return std::nullopt;
    std::string table = tableName(tokens);
    if (table.empty() || !tokens.nextIs("add"))
        return std::nullopt;
    // The word COLUMN is optional: in "ADD note TEXT" the word read is "note", so the position
    // returns to just after ADD.
    Tokens afterAdd = tokens;
    if (!afterAdd.nextIs("column"))
        afterAdd = tokens;
    const std::string_view definition = trimmed(statement.substr(afterAdd.position()));
    if (definition.empty())
        return std::nullopt;
    return AddedColumn{std::move(table), definition};
}

// The kinds differ in what they do to the tables open for folding: `createTable` adds one,
// `otherCreation` and `insertion` leave them alone, and `other` closes them all.
enum class StatementKind { createTable, otherCreation, insertion, other };

StatementKind kindOf(std::string_view statement, std::string* createdTable)
{
    Tokens tokens(statement);
    const std::string first = lowered(tokens.next());
    if (first == "insert")
        return StatementKind::insertion;
    if (first != "create")
        return StatementKind::other;
    if (!tokens.nextIs("table"))
        return StatementKind::otherCreation;
    Tokens afterTable = tokens;
    // With IF NOT EXISTS the table may already be there and this text go unused, so a column
    // written into it could be lost.
    if (afterTable.nextIs("if"))
        return StatementKind::otherCreation;
    *createdTable = tableName(tokens);
    return createdTable->empty() ? StatementKind::otherCreation : StatementKind::createTable;
}

} // namespace

std::string foldAddedColumns(std::span<const std::string_view> batches)
{
    std::vector<std::string> statements;
    // The tables an added column may still be folded into, by name: their statement's index.
    std::map<std::string, std::size_t> foldable;
    for (const std::string_view batch : batches) {
        for (std::string& statement : statementsOf(batch)) {
            if (const std::optional<AddedColumn> column = addedColumn(statement)) {
                // `column->definition` points into `statement`, which is therefore moved away only
                // on the path that does not fold.
                if (const auto target = foldable.find(column->table); target != foldable.end()) {
                    std::string& createTable = statements[target->second];
                    Tokens tokens(createTable);
                    tokens.next(); // CREATE
                    tokens.next(); // TABLE
                    tableName(tokens);
                    // The position is searched afresh for each column, so several columns added to
                    // one table follow each other in their original order.
                    if (const std::optional<std::size_t> at = addedColumnPosition(createTable, tokens.position())) {
                        // With "b TEXT", "CREATE TABLE t(a INT, UNIQUE(a))" is split at its comma,
                        // offset 20, and becomes "CREATE TABLE t(a INT, b TEXT, UNIQUE(a))". The
                        // table stays in the map for further columns.
                        createTable.insert(*at, ", " + std::string(column->definition));
                        continue;
                    }
                }
                // The column stays an ALTER TABLE, and no table created before it is folded into
                // any more.
                foldable.clear();
                statements.push_back(std::move(statement));
                continue;
            }
            std::string created;
            switch (kindOf(statement, &created)) {
            case StatementKind::createTable:
                // The index this statement gets from the push below. It stays right because
                // folding edits strings in place and nothing is removed from the vector.
                foldable[created] = statements.size();
                break;
            case StatementKind::otherCreation:
            case StatementKind::insertion:
                break;
            case StatementKind::other:
                // A drop or a rename, for example, can change what a name refers to, so later
                // columns must run after this statement rather than move ahead of it.
                foldable.clear();
                break;
            }
            statements.push_back(std::move(statement));
        }
    }
    std::string batch;
    // Puts back the semicolon that splitting removed.
    for (const std::string& statement : statements)
        batch += statement + ";\n";
    return batch;
}

} // namespace tavlo
