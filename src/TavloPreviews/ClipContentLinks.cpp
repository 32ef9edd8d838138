/*
 * Replaces the open-URL action for the content it wraps with one that filters by scheme first. A
 * clicked link has its scheme read in lower case; web links pass on unchanged, a mail link is
 * rebuilt from its address part, and a link that yields nothing is dropped before the surrounding
 * action is called.
 */
#include "TavloPreviews/ClipContentLinks.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/PercentEncoding.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/OpenURLAction.h"

#include <cstring>

namespace tavlo {
namespace {

bool isAddressByte(unsigned char byte)
{
    const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-'
        || byte == '.' || byte == '_' || byte == '~';
    // `strchr` also matches the null that ends its list, so without the zero test a null byte
    // would count as an address character.
    return unreserved || (byte != 0 && std::strchr("!$'()*+,;:@", byte) != nullptr);
}

// The scheme of a URL, lower-cased; none when the text does not start with one.
std::optional<std::string> schemeOf(std::string_view link)
{
    const std::size_t colon = link.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    std::string scheme(link.substr(0, colon));
    for (std::size_t index = 0; index < scheme.size(); ++index) {
        const char byte = scheme[index];
        const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        const bool other = (byte >= '0' && byte <= '9') || byte == '+' || byte == '-' || byte == '.';
        // Digits and signs are accepted after the first character only: "h2:x" gives "h2", "2h:x"
        // gives none.
        if (!letter && (index == 0 || !other))
            return std::nullopt;
        scheme[index] = asciiLowercase(byte);
    }
    return scheme;
}

} // namespace

std::string mailtoURL(std::string_view address)
{
    return "mailto:" + percentEncoded(address, isAddressByte);
}

std::optional<std::string> ClipContentLinks::openable(std::string_view link)
{
    const std::optional<std::string> scheme = schemeOf(link);
    if (scheme == "http" || scheme == "https")
        return std::string(link);
    // The cut skips the scheme and its colon, so "MAILTO:a?b" becomes "mailto:a%3Fb".
    if (scheme == "mailto")
        return mailtoURL(link.substr(scheme->size() + 1));
    return std::nullopt;
}

ui::View ClipContentLinks::body(ui::Context& context, const ui::View& content) const
{
    // The surrounding action is captured by value before it is replaced below, so the filter
    // forwards to that action and not to itself.
    const ui::OpenURLAction openURL = context.environment(ui::env::openURL);
    return content.environment(ui::env::openURL, ui::OpenURLAction([openURL](const std::string& link) {
                                   if (std::optional<std::string> url = openable(link))
                                       openURL(*url);
                               }));
}

} // namespace tavlo
