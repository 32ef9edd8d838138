// The grammar of RFC 8259 as a loop over values and the separators between them.
#include "TavloDetection/JSONScanner.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/Hexadecimal.h"

#include <bitset>

namespace tavlo {

bool JSONScanner::isValid(std::string_view bytes)
{
    return JSONScanner(bytes).scanDocument();
}

void JSONScanner::skipWhiteSpace()
{
    while (!atEnd() && (current() == ' ' || current() == '\t' || current() == '\n' || current() == '\r'))
        ++position_;
}

// Each turn of the outer loop scans one value; the inner loop then closes containers and finds
// the separator that says what comes next.
bool JSONScanner::scanDocument()
{
    // One bit for each open container, set for an object and clear for an array; only the bits
    // below `depth` have meaning.
    std::bitset<deepestLevel> isObject;
    std::size_t depth = 0;
    skipWhiteSpace();
    while (true) {
        if (atEnd())
            return false;
        if (current() == '[' || current() == '{') {
            const bool object = current() == '{';
            const char closer = object ? '}' : ']';
            ++position_;
            skipWhiteSpace();
            // An empty container is a complete value already, so it is never counted as open and
            // goes straight to the separator loop.
            if (!atEnd() && current() == closer) {
                ++position_;
            } else {
                // With 511 containers open, a further one that is not empty is refused, which also
                // keeps the index below inside the bitset.
                if (depth + 1 == deepestLevel)
                    return false;
                isObject[depth++] = object;
                // The key is read here so that the outer loop always stands at the start of a
                // value, in objects and arrays alike.
                if (object && !scanKey())
                    return false;
                skipWhiteSpace();
                continue;
            }
        } else if (!scanScalar()) {
            return false;
        }

        // After a complete value.
        while (true) {
            skipWhiteSpace();
            // With nothing left open the value was the whole document, so further text makes it
            // invalid.
            if (depth == 0)
                return atEnd();
            if (atEnd())
                return false;
            const bool object = isObject[depth - 1];
            // The closer has to fit the innermost container, so "[1}" fails.
            if (current() == (object ? '}' : ']')) {
                ++position_;
                --depth;
                // The container just closed is itself a complete value, so its own separator is
                // looked for next.
                continue;
            }
            if (current() != ',')
                return false;
            ++position_;
            skipWhiteSpace();
            // An object needs a key after the comma. In an array the outer loop expects a value,
            // so the bracket in "[1,]" is refused there.
            if (object && !scanKey())
                return false;
            skipWhiteSpace();
            break;
        }
    }
}

bool JSONScanner::scanKey()
{
    if (atEnd() || current() != '"' || !scanString())
        return false;
    skipWhiteSpace();
    if (atEnd() || current() != ':')
        return false;
    ++position_;
    return true;
}

bool JSONScanner::scanScalar()
{
    switch (current()) {
    case '"':
        return scanString();
    case 't':
        return scanLiteral("true");
    case 'f':
        return scanLiteral("false");
    case 'n':
        return scanLiteral("null");
    default:
        return scanNumber();
    }
}

bool JSONScanner::scanLiteral(std::string_view literal)
{
    // substr shortens itself at the end of the bytes, so a cut-off "tru" simply compares unequal.
    // In "nullx" the literal passes and the separator loop refuses the x.
    if (bytes_.substr(position_, literal.size()) != literal)
        return false;
    position_ += literal.size();
    return true;
}

bool JSONScanner::scanString()
{
    ++position_; // the opening quote
    while (!atEnd()) {
        // Read as unsigned, so bytes of 0x80 and above are not mistaken for the control characters
        // refused below.
        const auto byte = static_cast<unsigned char>(current());
        ++position_;
        if (byte == '"')
            return true;
        if (byte < 0x20)
            return false;
        if (byte != '\\')
            continue;
        if (atEnd())
            return false;
        const char escaped = current();
        ++position_;
        // Four hexadecimal digits are all that is asked; the halves of a surrogate pair are not
        // matched with each other.
        if (escaped == 'u') {
            for (int digit = 0; digit < 4; ++digit, ++position_) {
                if (atEnd() || hexDigitValue(current()) < 0)
                    return false;
            }
        } else if (std::string_view("\"/\\bfnrt").find(escaped) == std::string_view::npos) {
            return false;
        }
    }
    return false;
}

bool JSONScanner::scanNumber()
{
    const auto digits = [this] {
        const std::size_t start = position_;
        while (!atEnd() && ASCIIBytes::isDigit(current()))
            ++position_;
        return position_ > start;
    };
    if (!atEnd() && current() == '-')
        ++position_;
    if (atEnd() || !ASCIIBytes::isDigit(current()))
        return false;
    // A leading zero stands alone: "01" ends after the 0, and the 1 is then refused as a
    // separator. The result of digits() can be ignored in the other branch because a digit has
    // just been seen.
    if (current() == '0')
        ++position_;
    else
        digits();
    if (!atEnd() && current() == '.') {
        ++position_;
        // A point needs a digit behind it, as does an exponent below, so "1." and "1e+" are both
        // refused.
        if (!digits())
            return false;
    }
    if (!atEnd() && (current() == 'e' || current() == 'E')) {
        ++position_;
        if (!atEnd() && (current() == '+' || current() == '-'))
            ++position_;
        if (!digits())
            return false;
    }
    return true;
}

} // namespace tavlo
