// 8-bit text in the code pages that RTF documents and older programs' pasteboard data name, read
// through ICU converters.
//
// A code page is named by its Windows number (as "\ansicpg" writes it) or is Mac OS Roman. Only
// the pages of one fixed table are known; each is ASCII-compatible, so text of ASCII bytes alone
// is taken as it is without a converter. Decoding stops at the first byte sequence the page does
// not define and then gives nothing: the caller picks its own fallback. Note that ICU's
// windows-1252 defines every byte (0x81, 0x8D, 0x8F, 0x90 and 0x9D give the C1 controls of the
// same value), so text in that page always decodes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class CodePage {
public:
    static CodePage windows1252();
    static CodePage macRoman();
    // The page of a Windows code-page number: 437, 850, 852, 866, 874, 932, 936, 949, 950, 1250 to
    // 1258, 10000 (Mac OS Roman) and 65001 (UTF-8); none for any other number.
    static std::optional<CodePage> windows(std::int64_t number);

    // The ICU converter name, for diagnostics and tests.
    std::string_view converterName() const { return converterName_; }

    // The UTF-8 text of the bytes; none when some byte sequence is not defined in the page.
    std::optional<std::string> decode(std::string_view bytes) const;

    friend bool operator==(const CodePage&, const CodePage&) = default;

private:
    explicit CodePage(std::string_view converterName) : converterName_(converterName) { }

    std::string_view converterName_;
};

} // namespace tavlo
