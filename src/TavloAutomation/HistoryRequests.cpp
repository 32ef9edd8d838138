/*
 * Serves requests to list clips, fetch one clip or its content, and list or resolve pinboards. A
 * listing takes one of three routes, the plain recent list, a filtered search by recency or a
 * parsed query, and both search routes collect their pages through collect(). Summaries handed out
 * by list() and clip() pass through listedSummary, which blanks sensitive previews, while
 * content() refuses sensitive clips outright. Pinboard references are resolved against the same
 * sorted list that pinboards() returns.
 */
#include "TavloAutomation/HistoryRequests.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/LocaleCaseMapper.h"
#include "Platform/Text/Normalization.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/URL.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ControlCharacters.h"
#include "TavloSupport/UUID.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_set>

namespace tavlo {

namespace {

// In order of preference; contentText tries each type on all items before it goes to the next.
constexpr std::string_view preferredTextTypes[] = {"public.utf8-plain-text", "public.plain-text", "public.text"};
constexpr std::string_view fileLinkType = "public.file-url";
constexpr std::string_view linkType = "public.url";

std::string decoded(const PasteboardRepresentation& representation)
{
    // Malformed UTF-8 is repaired, so broken bytes do not make the read fail.
    return repairedUTF8(std::string_view(reinterpret_cast<const char*>(representation.data.data()), representation.data.size()));
}

// The result points into the item and is valid only while the item's representations stay
// unchanged.
const PasteboardRepresentation* firstOfType(const PasteboardItemSnapshot& item, std::string_view type)
{
    auto found = std::find_if(item.representations.begin(), item.representations.end(),
                              [type](const PasteboardRepresentation& representation) { return representation.type == type; });
    return found == item.representations.end() ? nullptr : &*found;
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            joined += '\n';
        joined += lines[index];
    }
    return joined;
}

bool isWhiteSpaceControlOrFormat(char32_t codePoint)
{
    return isWhiteSpaceOrControl(codePoint) || isFormatCharacter(codePoint);
}

// What a file link names: the path of a file URL with its escapes decoded, the whole text of any
// other URL; none for text that is no URL.
std::optional<std::string> linkTarget(const PasteboardRepresentation& representation)
{
    // Trimming also drops surrounding control and format characters, which could otherwise spoil
    // the parse.
    std::optional<URL> url = URL::parse(std::string(trimmed(decoded(representation), isWhiteSpaceControlOrFormat)));
    if (!url)
        return std::nullopt;
    if (url->hasScheme("file"))
        return percentDecoded(url->path());
    return url->text();
}

// The limit set here is a placeholder for the first page; collect() sets it anew before each
// search.
SearchQuery recencyQuery(std::vector<SearchFilter> filters)
{
    return SearchQuery{
        .text = "",
        .filters = std::move(filters),
        .scope = SearchScope(SearchScope::Case::history),
        .limit = HistoryRequests::searchPageSize,
        .cursor = std::nullopt,
        .sort = SearchSort::recency,
        .scopeSort = std::nullopt,
    };
}

// Both sides go through the same function before they are compared. The pointers refer into
// `boards`, which must outlive the result.
std::vector<const Pinboard*> matching(const std::vector<Pinboard>& boards, const std::string& name,
                                      std::string (*comparable)(std::string_view))
{
    const std::string wanted = comparable(name);
    std::vector<const Pinboard*> found;
    for (const Pinboard& board : boards) {
        if (comparable(board.name) == wanted)
            found.push_back(&board);
    }
    return found;
}

std::string canonical(std::string_view text)
{
    // Composed and decomposed spellings become equal: "é" as one code point matches "e" followed
    // by U+0301.
    return normalized(text, NormalizationForm::nfc);
}

std::string caseless(std::string_view text)
{
    return caseFolded(LocaleCaseMapper(Locale::current().identifier()).lowercased(canonical(text)));
}

} // namespace

