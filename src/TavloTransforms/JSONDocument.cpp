// A recursive-descent JSON reader over UTF-8 bytes and the matching printer. All positions are
// byte offsets; a failure turns its offset into a line and column only when it is reported.
#include "TavloTransforms/JSONDocument.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/JSONStringEscaping.h"

#include <algorithm>

namespace tavlo::JSONDocument {

namespace {

bool isHexDigit(char byte)
{
    return ASCIIBytes::isDigit(byte) || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

// The reading state of one text.
class Parser {
public:
    explicit Parser(std::string_view bytes) : bytes_(bytes) { }

    // Reads exactly one value with whitespace allowed around it. For "1 2" the value ends at
    // offset 1, the space is skipped, and the "2" at offset 2 is reported as unexpected.
    JSONValue document()
    {
        skipWhitespace();
        if (atEnd())
            fail("expected a value, found the end of the text", index_);
        JSONValue result = value();
        skipWhitespace();
        if (!atEnd())
            fail("unexpected " + description(index_) + " after the value", index_);
        return result;
    }

private:
    bool atEnd() const { return index_ >= bytes_.size(); }
    char current() const { return bytes_[index_]; }

    void skipWhitespace()
    {
        while (!atEnd() && (current() == ' ' || current() == '\t' || current() == '\n' || current() == '\r'))
            ++index_;
    }

    [[noreturn]] void fail(std::string message, std::size_t offset) const
    {
        offset = std::min(offset, bytes_.size());
        const std::string_view before = bytes_.substr(0, offset);
        const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        const auto column = 1 + static_cast<std::ptrdiff_t>(codePointCount(before.substr(lineStart)));
        throw ParseError(line, column, std::move(message));
    }

    // The character at the offset between apostrophes, or "the end of the text".
    std::string description(std::size_t offset) const
    {
        if (offset >= bytes_.size())
            return "the end of the text";
        // Takes the byte at the offset and up to three continuation bytes, the longest form UTF-8
        // allows. The slice may still be malformed, so it is repaired before it goes into a
        // message.
        std::size_t end = offset + 1;
        while (end < bytes_.size() && end - offset < 4 && isUTF8ContinuationByte(bytes_[end]))
            ++end;
        return "'" + repairedUTF8(bytes_.substr(offset, end - offset)) + "'";
    }

    JSONValue value()
    {
        skipWhitespace();
        if (atEnd())
            fail("expected a value, found the end of the text", index_);
        // The first byte alone selects the reader. Each reader starts with `index_` on that byte
        // and leaves it just past the value, which is what the separator checks in items() and
        // document() rely on.
        switch (current()) {
        case '"':
            return JSONValue::string(stringLiteral());
        case '[':
            return array();
        case '{':
            return object();
        case 't':
            return literal("true", JSONValue::boolean(true));
        case 'f':
            return literal("false", JSONValue::boolean(false));
        case 'n':
            return literal("null", JSONValue::null());
        default:
            if (current() == '-' || ASCIIBytes::isDigit(current()))
                return JSONValue::number(number());
            fail("expected a value, found " + description(index_), index_);
        }
    }

    JSONValue literal(std::string_view word, JSONValue result)
    {
        // A word cut short by the end of the text gives a shorter slice and so does not match.
        // What follows the word is left to the caller: "truex" reads as true, then the "x" fails
        // as unexpected.
        if (bytes_.substr(index_, word.size()) != word)
            fail("expected a value, found " + description(index_), index_);
        index_ += word.size();
        return result;
    }

    // Enters the object or array whose bracket is at `index_`.
    void open()
    {
        // The depth is checked before the bracket is consumed, so the error points at the bracket
        // that goes too deep. The limit also bounds the recursion through value(), and with it the
        // stack that hostile nesting could use.
        if (++depth_ > maximumDepth) {
            --depth_;
            fail("nesting is deeper than " + std::to_string(maximumDepth) + " levels", index_);
        }
        ++index_;
        skipWhitespace();
    }

    // Reads the items of the object or array that open() entered, one by `readItem` each, separated
    // by "," and ended by `closing`, which it leaves.
    template <typename ReadItem> void items(char closing, ReadItem readItem)
    {
        const std::string expected = std::string("expected ',' or '") + closing + "', found ";
        // open() has already skipped whitespace, so an empty container shows its closing bracket
        // here. After a comma an item is required: in "[1,]" value() meets the "]" and fails.
        if (atEnd() || current() != closing) {
            while (true) {
                readItem();
                skipWhitespace();
                if (!atEnd() && current() == closing)
                    break;
                if (atEnd() || current() != ',')
                    fail(expected + description(index_), index_);
                ++index_;
            }
        }
        ++index_;
        // Balances the increment in open(), so siblings do not add up: "[[],[]]" reaches depth 2,
        // not 3.
        --depth_;
    }

    JSONMember member()
    {
        skipWhitespace();
        if (atEnd() || current() != '"')
            fail("expected a string key, found " + description(index_), index_);
        std::string rawKey = stringLiteral();
        skipWhitespace();
        if (atEnd() || current() != ':')
            fail("expected ':' after the key, found " + description(index_), index_);
        ++index_;
        // The value is read outside the try below, so its own errors are not swallowed by the
        // handler meant for the key.
        JSONValue memberValue = value();
        std::string key;
        // A key that stringLiteral() accepts but unescapeJSONString() rejects does not fail the
        // parse. Its raw literal, quotes included, then serves as the key.
        try {
            key = unescapeJSONString(rawKey);
        } catch (const TransformError&) {
            key = rawKey;
        }
        return {std::move(key), std::move(rawKey), std::move(memberValue)};
    }

    JSONValue object()
    {
        open();
        JSONValue::Members members;
        // Members are gathered in source order, and a repeated key is neither rejected nor merged
        // here.
        items('}', [&] { members.push_back(member()); });
        return JSONValue::object(std::move(members));
    }

    JSONValue array()
    {
        open();
        JSONValue::Elements elements;
        items(']', [&] { elements.push_back(value()); });
        return JSONValue::array(std::move(elements));
    }

    // The literal from its opening quote to its closing one; escapes are checked, not decoded.
    std::string stringLiteral()
    {
        // `index_` stays on the opening quote until the closing one is found, so an unterminated
        // string is reported where it starts.
        const std::size_t start = index_;
        std::size_t offset = start + 1;
        while (offset < bytes_.size()) {
            const char byte = bytes_[offset];
            if (byte == '"') {
                index_ = offset + 1;
                return std::string(bytes_.substr(start, index_ - start));
            }
            // The cast matters where char is signed: bytes of non-ASCII characters would be
            // negative there and pass for control characters.
            if (static_cast<unsigned char>(byte) < 0x20)
                fail("unescaped control character in string", offset);
            if (byte != '\\') {
                ++offset;
                continue;
            }
            if (offset + 1 >= bytes_.size())
                break;
            const char escape = bytes_[offset + 1];
            if (escape == 'u') {
                const std::string_view digits = bytes_.substr(offset + 2, 4);
                if (digits.size() < 4 || !std::all_of(digits.begin(), digits.end(), isHexDigit))
                    fail("invalid \\u escape", offset);
                offset += 6;
            } else if (std::string_view("\"/\\bfnrt").find(escape) != std::string_view::npos) {
                // Stepping over both bytes keeps an escaped quote from ending the literal, and an
                // escaped backslash from escaping what follows it.
                offset += 2;
            } else {
                fail("invalid escape in string", offset);
            }
        }
        fail("unterminated string", start);
    }

    std::string number()
    {
        // Checks the grammar and returns the source spelling without converting it, so neither
        // precision nor range is lost: "1.50" and "1e400" come back as they stand.
        const std::size_t start = index_;
        if (current() == '-')
            ++index_;
        if (atEnd() || !ASCIIBytes::isDigit(current()))
            fail("expected a digit", index_);
        // "0", "-0" and "0.5" pass, while "01" fails at its second digit. A zero is therefore
        // consumed alone below, and other integers by skipDigits().
        if (current() == '0' && index_ + 1 < bytes_.size() && ASCIIBytes::isDigit(bytes_[index_ + 1]))
            fail("leading zeros are not allowed", index_ + 1);
        if (current() == '0')
            ++index_;
        else
            skipDigits();
        if (!atEnd() && current() == '.') {
            ++index_;
            if (atEnd() || !ASCIIBytes::isDigit(current()))
                fail("expected a digit after '.'", index_);
            skipDigits();
        }
        if (!atEnd() && (current() == 'e' || current() == 'E')) {
            ++index_;
            if (!atEnd() && (current() == '+' || current() == '-'))
                ++index_;
            if (atEnd() || !ASCIIBytes::isDigit(current()))
                fail("expected an exponent", index_);
            skipDigits();
        }
        return std::string(bytes_.substr(start, index_ - start));
    }

    void skipDigits()
    {
        while (!atEnd() && ASCIIBytes::isDigit(current()))
            ++index_;
    }

    // A view, not a copy: the text must outlive the parser. Literals and numbers are copied out of
    // it into strings.
    std::string_view bytes_;
    std::size_t index_ = 0;
    // Objects and arrays entered and not yet left.
    int depth_ = 0;
};

void breakToLevel(std::string& output, bool pretty, std::string_view indentation, int level)
{
    if (!pretty)
        return;
    output += '\n';
    for (int count = 0; count < level; ++count)
        output += indentation;
}

} // namespace

JSONValue parse(std::string_view text)
{
    return Parser(text).document();
}

// `level` is the depth of the value itself, whose first line the caller has already indented.
// Printing {"a":[1]} prettily from level 0 with two spaces puts the key at two, the 1 at four, the
// "]" at two and the "}" at none.
void write(const JSONValue& value, std::string& output, bool pretty, std::string_view indentation, int level)
{
    switch (value.kind()) {
    case JSONValue::Kind::object: {
        const JSONValue::Members& members = value.members();
        output += '{';
        for (std::size_t index = 0; index < members.size(); ++index) {
            if (index > 0)
                output += ',';
            breakToLevel(output, pretty, indentation, level + 1);
            // The raw key already has its quotes and escapes, so it is written without escaping
            // again.
            output += members[index].rawKey;
            output += pretty ? ": " : ":";
            write(members[index].value, output, pretty, indentation, level + 1);
        }
        // Without members there is no break, so an empty object stays "{}" even when pretty.
        if (!members.empty())
            breakToLevel(output, pretty, indentation, level);
        output += '}';
        return;
    }
    case JSONValue::Kind::array: {
        const JSONValue::Elements& elements = value.elements();
        output += '[';
        for (std::size_t index = 0; index < elements.size(); ++index) {
            if (index > 0)
                output += ',';
            breakToLevel(output, pretty, indentation, level + 1);
            write(elements[index], output, pretty, indentation, level + 1);
        }
        if (!elements.empty())
            breakToLevel(output, pretty, indentation, level);
        output += ']';
        return;
    }
    case JSONValue::Kind::string:
    case JSONValue::Kind::number:
        output += value.sourceText();
        return;
    case JSONValue::Kind::boolean:
        output += value.booleanValue() ? "true" : "false";
        return;
    case JSONValue::Kind::null:
        output += "null";
        return;
    }
}

} // namespace tavlo::JSONDocument

namespace tavlo {

std::string parseErrorMessage(const JSONDocument::ParseError& error)
{
    return "Invalid JSON at line " + std::to_string(error.line()) + ", column " + std::to_string(error.column()) + ": " + error.message();
}

} // namespace tavlo
