/*
 * Splits text into lines of coloured runs. For each token, run finds the end with a scan method,
 * chooses a role and hands the range to emit, which cuts it at line feeds for emitPart. emitPart
 * appends to the last line and keeps lastSignificant_, atTextStart_ and atLineStart_ up to date.
 * identifierRole reads those fields, so a token's role has to be chosen before it is emitted.
 * Comment openers and quote characters come from the table that rulesOf picks; other differences
 * between languages are tested in place.
 */
#include "TavloPreviews/SyntaxTokenizer.h"

#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <array>
#include <unordered_set>

namespace tavlo {

struct SyntaxTokenizer::Rules {
    std::vector<std::u32string_view> lineCommentOpeners;
    std::u32string_view blockOpener;
    std::u32string_view blockCloser;
    bool apostropheOpensString;
    bool backquoteOpensString;
};

namespace {

using Role = TavloSyntaxColor;

bool isASCIIDigit(char32_t scalar)
{
    return scalar >= U'0' && scalar <= U'9';
}

// Code is mostly ASCII: its classes are answered without asking ICU.
bool isWordLetter(char32_t scalar)
{
    if (scalar < 0x80)
        return (scalar >= U'a' && scalar <= U'z') || (scalar >= U'A' && scalar <= U'Z');
    return isAlphabetic(scalar);
}

bool isSpace(char32_t scalar)
{
    if (scalar < 0x80)
        return scalar == U' ' || (scalar >= U'\t' && scalar <= U'\r');
    return isWhiteSpace(scalar);
}

bool startsUppercase(char32_t scalar)
{
    if (scalar < 0x80)
        return scalar >= U'A' && scalar <= U'Z';
    return isUppercase(scalar);
}

bool isIdentifierStart(char32_t scalar)
{
    return scalar == U'_' || isWordLetter(scalar);
}

bool isIdentifierPart(char32_t scalar)
{
    return scalar == U'_' || isASCIIDigit(scalar) || isWordLetter(scalar);
}

bool isMarkupIdentifierPart(char32_t scalar)
{
    return isIdentifierPart(scalar) || scalar == U'-';
}

// Letters and dots are accepted without checking the number's form, so 0xFF, 1_000 and 3.14 are
// each one run. A sign is not accepted: 1e-5 becomes 1e, - and 5.
bool isNumberPart(char32_t scalar)
{
    return scalar == U'_' || scalar == U'.' || isASCIIDigit(scalar) || isWordLetter(scalar);
}

bool isWhiteSpaceNotLineFeed(char32_t scalar)
{
    return scalar != U'\n' && isSpace(scalar);
}

bool isSyntaxPunctuation(char32_t scalar)
{
    static constexpr std::u32string_view punctuation = U"{}[]()<>;,.:=+-*/%!&|^~?";
    return scalar < 0x80 && punctuation.find(scalar) != std::u32string_view::npos;
}

bool isLiteralWord(std::string_view word)
{
    static const std::unordered_set<std::string_view> words{
        "true", "false", "null", "nil", "None", "True", "False", "undefined", "NULL", "NaN", "yes", "no",
    };
    return words.contains(word);
}

bool isMarkup(SyntaxLanguage language)
{
    return language == SyntaxLanguage::xml || language == SyntaxLanguage::html;
}

// position must not pass the end, or substr throws. An empty prefix never matches, which is how a
// language without block comments is turned down.
bool startsWith(std::u32string_view scalars, std::size_t position, std::u32string_view prefix)
{
    return !prefix.empty() && scalars.substr(position, prefix.size()) == prefix;
}

void appendScalar(std::string& text, char32_t scalar)
{
    const bool isScalarValue = scalar <= 0x10FFFF && (scalar < 0xD800 || scalar > 0xDFFF);
    appendUTF8(text, isScalarValue ? scalar : replacementCharacter);
}

// The tables are function-local statics, built on first use and kept until the program ends, so
// the reference that the constructor stores stays valid. Fields are given by position: line
// openers, block opener, block closer, then the apostrophe and backquote flags.
const SyntaxTokenizer::Rules& rulesOf(SyntaxLanguage language)
{
    using Rules = SyntaxTokenizer::Rules;
    static const Rules slashes{{U"//"}, U"/*", U"*/", false, false};
    static const Rules script{{U"//"}, U"/*", U"*/", true, true};
    static const Rules hashOnly{{U"#"}, {}, {}, true, false};
    static const Rules cFamily{{U"//"}, U"/*", U"*/", true, false};
    static const Rules php{{U"//", U"#"}, U"/*", U"*/", true, false};
    static const Rules shell{{U"#"}, {}, {}, true, true};
    static const Rules sql{{U"--"}, U"/*", U"*/", true, false};
    static const Rules json{{}, {}, {}, false, false};
    static const Rules markup{{}, U"<!--", U"-->", true, false};
    static const Rules css{{}, U"/*", U"*/", true, false};
    switch (language) {
    case SyntaxLanguage::swift:
    case SyntaxLanguage::rust:
        return slashes;
    case SyntaxLanguage::javascript:
    case SyntaxLanguage::typescript:
    case SyntaxLanguage::go:
        return script;
    case SyntaxLanguage::python:
    case SyntaxLanguage::ruby:
    case SyntaxLanguage::yaml:
        return hashOnly;
    case SyntaxLanguage::java:
    case SyntaxLanguage::kotlin:
    case SyntaxLanguage::c:
    case SyntaxLanguage::cpp:
    case SyntaxLanguage::csharp:
    case SyntaxLanguage::plain:
        return cFamily;
    case SyntaxLanguage::php:
        return php;
    case SyntaxLanguage::shell:
        return shell;
    case SyntaxLanguage::sql:
        return sql;
    case SyntaxLanguage::json:
        return json;
    case SyntaxLanguage::xml:
    case SyntaxLanguage::html:
        return markup;
    case SyntaxLanguage::css:
        return css;
    }
    return cFamily;
}

} // namespace

// The text and the keyword tables are held by view and reference, so both must outlive the call to
// run. Starting with one line gives emitPart a last line to append to, and makes an empty text
// yield one empty line.
SyntaxTokenizer::SyntaxTokenizer(std::u32string_view scalars, SyntaxLanguage language, const SyntaxKeywords& keywords)
    : scalars_(scalars), language_(language), keywords_(keywords), rules_(rulesOf(language)), lines_(1)
{
}

// Called on an rvalue, since it moves lines_ out and leaves the scan state used up. Each branch
// moves position forward by at least one scalar, which is what ends the loop.
std::vector<SyntaxRun::Line> SyntaxTokenizer::run() &&
{
    std::size_t position = 0;
    while (position < scalars_.size()) {
        const char32_t scalar = scalars_[position];
        // Must come before the whitespace test: isSpace accepts a line feed, but the scan there
        // stops at it, so position would never advance.
        if (scalar == U'\n') {
            lines_.emplace_back();
            atLineStart_ = true;
            ++position;
            continue;
        }
        if (isSpace(scalar)) {
            const std::size_t end = scanWhile(position, isWhiteSpaceNotLineFeed);
            emit(position, end, Role::plain);
            position = end;
            continue;
        }
        if (const std::size_t end = scanComment(position); end > position) {
            emit(position, end, Role::comment);
            position = end;
            continue;
        }
        const char32_t next = position + 1 < scalars_.size() ? scalars_[position + 1] : 0;
        std::size_t end = position + 1;
        Role role;
        if (scalar == U'"' || (scalar == U'\'' && rules_.apostropheOpensString) || (scalar == U'`' && rules_.backquoteOpensString)) {
            end = scanString(position);
            role = stringRole(end);
        } else if (scalar == U'$' && language_ == SyntaxLanguage::shell && isIdentifierStart(next)) {
            end = scanWhile(position + 1, isIdentifierPart);
            role = Role::type;
        } else if (scalar == U'@' && isIdentifierStart(next)) {
            end = scanWhile(position + 1, isIdentifierPart);
            role = Role::attribute;
        } else if (isASCIIDigit(scalar) || (scalar == U'.' && isASCIIDigit(next))) {
            end = scanWhile(position + 1, isNumberPart);
            role = Role::number;
        } else if (isIdentifierStart(scalar)) {
            end = scanIdentifier(position);
            role = identifierRole(position, end);
        } else {
            role = isSyntaxPunctuation(scalar) ? Role::punctuation : Role::plain;
        }
        emit(position, end, role);
        position = end;
    }
    return std::move(lines_);
}

std::size_t SyntaxTokenizer::scanWhile(std::size_t position, bool (*accepts)(char32_t)) const
{
    while (position < scalars_.size() && accepts(scalars_[position]))
        ++position;
    return position;
}

// The caller has already accepted the first scalar. In markup a hyphen continues a name, so
// data-id is one identifier, while in other languages it makes three tokens.
std::size_t SyntaxTokenizer::scanIdentifier(std::size_t position) const
{
    return scanWhile(position + 1, isMarkup(language_) ? isMarkupIdentifierPart : isIdentifierPart);
}

// The end of a comment that starts at `position`, or `position` when none does. In YAML and shell
// a "#" glued to the word before it is part of that word ("a#b", "${x#y}").
std::size_t SyntaxTokenizer::scanComment(std::size_t position) const
{
    for (const std::u32string_view opener : rules_.lineCommentOpeners) {
        if (!startsWith(scalars_, position, opener))
            continue;
        const bool hashGlued = opener == U"#" && position > 0 && !isSpace(scalars_[position - 1])
            && (language_ == SyntaxLanguage::yaml || language_ == SyntaxLanguage::shell);
        if (hashGlued)
            continue;
        // The line feed is left out of the comment so that run sees it and sets atLineStart_ for
        // the next line.
        const std::size_t lineFeed = scalars_.find(U'\n', position);
        return lineFeed == std::u32string_view::npos ? scalars_.size() : lineFeed;
    }
    if (!startsWith(scalars_, position, rules_.blockOpener))
        return position;
    const std::size_t closer = scalars_.find(rules_.blockCloser, position + rules_.blockOpener.size());
    return closer == std::u32string_view::npos ? scalars_.size() : closer + rules_.blockCloser.size();
}

// A backslash carries the scalar after it, an escaped line feed included; an unescaped line feed
// ends the string before itself.
std::size_t SyntaxTokenizer::scanString(std::size_t position) const
{
    const char32_t quote = scalars_[position];
    std::size_t end = position + 1;
    while (end < scalars_.size()) {
        const char32_t scalar = scalars_[end];
        if (scalar == U'\\') {
            end = std::min(end + 2, scalars_.size());
            continue;
        }
        if (scalar == U'\n')
            break;
        ++end;
        if (scalar == quote)
            break;
    }
    return end;
}

std::optional<char32_t> SyntaxTokenizer::nextOnLine(std::size_t position) const
{
    const std::size_t next = scanWhile(position, isWhiteSpaceNotLineFeed);
    if (next >= scalars_.size() || scalars_[next] == U'\n')
        return std::nullopt;
    return scalars_[next];
}

// In JSON, YAML and plain text a string followed by ":" is an object key.
TavloSyntaxColor SyntaxTokenizer::stringRole(std::size_t end) const
{
    const bool keyed = language_ == SyntaxLanguage::json || language_ == SyntaxLanguage::yaml || language_ == SyntaxLanguage::plain;
    // For {"a" : 1} nextOnLine skips the space after the string and finds the colon, giving
    // Role::type. When the line ends first it returns nothing, which compares unequal to the
    // colon.
    return keyed && nextOnLine(end) == U':' ? Role::type : Role::string;
}

// Reads lastSignificant_ and atLineStart_ as the previous tokens left them. The order of the tests
// settles overlaps: a keyword at the start of a shell line stays a keyword and is not coloured as
// a command.
TavloSyntaxColor SyntaxTokenizer::identifierRole(std::size_t start, std::size_t end) const
{
    const std::optional<char32_t> next = nextOnLine(end);
    if (isMarkup(language_)) {
        // lastSignificant_ passes over whitespace, so div is a tag name in both <div and < div.
        // After a slash the scalar two places back must be <, which accepts </div and refuses the
        // b in a/b.
        const bool isTagName =
            !atTextStart_ && (lastSignificant_ == U'<' || (lastSignificant_ == U'/' && start >= 2 && scalars_[start - 2] == U'<'));
        if (isTagName)
            return Role::keyword;
        return next == U'=' ? Role::attribute : Role::plain;
    }
    std::string word;
    bool isASCII = true;
    // The copy stops at the first scalar outside ASCII. word is then unusable, so both lookups
    // check isASCII first.
    for (std::size_t index = start; index < end && isASCII; ++index) {
        isASCII = scalars_[index] < 0x80;
        word += static_cast<char>(scalars_[index]);
    }
    if (isASCII && keywords_.contains(std::string_view(word)))
        return Role::keyword;
    if (isASCII && isLiteralWord(word))
        return Role::number;
    switch (language_) {
    case SyntaxLanguage::shell:
        // Leading whitespace does not clear atLineStart_, so an indented first word still counts
        // as the command.
        if (atLineStart_)
            return Role::function;
        break;
    case SyntaxLanguage::css:
        if (next == U'(')
            return Role::function;
        if (next == U':')
            return Role::attribute;
        break;
    case SyntaxLanguage::yaml:
        if (atLineStart_ && next == U':')
            return Role::type;
        break;
    default:
        break;
    }
    if (language_ != SyntaxLanguage::css && next == U'(')
        return Role::function;
    return startsUppercase(scalars_[start]) ? Role::type : Role::plain;
}

// Strings and block comments may hold line feeds: each one starts a new line without counting as
// a line start, so the word after an escaped line break is not a shell command.
void SyntaxTokenizer::emit(std::size_t start, std::size_t end, TavloSyntaxColor role)
{
    while (true) {
        // Cutting the view at end but not at start keeps the indices absolute and stops the search
        // at the token's last scalar.
        const std::size_t lineFeed = scalars_.substr(0, end).find(U'\n', start);
        if (lineFeed == std::u32string_view::npos) {
            emitPart(start, end, role);
            return;
        }
        emitPart(start, lineFeed, role);
        lines_.emplace_back();
        start = lineFeed + 1;
    }
}

void SyntaxTokenizer::emitPart(std::size_t start, std::size_t end, TavloSyntaxColor role)
{
    // A part is empty when a token holds two line feeds in a row or ends with one; the new line
    // then stays without a run.
    if (start >= end)
        return;
    bool isOnlyWhiteSpace = true;
    // Walks backwards because the last scalar that is not whitespace is the one identifierRole
    // needs. A part of whitespace alone leaves the three state fields untouched.
    for (std::size_t index = end; index-- > start;) {
        if (!isSpace(scalars_[index])) {
            lastSignificant_ = scalars_[index];
            isOnlyWhiteSpace = false;
            break;
        }
    }
    if (!isOnlyWhiteSpace) {
        atTextStart_ = false;
        atLineStart_ = false;
    }
    SyntaxRun::Line& line = lines_.back();
    // Whitespace between tokens joins the run before it, whatever its role: if int is a keyword,
    // int x gives the runs "int " and "x". At the start of a line there is no run to join, so
    // indentation opens a plain one.
    const bool joinsLastRun = !line.empty() && (line.back().role == role || (role == Role::plain && isOnlyWhiteSpace));
    if (!joinsLastRun)
        line.push_back(SyntaxRun{{}, role});
    std::string& text = line.back().text;
    text.reserve(text.size() + (end - start));
    for (std::size_t index = start; index < end; ++index) {
        const char32_t scalar = scalars_[index];
        if (scalar < 0x80)
            text += static_cast<char>(scalar);
        else
            appendScalar(text, scalar);
    }
}

} // namespace tavlo
