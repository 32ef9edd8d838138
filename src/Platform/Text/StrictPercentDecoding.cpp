// Checks every escape, then decodes with the URL layer's decoder and checks the bytes.
#include "Platform/Text/StrictPercentDecoding.h"

#include "Platform/Text/Hexadecimal.h"
#include "Platform/Text/URL.h"
#include "Platform/Text/UTF8.h"

namespace tavlo {

std::optional<std::string> strictlyPercentDecoded(std::string_view text)
{
    for (std::size_t index = text.find('%'); index != std::string_view::npos; index = text.find('%', index + 3)) {
        if (index + 2 >= text.size() || hexDigitValue(text[index + 1]) < 0 || hexDigitValue(text[index + 2]) < 0)
            return std::nullopt;
    }
    std::string decoded = percentDecoded(text);
    if (!isValidUTF8(decoded))
        return std::nullopt;
    return decoded;
}

} // namespace tavlo
