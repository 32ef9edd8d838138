// Turning a clip into what the system should open: a tel:, sms: or geo: URL for a phone number or
// an address, and the file URLs a clip can be opened with. A sensitive or concealed clip is never
// handed to another application this way.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Text/FileURL.h"
#include "Platform/Text/PercentEncoding.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloDomain/ClipStore.h"

#include <filesystem>
#include <system_error>

namespace tavlo {

namespace {

constexpr std::size_t minimumPhoneDigits = 3;

bool isBlank(char32_t codePoint)
{
    return isWhiteSpace(codePoint) && !isNewline(codePoint);
}

bool isASCIIAlphanumeric(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

std::optional<URL> phoneURL(std::string_view scheme, std::string_view source)
{
    std::string number;
    for (const char character : source) {
        if (character >= '0' && character <= '9')
            number.push_back(character);
    }
    if (number.size() < minimumPhoneDigits)
        return std::nullopt;
    if (trimmed(source, isBlank).starts_with('+'))
        number.insert(number.begin(), '+');
    return URL::parse(std::string(scheme) + number);
}

// The address's non-blank lines joined by ", ", every byte but ASCII letters and digits escaped.
std::optional<URL> mapsURL(std::string_view source)
{
    std::string joined;
    std::string line;
    const auto endLine = [&] {
        const std::string_view kept = trimmed(line, isBlank);
        if (!kept.empty())
            joined += (joined.empty() ? "" : ", ") + std::string(kept);
        line.clear();
    };
    for (const char32_t codePoint : codePoints(source)) {
        if (isNewline(codePoint))
            endLine();
        else
            appendUTF8(line, codePoint);
    }
    endLine();
    if (joined.empty())
        return std::nullopt;
    return URL::parse("geo:0,0?q=" + percentEncoded(joined, isASCIIAlphanumeric));
}

} // namespace

std::optional<URL> PanelModel::openTargetURL(ClipOpenTarget target, const ClipSummary& summary)
{
    const std::string source = summary.primaryFacet && !summary.primaryFacet->value.empty()
        ? summary.primaryFacet->value
        : std::string(trimmedWhiteSpace(summary.previewText));
    switch (target) {
    case ClipOpenTarget::call:
        return phoneURL("tel:", source);
    case ClipOpenTarget::message:
        return phoneURL("sms:", source);
    case ClipOpenTarget::maps:
        return mapsURL(source);
    }
    return std::nullopt;
}

Task<ActionResult> PanelModel::openClip(ClipOpenTarget target, ClipID clip)
{
    const auto self = shared_from_this();
    if (!services_.clips)
        co_return ActionResult::done();
    const ActionResult unavailable = ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
    std::optional<ClipSummary> summary;
    try {
        summary = co_await resolveSummary(clip);
    } catch (...) {
        logHandledFailure(Log::Category::app, "Finding a clip to open failed; it is reported unavailable");
        co_return unavailable;
    }
    if (summary->sensitivity == Sensitivity::sensitive || summary->sensitivity == Sensitivity::concealed)
        co_return unavailable;
    const std::optional<URL> url = openTargetURL(target, *summary);
    if (!url)
        co_return unavailable;
    if (const auto ownShell = shell.lock())
        ownShell->openURL(*url);
    co_return ActionResult::done();
}

Task<std::vector<URL>> PanelModel::openWithURLs(ClipID clip)
{
    const auto self = shared_from_this();
    const std::optional<ClipDetail> detail = co_await loadDetail(clip);
    if (!detail || detail->summary.sensitivity != Sensitivity::none)
        co_return std::vector<URL>{};
    std::vector<URL> files;
    for (const FileReference& file : detail->fileReferences) {
        if (file.isReachable)
            files.push_back(file.url);
    }
    if (!files.empty() || detail->summary.kind != ContentKind::filePath)
        co_return files;
    if (std::optional<URL> typed = typedPathURL(detail->summary.previewText))
        files.push_back(std::move(*typed));
    co_return files;
}

// A relative path would be read against Tavlo's own working folder, which names nothing the user
// meant, so only an absolute path names a file.
std::optional<URL> PanelModel::typedPathURL(std::string_view text)
{
    const std::filesystem::path path(std::string(trimmedWhiteSpace(text)));
    std::error_code error;
    if (!path.is_absolute() || !std::filesystem::exists(path, error))
        return std::nullopt;
    return FileURL::fromPath(path, std::filesystem::is_directory(path, error));
}

} // namespace tavlo
