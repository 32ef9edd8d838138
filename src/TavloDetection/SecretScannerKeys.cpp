// Private-key blocks and files, and the public armoured blocks whose entropy finds the scanner
// drops.
//
// Armour is five hyphens, BEGIN or END and a space, a label, and five hyphens again. A private
// block runs from its opener to the end of its closing line, or to the end of the text when the
// closer is missing; a label of more than 40 bytes is taken for prose, not armour. A PuTTY key
// file runs from its header to the end of the text, since the key's lines follow the header with
// nothing to close them; an age secret key is one Bech32 word.
#include "TavloDetection/SecretScanner.h"

#include "Platform/Text/ASCIIBytes.h"

namespace tavlo {

namespace {

using Case = SensitiveMatch::Kind::Case;

constexpr std::string_view armourOpener = "-----BEGIN ";
constexpr std::string_view armourCloser = "-----END ";
constexpr std::string_view dashRun = "-----";
constexpr std::string_view privateKeyLabel = "PRIVATE KEY";
constexpr std::string_view privateLabel = "PRIVATE";
constexpr std::size_t longestPrivateLabel = 40;
// The first line of a PuTTY user-key file, up to the hyphen before its version number.
constexpr std::string_view puttyHeader = "PuTTY-User-Key-File-";
// The start of an age secret key: its Bech32 human-readable part in capitals and the separator.
constexpr std::string_view ageKeyStart = "AGE-SECRET-KEY-1";

// The first occurrence of `literal` at or after `from`, searched only when the literal fits there.
std::size_t findFrom(std::string_view bytes, std::string_view literal, std::size_t from)
{
    if (from > bytes.size() || bytes.size() - from < literal.size())
        return std::string_view::npos;
    return bytes.find(literal, from);
}

bool isAgeKeyByte(char byte)
{
    return ASCIIBytes::isLetterOrDigit(byte) || byte == '-';
}

} // namespace

std::vector<SecretScanner::Found> SecretScanner::privateKeyBlocks() const
{
    const std::size_t size = bytes_.size();
    std::vector<Found> finds;
    const auto add = [&finds](std::size_t lower, std::size_t upper) { finds.push_back({{Case::privateKey, {}}, {lower, upper}}); };

    for (std::size_t from = 0; from + armourOpener.size() <= size;) {
        const std::size_t opener = findFrom(bytes_, armourOpener, from);
        if (opener == std::string_view::npos)
            break;
        const std::size_t labelStart = opener + armourOpener.size();
        const std::size_t labelEnd = findFrom(bytes_, dashRun, labelStart);
        if (labelEnd == std::string_view::npos || labelEnd - labelStart > longestPrivateLabel) {
            from = labelStart;
            continue;
        }
        from = labelEnd + dashRun.size();
        const std::string_view label = bytes_.substr(labelStart, labelEnd - labelStart);
        if (label.find(privateKeyLabel) == std::string_view::npos)
            continue;
        std::size_t end = size;
        if (const std::size_t closer = findFrom(bytes_, armourCloser, from); closer != std::string_view::npos) {
            const std::size_t closingDashes = findFrom(bytes_, dashRun, closer + armourCloser.size());
            if (closingDashes != std::string_view::npos)
                end = closingDashes + dashRun.size();
        }
        add(opener, end);
        from = end;
    }

    if (const std::size_t header = findFrom(bytes_, puttyHeader, 0); header != std::string_view::npos)
        add(header, size);

    for (std::size_t from = 0;;) {
        const std::size_t start = findFrom(bytes_, ageKeyStart, from);
        if (start == std::string_view::npos)
            break;
        std::size_t end = start + ageKeyStart.size();
        while (end < size && isAgeKeyByte(bytes_[end]))
            ++end;
        add(start, end);
        from = end;
    }
    return finds;
}

std::vector<ByteRange> SecretScanner::armouredPublicBlocks() const
{
    const std::size_t size = bytes_.size();
    std::vector<ByteRange> blocks;
    for (std::size_t from = 0; from + armourOpener.size() <= size;) {
        const std::size_t opener = findFrom(bytes_, armourOpener, from);
        if (opener == std::string_view::npos)
            break;
        const std::size_t labelStart = opener + armourOpener.size();
        const std::size_t labelEnd = findFrom(bytes_, dashRun, labelStart);
        if (labelEnd == std::string_view::npos)
            break;
        from = labelEnd + dashRun.size();
        if (bytes_.substr(labelStart, labelEnd - labelStart).find(privateLabel) != std::string_view::npos)
            continue;
        std::size_t end = size;
        if (const std::size_t closer = findFrom(bytes_, armourCloser, from); closer != std::string_view::npos)
            end = closer + armourCloser.size();
        blocks.push_back({opener, end});
        from = end;
    }
    return blocks;
}

} // namespace tavlo
