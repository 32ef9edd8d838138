// The previews' strict JSON reader (RFC 8259 without extensions): one forward pass over the UTF-8
// bytes, at most 128 objects and arrays open at once, the first error ends the reading.
//
// It never throws to its caller: every malformed text gives `invalid` with the line where reading
// stopped (1 plus the line feeds before that byte). Whitespace is exactly space, tab, line feed
// and carriage return; numbers keep their source text; strings are decoded once at their closing
// quotation mark, an ill-formed UTF-8 sequence becoming U+FFFD; a surrogate escape must be a
// proper pair.
#pragma once

#include "TavloPreviews/JSONParseResult.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavlo::previews {

class JSONParser {
public:
    static constexpr std::int64_t maximumDepth = 128;

    static JSONParseResult parse(std::string_view text);

private:
    struct Failure { };

    explicit JSONParser(std::string_view bytes) : bytes_(bytes) { }

    bool atEnd() const { return index_ >= bytes_.size(); }
    unsigned char peek() const { return static_cast<unsigned char>(bytes_[index_]); }
    void skipWhitespace();
    void expect(char byte);
    void expectLiteral(std::string_view literal);
    JSONNode parseValue();
    JSONNode parseObject();
    JSONNode parseArray();
    std::string parseString();
    void parseEscape(std::string& buffer);
    void parseUnicodeEscape(std::string& buffer);
    std::uint32_t readHexQuad();
    JSONNode parseNumber();
    void readDigits();
    std::int64_t lineNumber(std::size_t position) const;

    std::string_view bytes_;
    std::size_t index_ = 0;
    std::int64_t depth_ = 0;
};

} // namespace tavlo::previews
