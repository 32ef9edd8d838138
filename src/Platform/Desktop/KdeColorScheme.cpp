/*
 * Reads an accent colour out of a key file. kdeAccentColor has the file parsed once into groups,
 * then tries two entries in order of preference; entryColor finds each and colorOf parses its
 * text. A missing file, group or key and a malformed value all end as an empty result, so callers
 * need handle only one kind of failure.
 */
#include "Platform/Desktop/KdeColorScheme.h"

#include "Platform/Desktop/DesktopFileGroup.h"
#include "Platform/Desktop/DesktopSession.h"

#include <charconv>
#include <vector>

namespace tavlo {

namespace {

// kdeglobals is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t maximumBytes = 1 << 20;

// Scales each byte to the range 0 to 1: "255,128,0" gives 1, about 0.502 and 0.
std::optional<DesktopAccentColor> colorOf(std::string_view text)
{
    std::vector<int> channels;
    // Reading goes on to a fourth channel so that a longer list fails the count below, but no
    // further, however long the text is.
    while (!text.empty() && channels.size() < 4) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        int value = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars skips no spaces, and the end check refuses leftovers, so "12a" and " 12" are
        // both rejected.
        if (error != std::errc() || end != part.data() + part.size() || value < 0 || value > 255)
            return std::nullopt;
        channels.push_back(value);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    if (channels.size() != 3 || !text.empty())
        return std::nullopt;
    return DesktopAccentColor{channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0};
}

std::optional<DesktopAccentColor> entryColor(const std::map<std::string, DesktopFileEntries>& groups, const std::string& group,
                                             const std::string& key)
{
    const auto found = groups.find(group);
    if (found == groups.end())
        return std::nullopt;
    const auto entry = found->second.find(key);
    return entry == found->second.end() ? std::nullopt : colorOf(entry->second);
}

} // namespace

std::optional<DesktopAccentColor> kdeAccentColor(const std::filesystem::path& kdeglobals)
{
    const auto groups = readDesktopFileGroups(kdeglobals, maximumBytes);
    if (!groups)
        return std::nullopt;
    // An AccentColor that is present but malformed also falls through to the selection colour.
    if (std::optional<DesktopAccentColor> accent = entryColor(*groups, "General", "AccentColor"))
        return accent;
    return entryColor(*groups, "Colors:Selection", "BackgroundNormal");
}

std::optional<std::filesystem::path> sessionKdeGlobals(std::string_view currentDesktop)
{
    if (!currentDesktopIs(currentDesktop, "KDE"))
        return std::nullopt;
    return userConfigFile("kdeglobals");
}

} // namespace tavlo
