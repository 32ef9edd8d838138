/*
 * Shows a file's picture or its generic preview in a well that has to be measured before anything
 * is read. The geometry reader behind the well stores its size in state; once that gives a pixel
 * count above 0, the read task is attached. The task does its file work on the preview cache's
 * background executor and stores the result in state, from which the view is drawn. Until a result
 * for the current URL is there, the well is empty.
 */
#include "TavloPanelUI/Preview/FilePreviewWell.h"

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Text/ByteCountText.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/GeometryReader.h"
#include "Platform/UI/Group.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Drawing/ZoomableImage.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Preview/FilePreviewContent.h"
#include "TavloPreviews/CachedIcon.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include <algorithm>
#include <cmath>

namespace tavlo {
namespace {

constexpr double fileIconSize = 128;

struct Read {
    std::string url;
    FilePreviewContent file;
    // FilePreviewContent defines no comparison, so two reads of one URL count as equal even when
    // the file's contents differ.
    bool operator==(const Read& other) const { return url == other.url; }
};

// The parameters are taken by value because a coroutine keeps them in its frame across
// suspensions, where references could dangle.
Task<FilePreviewContent> readOn(Executor* background, std::filesystem::path file, int pixelSize, std::shared_ptr<MediaDecoding> decoding)
{
    // With no executor the read goes on in whatever context the caller runs in.
    if (background != nullptr)
        co_await background->schedule();
    FilePreviewContent read = co_await FilePreviewContent::read(std::move(file), pixelSize, std::move(decoding));
    co_return read;
}

Task<void> readInto(Executor* background, URL url, int pixelSize, std::shared_ptr<MediaDecoding> decoding,
                    ui::State<std::optional<Read>> read)
{
    // Percent escapes have to be undone to get the name on disk: "My%20File.pdf" becomes "My
    // File.pdf".
    FilePreviewContent file = co_await readOn(background, percentDecoded(url.path()), pixelSize, std::move(decoding));
    // The URL is stored beside the content so that the view can tell which file a result belongs
    // to.
    read.set(Read{url.text(), std::move(file)});
}

ui::View generic(const FilePreviewContent& file, const Locale& locale)
{
    return ui::VStack(
               ui::VStackLayout{.spacing = 8},
               {CachedIcon{ClipPreviewCache::IconKey::fileType(file.extension, static_cast<std::int64_t>(fileIconSize)), fileIconSize},
                ui::Text(file.name)
                    .modifier(tavloFont(TavloFont::bodyEmphasis))
                    .foregroundStyle(TavloColor::textPrimary())
                    .testTag("quickLook.name"),
                ui::Text(byteCountText(file.byteSize, locale))
                    .modifier(tavloFont(TavloFont::meta))
                    .foregroundStyle(TavloColor::textSecondary())})
        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
        .testTag("quickLook.generic");
}

} // namespace

std::optional<URL> FilePreviewWell::previewURL(const ClipSummary& clip, const std::optional<ClipDetail>& detail)
{
    // A missing detail ends here too, since the file references are found only in it.
    if ((clip.kind != ContentKind::file && clip.kind != ContentKind::pdf) || clip.sensitivity != Sensitivity::none || !detail)
        return std::nullopt;
    // The first reachable reference decides: if it is not a file URL the answer is none, and later
    // references are not tried.
    const auto reachable = std::ranges::find_if(detail->fileReferences, &FileReference::isReachable);
    if (reachable == detail->fileReferences.end() || !reachable->url.hasScheme("file"))
        return std::nullopt;
    return reachable->url;
}

int FilePreviewWell::pixelSize(ui::Size size, double displayScale)
{
    const double longer = std::max(size.width, size.height);
    // Written as a negation so that a NaN length also counts as unmeasured.
    if (!(longer > 0))
        return 0;
    // The limit is applied before the cast because converting a double beyond int's range is
    // undefined. At scale 1.5, 300.2 points give 450.3 and round up to 451; at scale 2, 3000
    // points stop at 4096.
    return std::min(FilePreviewContent::maximumPixelSize,
                    static_cast<int>(std::ceil(std::min(longer * displayScale, double(FilePreviewContent::maximumPixelSize)))));
}

ui::View FilePreviewWell::body(ui::Context& context) const
{
    const ui::State<std::optional<Read>> read = context.state(std::optional<Read>());
    const ui::State<ui::Size> measured = context.state(ui::Size{});
    const std::shared_ptr<ClipPreviewCache> cache = context.environment(previews::env::clipPreviewCache);
    Executor* background = cache ? cache->backgroundExecutor() : nullptr;
    const int pixels = pixelSize(*measured, context.environment(ui::env::displayScale));
    ui::View shown;
    // A result for another URL is not drawn, so after a change of URL the old file does not appear
    // under the new one.
    if (const std::optional<Read> done = read.get(); done && done->url == url.text())
        shown = done->file.picture
            ? ui::ZoomableImage({.image = done->file.picture, .accessibilityLabel = done->file.name}).testTag("quickLook.picture")
            : generic(done->file, context.environment(ui::env::locale));
    // The frame fills the offered room whether or not there is content, so the measured size is
    // that of the well and not of the picture.
    ui::View well = ui::View(ui::Group({std::move(shown)}))
                        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
                        .background(ui::View(ui::GeometryReader([measured](ui::Size size) {
                            // A reader's first evaluation offers no size, and the read starting
                            // rebuilds the reader: taking that for the well's size would drop the
                            // read and start it again, endlessly.
                            if (size.width > 0 && size.height > 0 && size != measured.get())
                                measured.set(size);
                            return ui::View();
                        })));
    // Keyed by the URL alone, the read starts once and a later resize does not read again.
    if (pixels > 0)
        well = well.task(ui::ViewID("quickLook:" + url.text()), [background, file = url, pixels, decoding = decoding, read] {
            // The members are copied into the closure instead of capturing `this`, as the task may
            // run after this view value is gone.
            return readInto(background, file, pixels, decoding, read);
        });
    return well.testTag("quickLook");
}

} // namespace tavlo
