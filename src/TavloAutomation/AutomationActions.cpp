/*
 * Looks clips, transforms and pinboards up through the host's ports, checks them, and only then
 * pastes, copies, deletes or regroups anything. Reads go through a few shared steps: summary turns
 * a missing clip into notFound, clipText gets a clip's text for both pasteClip and pop, and
 * pinboard fetches the board whose rule decides whether it may be changed by hand. The one
 * sensitivity test is isSensitive, which searching, pasting, popping and the ready-made predicates
 * share. Methods that change something await their checks first, so a failed check ends them
 * before the change.
 */
#include "TavloAutomation/AutomationActions.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/Folding.h"
#include "Platform/Text/UTF8.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ControlCharacters.h"
#include "TavloAutomation/TransformTitles.h"
#include "TavloTransforms/PayloadReader.h"

#include <algorithm>
#include <unordered_set>

namespace tavlo {

namespace {

// A list of one clip, made outside the coroutines (see rule 6 in Task.h).
std::vector<ClipID> oneClip(const ClipID& clip)
{
    return {clip};
}

constexpr std::string_view utf8PlainTextType = "public.utf8-plain-text";

// Starts at the first page, since no cursor is set, and orders by recency. Despite its name it
// also serves pinboard scopes: clearPinboard passes one and then sets the cursor itself to move
// on.
SearchQuery historyQuery(std::string text, std::vector<SearchFilter> filters, SearchScope scope, std::int64_t limit)
{
    return SearchQuery{
        .text = std::move(text),
        .filters = std::move(filters),
        .scope = std::move(scope),
        .limit = limit,
        .cursor = std::nullopt,
        .sort = SearchSort::recency,
        .scopeSort = std::nullopt,
    };
}

ShapeContext contextOf(const ClipSummary& summary)
{
    return ShapeContext{.title = summary.title, .url = std::nullopt, .codeLanguage = std::nullopt};
}

bool isSensitive(const ClipSummary& summary)
{
    return summary.sensitivity != Sensitivity::none;
}

} // namespace

// Each round reads again from the newest clip with a larger window and filters afresh, so nothing
// is carried over between rounds. A request for 10 clips that few pass reads 50, 200, 800, 3,200
// and then 10,000 summaries.
Task<std::vector<ClipSummary>> AutomationActions::recentClips(std::int64_t count, Predicate predicate) const
{
    if (count < 1)
        co_return std::vector<ClipSummary>{};
    std::int64_t window = std::max(count, smallestWindow);
    for (;;) {
        std::vector<ClipSummary> summaries = co_await host_->clips().recentSummaries(window);
        // Fewer summaries than asked for means the history has no more, so a larger window would
        // find nothing new.
        const bool fullWindow = static_cast<std::int64_t>(summaries.size()) == window;
        std::vector<ClipSummary> kept;
        for (ClipSummary& summary : summaries) {
            if (predicate(summary))
                kept.push_back(std::move(summary));
        }
        // A count above 10,000 makes the first window that large, which already meets the limit,
        // so it is read once and not widened. The surplus is cut from the end, which keeps the
        // newest.
        if (static_cast<std::int64_t>(kept.size()) >= count || window >= largestWindow || !fullWindow) {
            if (static_cast<std::int64_t>(kept.size()) > count)
                kept.erase(kept.begin() + count, kept.end());
            co_return kept;
        }
        window = std::min(window * 4, largestWindow);
    }
}

bool AutomationActions::excludesSensitive(const ClipSummary& summary)
{
    return !isSensitive(summary);
}

AutomationActions::Predicate AutomationActions::sensitivityFilter(bool includeSensitive)
{
    if (includeSensitive)
        return [](const ClipSummary&) { return true; };
    return excludesSensitive;
}

Task<std::vector<ClipSummary>> AutomationActions::searchClips(std::string text, std::int64_t count, bool includeSensitive) const
{
    if (count < 1 || count > mostSearchResults || containsControlCharacter(text) || characterCount(text) > longestSearchText)
        throw AutomationError::invalidArgument();
    std::vector<SearchFilter> filters;
    if (!includeSensitive)
        filters.push_back(SearchFilter(SearchFilter::Case::excludeSensitive));
    SearchQuery query = historyQuery(std::move(text), std::move(filters), SearchScope(SearchScope::Case::history), count);
    SearchPage page = co_await host_->search().search(std::move(query));
    // The filter has already gone to the search; this checks the returned summaries themselves by
    // the same test as the other operations. The page is not topped up afterwards, so it can hold
    // fewer than count items.
    if (!includeSensitive)
        std::erase_if(page.items, isSensitive);
    co_return std::move(page.items);
}

Task<ClipSummary> AutomationActions::summary(ClipID clip) const
{
    std::vector<ClipID> wanted = oneClip(clip);
    std::vector<ClipSummary> found = co_await host_->clips().summaries(std::move(wanted));
    if (found.empty())
        throw AutomationError::notFound();
    co_return std::move(found.front());
}

Task<std::optional<std::string>> AutomationActions::clipText(ClipSummary summary) const
{
    // Stored text wins over a rendering. Only when no item carries the plain-text type is the
    // payload rendered, and the result is read by the same plainText, so it too can come out as
    // none.
    const PasteboardPayload payload = co_await host_->clips().snapshot(summary.id);
    if (std::optional<std::string> text = plainText(payload))
        co_return text;
    co_return plainText(host_->transforms().renderShape(payload, PasteShape::plainText, contextOf(summary)));
}

std::optional<std::string> AutomationActions::plainText(const PasteboardPayload& payload)
{
    // Stays unset until an item with text is met, which keeps "no text" apart from "empty text".
    // Items holding "a", only an image, and "b" give "a\nb": the image adds no blank line.
    std::optional<std::string> joined;
    for (const PasteboardItemSnapshot& item : payload.items) {
        auto text = std::find_if(item.representations.begin(), item.representations.end(),
                                 [](const PasteboardRepresentation& representation) { return representation.type == utf8PlainTextType; });
        if (text == item.representations.end())
            continue;
        // The bytes are passed with their length, so a zero byte does not end the text early.
        const std::string decoded = repairedUTF8(std::string_view(reinterpret_cast<const char*>(text->data.data()), text->data.size()));
        joined = joined ? *joined + "\n" + decoded : decoded;
    }
    return joined;
}

Task<void> AutomationActions::pasteClip(ClipID clip, std::optional<PasteShape> shape, std::vector<TransformID> steps,
                                        bool allowSensitive) const
{
    const ClipSummary found = co_await summary(clip);
    if (isSensitive(found) && !allowSensitive)
        throw AutomationError::sensitiveClip();
    PasteboardPayload payload = co_await host_->clips().snapshot(clip);
    if (!steps.empty()) {
        // Runs before the text is read, so an unknown step is reported as notFound even for a clip
        // without text, and does not surface as a failed transform.
        validateSteps(steps);
        const std::optional<std::string> text = co_await clipText(found);
        if (!text)
            throw AutomationError::noText();
        std::string transformed;
        // Only the transform run is inside the try, so errors from the ports and the noText above
        // keep their own kind.
        try {
            transformed = host_->transforms().applyTransform(steps, *text);
        } catch (...) {
            throw AutomationError::invalidArgument();
        }
        // From here the payload is a single plain-text item: the clip's other formats are dropped,
        // and a requested shape is applied to the transformed text, not to the stored clip.
        payload = textPayload(transformed);
    }
    const PasteShape pasted = shape.value_or(PasteShape::original);
    if (pasted != PasteShape::original)
        payload = host_->transforms().renderShape(payload, pasted, contextOf(found));
    else
        payload = PayloadReader::withDerivedPlainText(std::move(payload));
    PasteRequest request{
        .payload = std::move(payload),
        .clip = clip,
        .kind = found.kind,
        .shape = pasted,
        .target = std::nullopt,
        .mode = PasteRequest::Mode::direct,
        .restorePreviousClipboard = false,
        .remembersShape = true,
        .pastesDuringSecureInput = false,
    };
    const PasteOutcome outcome = co_await host_->paste().perform(std::move(request));
    // Of the reasons for copying without pasting, only this one is raised as an error; an outcome
    // with another reason ends the call normally.
    if (outcome.copyOnlyReason() == CopyOnlyReason::accessibilityNotGranted)
        throw AutomationError::permissionRequired();
}

void AutomationActions::validateSteps(const std::vector<TransformID>& steps) const
{
    // Compares bases, not whole steps, because a step's identifier can differ from the catalogue
    // entry it is built on. An empty list of steps passes.
    std::unordered_set<std::string> known;
    for (const TransformDescriptor& descriptor : host_->transforms().transformDescriptors())
        known.insert(descriptor.id.rawValue);
    for (const TransformID& step : steps) {
        if (!known.contains(TransformTitles::base(step).value_or("")))
            throw AutomationError::notFound();
    }
}

Task<void> AutomationActions::copyClip(ClipID clip) const
{
    // Awaited only for its notFound; the summary itself is not used. It has to come before the
    // snapshot so that a missing clip is reported the same way as elsewhere.
    co_await summary(clip);
    PasteboardPayload payload = co_await host_->clips().snapshot(clip);
    co_await host_->paste().copyToClipboard(std::move(payload), clip);
}

Task<void> AutomationActions::copyText(std::string text) const
{
    if (text.empty())
        throw AutomationError::invalidArgument();
    PasteboardPayload payload = textPayload(text);
    co_await host_->paste().copyToClipboard(std::move(payload), std::nullopt);
}

Task<std::string> AutomationActions::pop() const
{
    // Asks for as many as the smallest window, so one read is enough when the 50 newest clips all
    // qualify. Pinboard membership is not tested here; it is looked up per candidate below.
    const std::vector<ClipSummary> candidates =
        co_await recentClips(smallestWindow, [](const ClipSummary& summary) { return !isSensitive(summary) && !summary.isPinned; });
    for (const ClipSummary& candidate : candidates) {
        const std::optional<ClipDetail> detail = co_await host_->clips().detail(candidate.id);
        // A candidate whose detail is absent is not skipped; it goes on to the text lookup.
        if (detail && !detail->pinboards.empty())
            continue;
        // The text must be in hand before the deletion, or a clip without text would be lost with
        // nothing to return. Such a clip ends the call with noText; older candidates are not tried
        // in its place.
        const std::optional<std::string> text = co_await clipText(candidate);
        if (!text)
            throw AutomationError::noText();
        std::vector<ClipID> taken = oneClip(candidate.id);
        co_await host_->clips().delete_(std::move(taken));
        co_return *text;
    }
    throw AutomationError::notFound();
}

Task<std::vector<TransformItem>> AutomationActions::transformItems() const
{
    std::vector<TransformItem> items;
    for (TransformDescriptor& descriptor : host_->transforms().transformDescriptors())
        items.push_back(TransformItem::transform(std::move(descriptor)));
    std::vector<TransformChain> chains = co_await host_->profiles().transformChains();
    for (TransformChain& chain : chains)
        items.push_back(TransformItem::chain(std::move(chain)));
    co_return items;
}

Task<std::vector<TransformItem>> AutomationActions::findTransforms(std::optional<std::string> name) const
{
    std::vector<TransformItem> items = co_await transformItems();
    if (!name || name->empty())
        co_return items;
    const FoldingOptions loose{.caseInsensitive = true, .diacriticInsensitive = true};
    // Both sides are folded with the same options, so "resume" finds "Résumé" and the other way
    // round.
    const std::string wanted = folded(*name, loose);
    std::erase_if(items, [&](const TransformItem& item) {
        const std::string own = std::holds_alternative<TransformChain>(item.value) ? std::get<TransformChain>(item.value).name
                                                                                   : std::get<TransformDescriptor>(item.value).id.rawValue;
        for (const std::string& text : {item.title(), own, item.id()}) {
            if (folded(text, loose).find(wanted) != std::string::npos)
                return false;
        }
        return true;
    });
    co_return items;
}

Task<TransformItem> AutomationActions::transformItem(std::string id) const
{
    std::vector<TransformItem> items = co_await transformItems();
    auto found = std::find_if(items.begin(), items.end(), [&id](const TransformItem& item) { return item.id() == id; });
    if (found == items.end())
        throw AutomationError::notFound();
    co_return std::move(*found);
}

Task<Pinboard> AutomationActions::pinboard(PinboardID pinboard) const
{
    std::vector<Pinboard> boards = co_await host_->organization().pinboards();
    auto found = std::find_if(boards.begin(), boards.end(), [&pinboard](const Pinboard& board) { return board.id == pinboard; });
    if (found == boards.end())
        throw AutomationError::notFound();
    co_return std::move(*found);
}

Task<void> AutomationActions::addToPinboard(std::vector<ClipID> clips, PinboardID pinboard) const
{
    const Pinboard board = co_await this->pinboard(pinboard);
    if (board.rule)
        throw AutomationError::invalidArgument();
    // Every clip is looked up before the single addClips call, so one missing clip at the end of
    // the list still leaves the pinboard unchanged.
    for (const ClipID& clip : clips)
        co_await summary(clip);
    co_await host_->organization().addClips(std::move(clips), pinboard, std::nullopt);
}

Task<std::int64_t> AutomationActions::clearPinboard(PinboardID pinboard) const
{
    const Pinboard board = co_await this->pinboard(pinboard);
    if (board.rule)
        throw AutomationError::invalidArgument();
    SearchQuery query = historyQuery("", {}, SearchScope::pinboard(pinboard), pinboardPageSize);
    // Identifiers are gathered over all pages first and removed in one call afterwards, so the
    // cursor does not move through a pinboard that is shrinking under it.
    std::vector<ClipID> collected;
    for (;;) {
        // The query is copied, not moved, because the next round uses it again with a new cursor.
        const SearchPage page = co_await host_->search().search(query);
        for (const ClipSummary& item : page.items)
            collected.push_back(item.id);
        // Tested after a whole page has been added: with full pages of 200 the limit of 10,000 is
        // met after 50 pages.
        if (!page.next || collected.size() >= mostClipsCleared)
            break;
        query.cursor = page.next;
    }
    if (collected.empty())
        co_return 0;
    // Taken before the move below, after which the size of the list can no longer be relied on.
    const auto count = static_cast<std::int64_t>(collected.size());
    co_await host_->organization().removeClips(std::move(collected), pinboard);
    co_return count;
}

PasteboardPayload AutomationActions::textPayload(const std::string& text)
{
    return PasteboardPayload{{PasteboardItemSnapshot{
        {PasteboardRepresentation{std::string(utf8PlainTextType), std::vector<std::uint8_t>(text.begin(), text.end())}}}}};
}

} // namespace tavlo
