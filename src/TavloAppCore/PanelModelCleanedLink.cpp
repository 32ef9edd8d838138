// Pasting a cleaned link as it was copied. Capture keeps the uncleaned link beside the cleaned
// one in a representation of its own; this paste sends that text alone, as plain text.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Text/UTF8.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PasteRequestFromSettings.h"
#include "TavloCapture/CleanedLink.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

namespace {

// Finds the link text that capture stored before cleaning and pastes it as the sole representation
// of a new payload. One type test serves both the check whether a clip has such a link and the
// paste itself, so the two agree on what counts. The paste runs in a fixed order: refusals,
// reading, validation, closing the panel, then the paste service.
bool isOriginalLink(const RepresentationRef& representation)
{
    return representation.type == CleanedLink::originalLinkType;
}

} // namespace

// An absent detail counts as no cleaned link. The kind must be link as well, so a clip of another
// kind that carries the representation still gives false.
bool PanelModel::hasCleanedLink(const std::optional<ClipDetail>& detail)
{
    return detail && detail->summary.kind == ContentKind::link && std::ranges::any_of(detail->representations, isOriginalLink);
}

Task<ActionResult> PanelModel::pasteOriginalLink(ClipID clip)
{
    const auto self = shared_from_this();
    if (!services_.clips || !preferences_)
        co_return ActionResult::done();
    // Lock and sensitivity are settled before the store is read, so a refused paste loads nothing
    // and leaves the panel open.
    if (isLocked())
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::authenticationFailed, "locked"});
    if (std::optional<UserFacingIssue> refused = sensitiveReleaseRefusal({clip}))
        co_return ActionResult::failed(std::move(*refused));
    const PanelServices services = services_;
    const ActionResult unavailable = ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
    std::optional<std::string> link;
    try {
        const std::optional<ClipDetail> detail = co_await services.clips->detail(clip);
        if (!detail)
            co_return unavailable;
        const auto original = std::ranges::find_if(detail->representations, isOriginalLink);
        if (original == detail->representations.end())
            co_return unavailable;
        const std::vector<std::uint8_t> bytes = co_await services.clips->representationData(*original);
        link.emplace(bytes.begin(), bytes.end());
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reading a link clip's original link failed; it is reported unavailable");
        co_return unavailable;
    }
    // The payload below declares its bytes as UTF-8 plain text, so bytes that do not decode are
    // reported as unavailable rather than pasted under a wrong type.
    if (!isValidUTF8(*link))
        co_return unavailable;

    PasteboardPayload original{
        {PasteboardItemSnapshot{{PasteboardRepresentation{"public.utf8-plain-text", {link->begin(), link->end()}}}}}};
    // The target is read while the panel is still as the user left it, before the close below.
    PasteRequest request = pasteRequestFromSettings(*preferences_, std::move(original), ContentKind::link, pasteTarget.get());
    request.clip = clip;
    // Closed first, so the target application can take the keystroke.
    if (phase.get() == Phase::visible)
        close(PanelCloseReason::pasted);
    // The panel may already be closed here, so a failure travels back only in the result.
    std::optional<UserFacingIssue> failure;
    PasteOutcome outcome = PasteOutcome::pasted();
    try {
        outcome = co_await services.paste->perform(std::move(request));
    } catch (...) {
        failure = UserFacingIssue::classify(std::current_exception());
    }
    if (failure)
        co_return ActionResult::failed(std::move(*failure));
    co_return ActionResult::pasted(outcome);
}

} // namespace tavlo
