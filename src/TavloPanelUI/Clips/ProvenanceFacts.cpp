/*
 * Collects what is known of a clip's origin into labelled rows and a list of its other sources.
 * The constructor adds rows in display order and leaves out those without a value; facts from the
 * summary are there even while the detail is not loaded. It then filters the copy events out of
 * the history and passes them to `findEarlierSources`, which compares sources by `sourceKey`. Both
 * the "last" dates and the earlier sources rely on the history running newest first.
 */
#include "TavloPanelUI/Clips/ProvenanceFacts.h"

#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/IntegerText.h"
#include "TavloPanelUI/Lifts/LiftDateText.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPreviews/ClipDescriptor.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo {
namespace {

constexpr std::string_view joiner = " · ";

// An empty string counts as missing, so no row appears with a label and no value.
bool present(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

// The time of the newest event of the kind: the history runs newest first.
std::optional<Timestamp> newest(const std::optional<ClipDetail>& detail, ClipEvent::Kind kind)
{
    if (!detail)
        return std::nullopt;
    const auto found = std::ranges::find(detail->history, kind, &ClipEvent::kind);
    return found == detail->history.end() ? std::nullopt : std::optional(found->at);
}

} // namespace

ProvenanceFacts::ProvenanceFacts(const ClipSummary& summary, const std::optional<ClipDetail>& detail, const ClipDescriptor& descriptor,
                                 std::optional<std::int64_t> pageCount, const Locale& locale)
{
    using namespace PanelUIStrings;
    const Provenance* provenance = detail ? &detail->provenance : nullptr;
    if (provenance && present(provenance->windowTitle))
        rows.push_back({toolsInfoWindow(locale), *provenance->windowTitle, false});
    if (provenance && provenance->url)
        rows.push_back({infoAddress(locale), provenance->url->text(), true});
    if (provenance && present(provenance->documentPath))
        rows.push_back({infoDocument(locale), *provenance->documentPath, true});
    if (provenance && present(provenance->display))
        rows.push_back({toolsInfoDisplay(locale), *provenance->display, false});
    rows.push_back({toolsInfoFirstCopied(locale), liftDateText(summary.createdAt, locale), false});
    // A clip copied once has its only copy in the row above. From two on, the newest copy event
    // gives the date, or the summary's last use if there is no detail or no such event.
    if (summary.copyCount >= 2) {
        const Timestamp last = newest(detail, ClipEvent::Kind::copied).value_or(summary.lastUsedAt);
        rows.push_back(
            {toolsInfoLastCopied(locale), liftDateText(last, locale) + std::string(joiner) + infoTimes(summary.copyCount, locale), false});
    }
    if (detail && detail->pasteCount > 0) {
        const Timestamp last = newest(detail, ClipEvent::Kind::pasted).value_or(summary.lastUsedAt);
        rows.push_back({toolsInfoPasted(locale), toolsInfoPastedValue(detail->pasteCount, liftDateText(last, locale), locale), false});
    }
    rows.push_back({infoSize(locale), byteCountText(summary.byteSize, locale), false});
    rows.push_back({toolsInfoType(locale), descriptor.typeName(locale), false});
    if (pageCount)
        rows.push_back({toolsInfoPages(locale), integerText(*pageCount, locale), false});

    // Filtering keeps the history's order, so the first entry is the newest copy.
    std::vector<ClipEvent> copies;
    if (detail)
        std::ranges::copy_if(detail->history, std::back_inserter(copies),
                             [](const ClipEvent& event) { return event.kind == ClipEvent::Kind::copied; });
    earlierSources = findEarlierSources(copies, provenance ? std::optional(*provenance) : std::nullopt);
}

std::string ProvenanceFacts::sourceKey(const std::optional<AppIdentity>& app, const std::optional<std::string>& windowTitle,
                                       const std::optional<URL>& url)
{
    // The unit separator cannot occur in an identifier, a title or an address worth telling apart.
    return (app ? app->bundleID : "") + '\x1f' + windowTitle.value_or("") + '\x1f' + (url ? url->text() : "");
}

std::vector<ProvenanceFacts::Source> ProvenanceFacts::findEarlierSources(const std::vector<ClipEvent>& copies,
                                                                         const std::optional<Provenance>& provenance)
{
    // Seeded with the newest copy and the clip's provenance, so neither is listed as an earlier
    // source; the two may differ, and an equal key is simply stored once.
    std::unordered_set<std::string> seen;
    if (!copies.empty())
        seen.insert(sourceKey(copies.front().app, copies.front().windowTitle, copies.front().url));
    if (provenance)
        seen.insert(sourceKey(provenance->app, provenance->windowTitle, provenance->url));
    std::vector<Source> sources;
    // Starts at 1 because the newest copy is already in `seen`; with no copies or just one the
    // result is empty.
    for (std::size_t index = 1; index < copies.size(); ++index) {
        const ClipEvent& copy = copies[index];
        // `insert` reports whether the key was new, so each source is listed once, with the date
        // of its newest copy. For copies from A, B, A, B, C and provenance A the result is B, C.
        if (!seen.insert(sourceKey(copy.app, copy.windowTitle, copy.url)).second)
            continue;
        // The window title is preferred, and the address stands in only when there is no title.
        std::optional<std::string> detail = copy.windowTitle;
        if (!detail && copy.url)
            detail = copy.url->text();
        sources.push_back({copy.app, std::move(detail), copy.at});
    }
    return sources;
}

} // namespace tavlo
