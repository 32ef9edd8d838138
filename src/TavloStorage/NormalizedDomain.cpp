// Normalising a typed domain so that it meets tavlo_host on the other side of the comparison.
#include "TavloStorage/NormalizedDomain.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/DomainName.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloStorage/TavloDatabase.h"

namespace tavlo {
namespace {

// Spaces, tabs and other horizontal blanks; line breaks are kept.
bool isHorizontalBlank(char32_t codePoint)
{
    return isWhiteSpace(codePoint) && !isNewline(codePoint);
}

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Byte lengths of the UTF-8 sequences that start and end a non-empty text.
std::size_t firstSequenceLength(std::string_view text)
{
    std::size_t length = 1;
    while (length < text.size() && isContinuationByte(text[length]))
        ++length;
    return length;
}

std::size_t lastSequenceLength(std::string_view text)
{
    std::size_t start = text.size() - 1;
    while (start > 0 && isContinuationByte(text[start]))
        --start;
    return text.size() - start;
}

std::string_view trimmedBlanks(std::string_view text)
{
    while (!text.empty() && isHorizontalBlank(firstCodePoint(text)))
        text.remove_prefix(firstSequenceLength(text));
    while (!text.empty()) {
        const std::size_t length = lastSequenceLength(text);
        if (!isHorizontalBlank(firstCodePoint(text.substr(text.size() - length))))
            break;
        text.remove_suffix(length);
    }
    return text;
}

} // namespace

std::string normalizedDomain(std::string_view typed)
{
    std::string domain = lowercased(trimmedBlanks(typed));
    if (domain.find("://") != std::string::npos)
        return TavloDatabase::host(domain).value_or(std::string());
    if (const std::size_t slash = domain.find('/'); slash != std::string::npos)
        domain.erase(slash);
    if (const std::size_t colon = domain.find(':'); colon != std::string::npos)
        domain.erase(colon);
    // The form tavlo_host gives, so that "bücher.de" and "xn--bcher-kva.de" find the same clips.
    domain = asciiDomainName(domain);
    // The prefix goes before the trailing dots, so that "www." alone leaves nothing rather
    // than a bare "www".
    if (domain.starts_with("www."))
        domain.erase(0, 4);
    while (!domain.empty() && domain.back() == '.')
        domain.pop_back();
    return domain;
}

} // namespace tavlo
