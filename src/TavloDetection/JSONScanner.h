// Strict validation of a JSON document (RFC 8259) over its bytes, without building any value.
//
// One pass, no recursion: the open arrays and objects are kept as a depth counter and one bit per
// level, and documents nest at most 512 levels (a container at level 512 must be empty). String
// bytes of 0x80 and above are not checked as UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavlo {

class JSONScanner {
public:
    static constexpr std::size_t deepestLevel = 512;

    // Whether the bytes hold exactly one JSON value, with only JSON white space around it.
    static bool isValid(std::string_view bytes);

private:
    explicit JSONScanner(std::string_view bytes) : bytes_(bytes) { }

    bool scanDocument();
    bool scanScalar();
    bool scanString();
    bool scanNumber();
    bool scanLiteral(std::string_view literal);
    // A member's key, white space and the colon before its value.
    bool scanKey();
    void skipWhiteSpace();
    bool atEnd() const { return position_ >= bytes_.size(); }
    char current() const { return bytes_[position_]; }

    std::string_view bytes_;
    std::size_t position_ = 0;
};

} // namespace tavlo
