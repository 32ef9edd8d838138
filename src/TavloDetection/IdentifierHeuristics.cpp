// UUIDs and IP addresses; the C library's inet_pton decides what an address is.
#include "TavloDetection/IdentifierHeuristics.h"

#include "Platform/Text/Hexadecimal.h"
#include "TavloDetection/ASCIIBytes.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>

namespace tavlo::IdentifierHeuristics {

namespace {

// Whether inet_pton reads the text as an address of the family.
bool isAddress(std::string_view text, int family)
{
    const std::string terminated(text);
    unsigned char address[16];
    return inet_pton(family, terminated.c_str(), address) == 1;
}

} // namespace

std::optional<Facet> identifier(std::string_view)
{
    return std::nullopt;
}

std::optional<std::string> uuid(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, text.size() - 2);
    if (text.size() != 36)
        return std::nullopt;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool hyphenPlace = index == 8 || index == 13 || index == 18 || index == 23;
        if (hyphenPlace ? text[index] != '-' : hexDigitValue(text[index]) < 0)
            return std::nullopt;
    }
    return ASCIIBytes::lowercased(text);
}

std::optional<std::string> ipAddress(std::string_view text)
{
    // The longest address inet_ntop writes, then "/128".
    if (text.size() > INET6_ADDRSTRLEN - 1 + 4)
        return std::nullopt;
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos && text.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view address = text.substr(0, slash);
    const bool isVersion4 = address.find('.') != std::string_view::npos && address.find(':') == std::string_view::npos;
    if (isVersion4 ? !isAddress(address, AF_INET)
                   : std::ranges::count(address, ':') < 2 || !isAddress(address, AF_INET6))
        return std::nullopt;
    if (slash != std::string_view::npos) {
        const std::string_view prefix = text.substr(slash + 1);
        int length = -1;
        const auto [end, error] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), length);
        if (prefix.empty() || error != std::errc() || end != prefix.data() + prefix.size()
            || !std::ranges::all_of(prefix, ASCIIBytes::isDigit)
            || length > (isVersion4 ? 32 : 128))
            return std::nullopt;
    }
    return ASCIIBytes::lowercased(text);
}

} // namespace tavlo::IdentifierHeuristics
