/*
 * Reads a text by recursive descent: parse makes a parser on the stack, and its methods share one
 * position, index_, that only moves forward. parseValue picks the reader by the next byte, and
 * objects and arrays call it again for what they hold. A failure at any depth throws the private
 * Failure, which parse catches and turns into a line number from where index_ stood. Methods that
 * call peek must first know that the end is not reached.
 */
#include "TavloPreviews/JSONParser.h"

#include "Platform/Text/Hexadecimal.h"
#include "Platform/Text/UTF8.h"

#include <algorithm>

namespace tavlo::previews {

namespace {

bool isJSONWhitespace(unsigned char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

bool isDigit(unsigned char byte)
{
    return byte >= '0' && byte <= '9';
}

// Bytes a string copies as they are: everything but the quotation mark, the backslash and the
// control bytes.
bool isPlainStringByte(unsigned char byte)
{
    // The byte has to be unsigned: as a negative char, the bytes of a multi-byte UTF-8 character
    // would fall below 0x20 and be refused as control bytes.
    return byte >= 0x20 && byte != '"' && byte != '\\';
}

} // namespace

JSONParseResult JSONParser::parse(std::string_view text)
{
    // Declared outside the try block so that index_ is still readable in the handler after the
    // stack has unwound.
    JSONParser parser(text);
    try {
        parser.skipWhitespace();
        JSONNode root = parser.parseValue();
        parser.skipWhitespace();
        // A document is one value, so "1 2" fails here with index_ on the 2.
        if (!parser.atEnd())
            throw Failure{};
        return JSONParseResult::valid(std::move(root));
    } catch (const Failure&) {
        return JSONParseResult::invalid(parser.lineNumber(parser.index_));
    }
}

void JSONParser::skipWhitespace()
{
    while (!atEnd() && isJSONWhitespace(peek()))
        ++index_;
}

void JSONParser::expect(char byte)
{
    if (atEnd() || bytes_[index_] != byte)
        throw Failure{};
    ++index_;
}

void JSONParser::expectLiteral(std::string_view literal)
{
    // Only the literal's own bytes are checked. In "nullx" the literal passes and the x is refused
    // by the caller, which finds neither the end, a comma nor a closing bracket.
    for (const char byte : literal)
        expect(byte);
}

JSONNode JSONParser::parseValue()
{
    if (atEnd())
        throw Failure{};
    switch (peek()) {
    case '"':
        return JSONNode::string(parseString());
    case '{':
        return parseObject();
    case '[':
        return parseArray();
    case 't':
        expectLiteral("true");
        return JSONNode::boolean(true);
    case 'f':
        expectLiteral("false");
        return JSONNode::boolean(false);
    case 'n':
        expectLiteral("null");
        return JSONNode::null();
    default:
        // Any other byte is tried as a number, so a stray letter or a closing bracket fails in
        // readDigits without index_ having moved.
        return parseNumber();
    }
}

JSONNode JSONParser::parseObject()
{
    // Bounds the recursion: the 129th container open at once fails at its own opening bracket, as
    // index_ has not moved yet. Both normal exits lower depth_ again, so siblings do not add up; a
    // failure need not, since the parser is then finished.
    if (++depth_ > maximumDepth)
        throw Failure{};
    ++index_;
    skipWhitespace();
    std::vector<JSONMember> members;
    if (!atEnd() && peek() == '}') {
        ++index_;
        --depth_;
        return JSONNode::object(std::move(members));
    }
    while (true) {
        skipWhitespace();
        // Also refuses a trailing comma: after "," only another key may follow.
        if (atEnd() || peek() != '"')
            throw Failure{};
        std::string key = parseString();
        skipWhitespace();
        expect(':');
        skipWhitespace();
        JSONNode value = parseValue();
        // Members are kept in source order and duplicate keys are not merged, so a reader must
        // choose which one counts.
        members.push_back(JSONMember{std::move(key), std::move(value)});
        skipWhitespace();
        if (!atEnd() && peek() == ',') {
            ++index_;
            continue;
        }
        expect('}');
        break;
    }
    --depth_;
    return JSONNode::object(std::move(members));
}

JSONNode JSONParser::parseArray()
{
    if (++depth_ > maximumDepth)
        throw Failure{};
    ++index_;
    skipWhitespace();
    std::vector<JSONNode> elements;
    if (!atEnd() && peek() == ']') {
        ++index_;
        --depth_;
        return JSONNode::array(std::move(elements));
    }
    while (true) {
        skipWhitespace();
        // In "[1,]" the comma leads back here, where parseValue meets the "]" and fails.
        elements.push_back(parseValue());
        skipWhitespace();
        if (!atEnd() && peek() == ',') {
            ++index_;
            continue;
        }
        expect(']');
        break;
    }
    --depth_;
    return JSONNode::array(std::move(elements));
}

// Each byte is stepped over before it is judged, so a control byte or a bad escape letter fails
// just after itself.
std::string JSONParser::parseString()
{
    ++index_;
    std::string buffer;
    while (true) {
        const std::size_t runStart = index_;
        while (!atEnd() && isPlainStringByte(peek()))
            ++index_;
        // Runs end only at ASCII bytes or at the end of the text, so a multi-byte character is
        // never split between two appends.
        buffer.append(bytes_.substr(runStart, index_ - runStart));
        if (atEnd())
            throw Failure{};
        const unsigned char byte = peek();
        ++index_;
        if (byte == '"')
            break;
        if (byte == '\\') {
            parseEscape(buffer);
            continue;
        }
        throw Failure{}; // a control byte
    }
    // Checked on the whole buffer, after the escapes have been decoded, so the returned string is
    // the decoded one and not the source bytes.
    if (isValidUTF8(buffer))
        return buffer;
    return repairedUTF8(buffer);
}

void JSONParser::parseEscape(std::string& buffer)
{
    if (atEnd())
        throw Failure{};
    const char letter = bytes_[index_++];
    switch (letter) {
    case '"':
    case '/':
    case '\\':
        buffer += letter;
        return;
    case 'b':
        buffer += '\b';
        return;
    case 'f':
        buffer += '\f';
        return;
    case 'n':
        buffer += '\n';
        return;
    case 'r':
        buffer += '\r';
        return;
    case 't':
        buffer += '\t';
        return;
    case 'u':
        parseUnicodeEscape(buffer);
        return;
    default:
        throw Failure{};
    }
}

void JSONParser::parseUnicodeEscape(std::string& buffer)
{
    const std::uint32_t unit = readHexQuad();
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        throw Failure{}; // a low surrogate alone
    if (unit < 0xD800 || unit > 0xDBFF) {
        appendUTF8(buffer, unit);
        return;
    }
    expect('\\');
    expect('u');
    const std::uint32_t low = readHexQuad();
    if (low < 0xDC00 || low > 0xDFFF)
        throw Failure{};
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    appendUTF8(buffer, 0x10000 + (unit - 0xD800) * 0x400 + (low - 0xDC00));
}

std::uint32_t JSONParser::readHexQuad()
{
    std::uint32_t value = 0;
    for (int digit = 0; digit < 4; ++digit) {
        if (atEnd())
            throw Failure{};
        const int digitValue = hexDigitValue(static_cast<char>(peek()));
        if (digitValue < 0)
            throw Failure{};
        // Four digits cannot exceed 0xFFFF; "0041" gives 4 * 16 + 1 = 65. index_ moves only past
        // an accepted digit, so a failure stays on the bad one.
        value = value * 16 + static_cast<std::uint32_t>(digitValue);
        ++index_;
    }
    return value;
}

JSONNode JSONParser::parseNumber()
{
    const std::size_t start = index_;
    // parseValue has already ruled out the end of the text, so this peek is within bounds.
    if (peek() == '-')
        ++index_;
    readDigits();
    if (!atEnd() && peek() == '.') {
        ++index_;
        readDigits();
    }
    if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
        ++index_;
        if (!atEnd() && (peek() == '+' || peek() == '-'))
            ++index_;
        readDigits();
    }
    // No conversion happens here, so no digits are lost and a huge exponent cannot overflow;
    // whoever needs a value converts the text.
    return JSONNode::number(std::string(bytes_.substr(start, index_ - start)));
}

// One or more decimal digits; none fails at the byte found instead.
void JSONParser::readDigits()
{
    if (atEnd() || !isDigit(peek()))
        throw Failure{};
    while (!atEnd() && isDigit(peek()))
        ++index_;
}

std::int64_t JSONParser::lineNumber(std::size_t position) const
{
    const std::size_t end = std::min(position, bytes_.size());
    // Only line feeds count, so a CR LF pair is one line break. A raw line feed inside a string
    // has been stepped over when it fails, so it is reported as the line after it.
    return 1 + std::count(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(end), '\n');
}

} // namespace tavlo::previews