Task<std::vector<ClipSummary>> HistoryRequests::list(IPCHistoryQuery query) const
{
    if (query.limit < 1 || query.limit > mostClips)
        throw AutomationError::invalidArgument();
    std::vector<SearchFilter> filters;
    if (query.board) {
        // An unknown or ambiguous board throws here, so the listing fails instead of ignoring the
        // filter.
        const Pinboard board = co_await resolvePinboard(*query.board);
        filters.push_back(SearchFilter::pinboard(board.id));
    }
    // The range needs an upper end; the largest timestamp leaves it open.
    if (query.since)
        filters.push_back(SearchFilter::created(*query.since, Timestamp(std::numeric_limits<std::int64_t>::max())));

    std::vector<ClipSummary> found;
    // Tests for a missing text, not an empty one: a text that is present but empty goes to the
    // parser below.
    if (!query.text && filters.empty()) {
        found = co_await host_->clips().recentSummaries(query.limit);
    } else if (!query.text) {
        SearchQuery recent = recencyQuery(std::move(filters));
        found = co_await collect(std::move(recent), query.limit);
    } else {
        const std::string& text = *query.text;
        // The control test runs first and also rejects malformed UTF-8, so the length is counted
        // on well-formed text. The length is in characters, not bytes.
        if (containsControlCharacter(text) || characterCount(text) > longestQueryText)
            throw AutomationError::invalidArgument();
        const QueryParser parser = co_await makeParser(text);
        SearchQuery parsed = parser.parse(text, SearchScope(SearchScope::Case::history)).query;
        // Filters written in the text are kept; the board and time filters of the request are
        // added to them.
        parsed.filters.insert(parsed.filters.end(), filters.begin(), filters.end());
        found = co_await collect(std::move(parsed), query.limit);
    }
    for (ClipSummary& summary : found)
        summary = listedSummary(std::move(summary));
    co_return found;
}

Task<ClipSummary> HistoryRequests::clip(std::optional<std::int64_t> index, std::optional<ClipID> id) const
{
    // Exactly one of the two must be given: both or neither make the sides equal and are refused.
    if (index.has_value() == id.has_value())
        throw AutomationError::invalidArgument();
    if (id) {
        ClipSummary found = co_await actions_.summary(*id);
        co_return listedSummary(std::move(found));
    }
    if (*index < 1 || *index > mostClips)
        throw AutomationError::invalidArgument();
    // Fetches the newest clips up to the position and keeps the last: index 4 needs four clips and
    // takes newest[3].
    std::vector<ClipSummary> newest = co_await host_->clips().recentSummaries(*index);
    if (static_cast<std::int64_t>(newest.size()) < *index)
        throw AutomationError::notFound();
    co_return listedSummary(std::move(newest[static_cast<std::size_t>(*index - 1)]));
}

Task<IPCClipContent> HistoryRequests::content(ClipID clip) const
{
    const ClipSummary found = co_await actions_.summary(clip);
    // Judged from the summary, before the snapshot is requested, so sensitive content is not
    // loaded at all.
    if (found.sensitivity != Sensitivity::none)
        throw AutomationError::sensitiveClip();
    const PasteboardPayload payload = co_await host_->clips().snapshot(clip);
    IPCClipContent content;
    for (const PasteboardItemSnapshot& item : payload.items) {
        // Types are listed in item order, and a type held by several items appears several times.
        for (const PasteboardRepresentation& representation : item.representations)
            content.types.push_back(representation.type);
    }
    content.text = contentText(payload);
    // Without text, the raw bytes of the first item's first representation stand in. If the first
    // item has none, the result carries types alone, even when later items hold data.
    if (!content.text && !payload.items.empty() && !payload.items.front().representations.empty()) {
        const PasteboardRepresentation& first = payload.items.front().representations.front();
        content.data = first.data.toVector();
        content.dataType = first.type;
    }
    co_return content;
}

Task<std::vector<IPCPinboard>> HistoryRequests::pinboards() const
{
    std::vector<Pinboard> boards = co_await sortedPinboards();
    std::vector<IPCPinboard> listed;
    for (Pinboard& board : boards) {
        // The count is awaited while the board is still intact; the next line moves it away.
        const std::int64_t count = co_await host_->search().countPinboardClips(board.id);
        listed.push_back(IPCPinboard{std::move(board), count});
    }
    co_return listed;
}

Task<Pinboard> HistoryRequests::resolvePinboard(std::string reference) const
{
    const std::vector<Pinboard> boards = co_await sortedPinboards();
    // A reference shaped like a UUID that matches no identifier is still tried as a name.
    if (const std::optional<UUID> uuid = UUID::parse(reference)) {
        auto byID = std::find_if(boards.begin(), boards.end(), [&](const Pinboard& board) { return board.id.uuid() == *uuid; });
        if (byID != boards.end())
            co_return *byID;
    }
    // Ignoring case is a second attempt, made when no name matches exactly. With boards "Work" and
    // "work", the reference "work" finds one, while "WORK" finds both and is refused as ambiguous.
    std::vector<const Pinboard*> found = matching(boards, reference, canonical);
    if (found.empty())
        found = matching(boards, reference, caseless);
    if (found.empty())
        throw AutomationError::notFound();
    if (found.size() > 1)
        throw AutomationError::invalidArgument();
    // The pointer refers to the local list, so the board is returned as a copy.
    co_return *found.front();
}

