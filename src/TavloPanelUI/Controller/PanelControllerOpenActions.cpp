// Opening a clip elsewhere: the applications that open its file, asked of the desktop once per
// file (the default application first, at most 8, ".app" taken out of their names as the design's
// bundle names had it), opening the focused clip's files with one of them, and calling, messaging,
// mapping or copying the link of the focused clip. Opening failures are swallowed: the user sees
// nothing happen. A sensitive or concealed clip is never offered to another application.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Desktop/ApplicationWorkspace.h"
#include "Platform/Text/FileURL.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ClipOpenTarget.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/OpenWithCache.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr std::size_t maximumApplications = 8;

std::string withoutAppEnding(std::string name)
{
    static constexpr std::string_view ending = ".app";
    for (std::size_t found = name.find(ending); found != std::string::npos; found = name.find(ending, found))
        name.erase(found, ending.size());
    return name;
}

bool opensFiles(ContentKind kind)
{
    return kind == ContentKind::filePath || kind == ContentKind::image || kind == ContentKind::file || kind == ContentKind::pdf;
}

Task<void> openFilesWith(std::shared_ptr<PanelModel> panel, std::shared_ptr<ApplicationWorkspace> workspace, ClipID clip, URL application)
{
    const std::vector<URL> files = co_await panel->openWithURLs(clip);
    const std::optional<std::filesystem::path> desktopFile = FileURL::path(application);
    if (files.empty() || !desktopFile)
        co_return;
    std::vector<std::filesystem::path> paths;
    for (const URL& file : files)
        if (std::optional<std::filesystem::path> path = FileURL::path(file))
            paths.push_back(std::move(*path));
    try {
        workspace->open(paths, *desktopFile);
    } catch (const std::exception&) {
        // The application could not be started; like a refusal, it shows nothing.
    }
}

Task<void> openClipAs(std::shared_ptr<PanelModel> panel, ClipOpenTarget target, ClipID clip)
{
    co_await panel->openClip(target, clip);
}

Task<void> copyClipLink(std::shared_ptr<PanelModel> panel, ClipID clip)
{
    co_await panel->copyClipLink(clip);
}

} // namespace

std::optional<URL> PanelController::fileURL(const ClipSummary& summary) const
{
    if (const std::shared_ptr<const ClipDetail> detail = details.find(summary.id)) {
        const auto& files = detail->fileReferences;
        if (const auto first = std::ranges::find_if(files, &FileReference::isReachable); first != files.end())
            return first->url;
    }
    if (summary.kind != ContentKind::filePath)
        return std::nullopt;
    return PanelModel::typedPathURL(summary.previewText);
}

std::vector<OpenWithApp> PanelController::openWithApps(const ClipSummary& summary) const
{
    if (!opensFiles(summary.kind) || summary.sensitivity == Sensitivity::sensitive || summary.sensitivity == Sensitivity::concealed)
        return {};
    const std::optional<URL> file = fileURL(summary);
    const std::optional<std::filesystem::path> path = file ? FileURL::path(*file) : std::nullopt;
    if (!path)
        return {};
    auto& cache = openWithCache->value;
    if (const auto cached = cache.find(file->text()); cached != cache.end())
        return cached->second;
    std::vector<DesktopApplication> found;
    if (platform_.workspace) {
        found = platform_.workspace->applications(*path);
        if (const std::optional<DesktopApplication> fallback = platform_.workspace->defaultApplication(*path)) {
            std::erase(found, *fallback);
            found.insert(found.begin(), *fallback);
        }
    }
    found.resize(std::min(found.size(), maximumApplications));
    std::vector<OpenWithApp> offered;
    for (const DesktopApplication& application : found)
        offered.push_back(OpenWithApp{withoutAppEnding(application.displayName), FileURL::fromPath(application.desktopFile, false)});
    cache.emplace(file->text(), offered);
    return offered;
}

void PanelController::openWith(URL application)
{
    const std::optional<ClipID> focused = app->panel->focused.get();
    if (!focused || !platform_.workspace)
        return;
    detach(openFilesWith(app->panel, platform_.workspace, *focused, std::move(application)));
}

void PanelController::openFocused(ClipOpenTarget target)
{
    if (const std::optional<ClipID> focused = app->panel->focused.get())
        detach(openClipAs(app->panel, target, *focused));
}

void PanelController::copyFocusedLink()
{
    if (const std::optional<ClipID> focused = app->panel->focused.get())
        detach(copyClipLink(app->panel, *focused));
}

} // namespace tavlo
