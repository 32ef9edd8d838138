// Decoding and trimming of representation text.
#include "TavloStorage/RepresentationText.h"

#include "Platform/Text/Trimming.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/Text/UTF8.h"

#include <algorithm>

namespace tavlo::RepresentationText {

// Matches a type name, case included, against a fixed list, and reads stored bytes as text by
// repairing them first.
bool isPlainTextType(std::string_view type)
{
    return std::find(plainTextTypes.begin(), plainTextTypes.end(), type) != plainTextTypes.end();
}

std::string decoded(ByteView bytes)
{
    // Built from pointer and length, so a zero byte inside the data does not end the text.
    return repairedUTF8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string_view trimmedOfBlanksAndControls(std::string_view text)
{
    return trimmed(text, isWhiteSpaceOrControl);
}

} // namespace tavlo::RepresentationText
