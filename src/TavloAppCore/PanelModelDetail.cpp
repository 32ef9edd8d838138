// Saving texts and payloads as clips, a clip's full detail, and its thumbnail made on demand. None of
// these throw: the views and the controller that call them outside the dispatcher get a result or
// nothing.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/ClipThumbnailRefresh.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PanelClipStoring.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/ThumbnailProviding.h"

namespace tavlo {

// Wraps the clip store and the thumbnail service so that their failures come back as values.
// Saving a text builds a payload and goes through the same storing path as any other payload,
// which reports a failure to the user and returns it as well. Reading a detail or a thumbnail logs
// the failure and gives nothing.
Task<ActionResult> PanelModel::storePayload(PasteboardPayload payload, std::optional<AppIdentity> app)
{
    const auto self = shared_from_this();
    if (!services_.clips)
        co_return ActionResult::done();
    std::exception_ptr failure;
    try {
        PanelServices storing = services_;
        co_await storePayloadAsClip(std::move(storing), std::move(payload), {}, std::move(app));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return ActionResult::done();
    UserFacingIssue issue = UserFacingIssue::classify(failure);
    report(issue);
    co_return ActionResult::failed(std::move(issue));
}

// Needs no failure handling of its own: storePayload has already reported the issue, and a second
// report here would show it twice.
Task<ActionResult> PanelModel::saveText(std::string text)
{
    const auto self = shared_from_this();
    PasteboardPayload payload = textOnlyPayload(text);
    ActionResult result = co_await storePayload(std::move(payload), std::nullopt);
    co_return result;
}

Task<std::optional<ClipDetail>> PanelModel::loadDetail(ClipID clip)
{
    const auto self = shared_from_this();
    // Preview data answers before the store is even looked for, so a model with preview data needs
    // no store.
    if (previewData)
        co_return previewData->detail(clip);
    if (!services_.clips)
        co_return std::nullopt;
    const std::shared_ptr<ClipStore> store = services_.clips;
    try {
        std::optional<ClipDetail> detail = co_await store->detail(clip);
        co_return detail;
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reading a clip's detail failed; the detail shows nothing");
        co_return std::nullopt;
    }
}

// Tries the stored picture first and makes a new one only if that is allowed. A key whose picture
// is gone leads to a new one for a clip that is not sensitive, and to nothing for a sensitive one.
Task<std::optional<SharedBitmap>> PanelModel::thumbnail(ClipSummary summary, ThumbnailSize size)
{
    const auto self = shared_from_this();
    if (!services_.clips || !services_.thumbnails)
        co_return std::nullopt;
    const std::shared_ptr<ThumbnailProviding> thumbnails = services_.thumbnails;
    // A sensitive clip keeps a thumbnail it already has, but none is drawn from its content here.
    const bool mayMake = summary.sensitivity == Sensitivity::none;
    try {
        if (summary.thumbnailKey) {
            std::optional<SharedBitmap> existing = co_await thumbnails->thumbnail(*summary.thumbnailKey, size);
            // An existing picture is returned whatever the sensitivity. Without one, a sensitive
            // clip stops here with no value, before its content could be drawn.
            if (existing || !mayMake)
                co_return existing;
        } else if (!mayMake || !isMediaKind(summary.kind)) {
            co_return std::nullopt;
        }
        // Reached by clips that are not sensitive and either lost their picture or are of a media
        // kind without a key. The new key is used directly, since the summary passed in still
        // carries the old one or none.
        const std::optional<std::string> key = co_await refreshClipThumbnail(summary, services_.clips, thumbnails);
        if (!key)
            co_return std::nullopt;
        std::optional<SharedBitmap> made = co_await thumbnails->thumbnail(*key, size);
        co_return made;
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reading or making a clip's thumbnail failed; the clip shows without one");
        co_return std::nullopt;
    }
}

} // namespace tavlo
