// The manifest's JSON form and its version text.
#include "TavloArchive/ArchiveManifest.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

// A whole base-10 number with an optional leading sign, filling the text; none otherwise (an
// empty text, a sign alone, other characters, a number beyond 64 bits).
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    bool negative = false;
    // The sign is taken off by hand because std::from_chars accepts no plus sign, and no minus for
    // an unsigned type.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches an empty text, a lone sign and a second sign, as in "+-1".
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Parsing stops quietly at the first character that is no digit, so "1a" is caught by the end
    // pointer; a number beyond 64 bits is caught by the error code.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative side reaches one further: 9223372036854775808 is accepted with a minus and
    // refused without one.
    if (magnitude > largest + (negative ? 1 : 0))
        return std::nullopt;
    // Negating while still unsigned wraps instead of overflowing, which makes the smallest value
    // work too: for 5 it gives 2^64 - 5, which converts to -5.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

} // namespace

std::optional<std::int64_t> ArchiveManifest::majorVersion(std::string_view formatVersion)
{
    std::optional<std::int64_t> major;
    std::size_t pieces = 0;
    for (;;) {
        const std::size_t stop = formatVersion.find('.');
        // Without a further full stop `stop` is npos, and substr then takes all that is left.
        const std::optional<std::int64_t> number = wholeNumber(formatVersion.substr(0, stop));
        if (!number || ++pieces > 3)
            return std::nullopt;
        if (!major)
            major = number;
        // The major number is returned only once the last piece has passed, so "1.x" gives none
        // although its first piece is good.
        if (stop == std::string_view::npos)
            return major;
        formatVersion.remove_prefix(stop + 1);
    }
}

void to_json(nlohmann::json& json, const ArchiveManifest::Counts& counts)
{
    JSONObjectWriter writer(json);
    writer.required("clips", counts.clips);
    writer.required("pinboards", counts.pinboards);
    writer.required("tags", counts.tags);
    writer.required("snippets", counts.snippets);
    writer.required("profiles", counts.profiles);
    writer.required("chains", counts.chains);
    writer.required("hotkeys", counts.hotkeys);
    writer.required("blobs", counts.blobs);
}

ArchiveManifest::Counts from_json(const nlohmann::json& json, JSONTag<ArchiveManifest::Counts>)
{
    const JSONObjectReader reader(json);
    // The fallback applies to each count by itself, so a manifest that lacks some counts still
    // yields the others.
    const auto count = [&reader](std::string_view key) { return reader.optional<std::int64_t>(key).value_or(0); };
    return ArchiveManifest::Counts{
        .clips = count("clips"),
        .pinboards = count("pinboards"),
        .tags = count("tags"),
        .snippets = count("snippets"),
        .profiles = count("profiles"),
        .chains = count("chains"),
        .hotkeys = count("hotkeys"),
        .blobs = count("blobs"),
    };
}

void to_json(nlohmann::json& json, const ArchiveManifest& manifest)
{
    JSONObjectWriter writer(json);
    writer.required("format", manifest.format);
    writer.required("formatVersion", manifest.formatVersion);
    writer.required("appVersion", manifest.appVersion);
    writer.required("createdAt", manifest.createdAt);
    writer.required("includesSensitive", manifest.includesSensitive);
    // A nested object, written by the overload for Counts above.
    writer.required("counts", manifest.counts);
    writer.optional("includesSettings", manifest.includesSettings);
}

ArchiveManifest from_json(const nlohmann::json& json, JSONTag<ArchiveManifest>)
{
    const JSONObjectReader reader(json);
    // Braced initialisers run in the order written, so with several bad fields the error is about
    // the first. Designators must also follow the order of the struct's declaration.
    return ArchiveManifest{
        .format = reader.required<std::string>("format"),
        .formatVersion = reader.required<std::string>("formatVersion"),
        .appVersion = reader.required<std::string>("appVersion"),
        .createdAt = reader.required<Timestamp>("createdAt"),
        .includesSensitive = reader.required<bool>("includesSensitive"),
        .counts = reader.required<ArchiveManifest::Counts>("counts"),
        .includesSettings = reader.optional<bool>("includesSettings"),
    };
}

} // namespace tavlo