Task<QueryParser> HistoryRequests::makeParser(std::string text) const
{
    std::vector<AppIdentity> apps;
    std::vector<Pinboard> boards;
    std::vector<Tag> tags;
    // The vocabulary is loaded just for texts that contain the marks: a ':' brings applications,
    // boards and tags, a '#' alone brings tags, and a text with neither makes no host call.
    if (text.find(':') != std::string::npos) {
        std::unordered_set<std::string> seen;
        std::vector<ClipSummary> recent = co_await host_->clips().recentSummaries(vocabularyClips);
        for (ClipSummary& summary : recent) {
            // The first clip seen for a bundle identifier supplies the application; later ones are
            // skipped.
            if (summary.sourceApp && seen.insert(summary.sourceApp->bundleID).second)
                apps.push_back(std::move(*summary.sourceApp));
        }
        boards = co_await host_->organization().pinboards();
    }
    if (text.find(':') != std::string::npos || text.find('#') != std::string::npos)
        tags = co_await host_->organization().tags();
    // The closures own copies of the lists, so the parser remains usable after this coroutine's
    // locals are gone.
    co_return QueryParser([apps] { return apps; }, [boards] { return boards; }, [tags] { return tags; },
                          std::make_shared<SystemTimeSource>(), Calendar(currentTimeZoneIdentifier(), Locale::current().identifier()));
}

Task<std::vector<ClipSummary>> HistoryRequests::collect(SearchQuery query, std::int64_t limit) const
{
    std::vector<ClipSummary> results;
    for (;;) {
        // Each page asks for no more than is still missing. With a page size of 100, a limit of
        // 250 would ask for 100, 100 and 50.
        query.limit = std::min(searchPageSize, limit - static_cast<std::int64_t>(results.size()));
        SearchPage page = co_await host_->search().search(query);
        std::move(page.items.begin(), page.items.end(), std::back_inserter(results));
        // The absence of a further page ends the loop, not an empty one, so a page without items
        // but with a cursor is followed.
        if (!page.next || static_cast<std::int64_t>(results.size()) >= limit)
            break;
        query.cursor = page.next;
    }
    // Cuts the surplus if a page brought more items than were asked for.
    if (static_cast<std::int64_t>(results.size()) > limit)
        results.erase(results.begin() + limit, results.end());
    co_return results;
}

Task<std::vector<Pinboard>> HistoryRequests::sortedPinboards() const
{
    std::vector<Pinboard> boards = co_await host_->organization().pinboards();
    // Equal positions are ordered by normalized name; boards equal in both keep the host's order,
    // because the sort is stable.
    std::stable_sort(boards.begin(), boards.end(), [](const Pinboard& left, const Pinboard& right) {
        if (left.sortOrder != right.sortOrder)
            return left.sortOrder < right.sortOrder;
        return canonical(left.name) < canonical(right.name);
    });
    co_return boards;
}

ClipSummary HistoryRequests::listedSummary(ClipSummary summary)
{
    // The preview of a sensitive clip is emptied here, since the summary itself may carry text.
    // The thumbnail key is dropped for all clips.
    summary.previewText =
        summary.sensitivity == Sensitivity::none ? std::string(characterPrefix(summary.previewText, previewLength)) : std::string();
    summary.thumbnailKey.reset();
    return summary;
}

std::optional<std::string> HistoryRequests::contentText(const PasteboardPayload& payload)
{
    // The first type found in any item wins for the whole payload. If one item has
    // public.utf8-plain-text and another just public.text, the result holds the first item's text
    // alone.
    for (std::string_view type : preferredTextTypes) {
        std::vector<std::string> texts;
        for (const PasteboardItemSnapshot& item : payload.items) {
            if (const PasteboardRepresentation* representation = firstOfType(item, type))
                texts.push_back(decoded(*representation));
        }
        if (!texts.empty())
            return joinedLines(texts);
    }
    std::vector<std::string> targets;
    for (const PasteboardItemSnapshot& item : payload.items) {
        const PasteboardRepresentation* representation = firstOfType(item, fileLinkType);
        if (!representation)
            continue;
        // A link that does not parse is skipped, so the lines can be fewer than the items with
        // file links.
        if (std::optional<std::string> target = linkTarget(*representation))
            targets.push_back(std::move(*target));
    }
    if (!targets.empty())
        return joinedLines(targets);
    // Web links come last and are not joined: the first one found is returned as it is written.
    for (const PasteboardItemSnapshot& item : payload.items) {
        if (const PasteboardRepresentation* representation = firstOfType(item, linkType))
            return decoded(*representation);
    }
    // No value, as opposed to an empty text, is what makes content() fall back to raw data.
    return std::nullopt;
}

} // namespace tavlo
