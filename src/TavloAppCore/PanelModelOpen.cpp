// The actions that hand clips to an outside party: the paste queue, the handler of a URL and the
// file manager. A URL that came from another application (the page a copy came from) or from the
// clip's own text is opened only when it is a web page: a handler for any other scheme, or a
// desktop entry behind a file URL, could run a program the user never meant to start. File URLs
// come only from the document path and the file references the capture recorded.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/FileURL.h"
#include "TavloAppCore/AppShell.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/QueueControlling.h"

#include <cerrno>
#include <system_error>

namespace tavlo {

namespace {

constexpr std::size_t queueLabelLength = 120;

std::optional<URL> webPage(const std::optional<URL>& url)
{
    if (url && (url->hasScheme("http") || url->hasScheme("https")))
        return url;
    return std::nullopt;
}

// The queue reads a clip's content when it pastes it; the label only names it, and never shows
// what a sensitive clip holds.
std::string queueLabel(const ClipSummary& clip)
{
    if (clip.sensitivity != Sensitivity::none)
        return "";
    return std::string(characterPrefix(clip.title.value_or(clip.previewText), queueLabelLength));
}

std::system_error fileMissing()
{
    return std::system_error(ENOENT, std::generic_category(), "The file is missing.");
}

} // namespace

Task<void> PanelModel::enqueue(std::vector<ClipID> clips)
{
    const auto self = shared_from_this();
    const std::shared_ptr<QueueControlling> queue = services_.queue;
    std::vector<QueueEntry> entries;
    for (const ClipID& clip : clips) {
        const ClipSummary summary = co_await resolveSummary(clip);
        entries.push_back(QueueEntry{UUID::random(), clip, std::nullopt, queueLabel(summary)});
    }
    const auto count = static_cast<std::int64_t>(entries.size());
    co_await queue->enqueueEntries(std::move(entries));
    flashStatus(PanelStatus{PanelStatus::AddedToQueue{count}}, Duration::seconds(2));
}

Task<void> PanelModel::openSource(ClipID clip)
{
    const auto self = shared_from_this();
    const std::optional<ClipDetail> detail = co_await services_.clips->detail(clip);
    const ClipSummary summary = co_await resolveSummary(clip);
    std::optional<URL> target;
    if (detail) {
        target = webPage(detail->provenance.url);
        if (!target && detail->provenance.documentPath)
            target = FileURL::fromPath(*detail->provenance.documentPath, false);
        if (!target && !detail->fileReferences.empty())
            target = detail->fileReferences.front().url;
    }
    if (!target && summary.kind == ContentKind::link)
        target = webPage(URL::parse(summary.previewText));
    if (!target)
        throw OpenError::nothingToOpen();
    if (const auto ownShell = shell.lock())
        ownShell->openURL(*target);
}

Task<void> PanelModel::revealInFileManager(std::vector<ClipID> clips)
{
    const auto self = shared_from_this();
    const std::shared_ptr<ClipStore> store = services_.clips;
    std::vector<URL> files;
    for (const ClipID& clip : clips) {
        const std::optional<ClipDetail> detail = co_await store->detail(clip);
        if (!detail)
            continue;
        // One moved file reveals nothing: a partial reveal would hide that a file is gone.
        if (std::ranges::any_of(detail->fileReferences, [](const FileReference& file) { return !file.isReachable; }))
            throw fileMissing();
        for (const FileReference& file : detail->fileReferences)
            files.push_back(file.url);
        if (detail->fileReferences.empty() && detail->summary.kind == ContentKind::filePath)
            files.push_back(FileURL::fromPath(detail->summary.previewText, false));
    }
    if (files.empty())
        throw fileMissing();
    if (const auto ownShell = shell.lock())
        ownShell->revealInFileManager(std::move(files));
}

} // namespace tavlo
