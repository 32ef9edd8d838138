// The read side of the command-line channel: the history listed or searched, one clip by position
// or identifier, one clip's stored content, and the pinboards with their clip counts, shaped for
// the tool.
//
// Every clip is sent in its listed form: the preview cut to 500 characters, or blank for a
// sensitive clip, and never a thumbnail key. A sensitive clip's content is never read. Every bound
// is checked before the port it guards is called, so a refused request reads nothing (a pinboard
// reference is resolved before the text is checked). The command handler has already authorized
// the request; nothing here checks access or writes the ledger. No state is kept between requests:
// each reads the stores afresh, one read after another.
#pragma once

#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/AutomationHost.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/Pinboard.h"
#include "TavloIPC/IPCClipContent.h"
#include "TavloIPC/IPCHistoryQuery.h"
#include "TavloIPC/IPCPinboard.h"
#include "TavloIPC/IPCRequestBounds.h"
#include "TavloSearch/QueryParser.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class HistoryRequests {
public:
    static constexpr std::int64_t mostClips = IPCRequestBounds::mostListedClips; // bounds of a history limit and a clip index
    static constexpr std::size_t longestQueryText = 1'000; // characters
    static constexpr std::int64_t searchPageSize = 60;
    static constexpr std::int64_t vocabularyClips = 2'000; // recent clips whose applications a query may name
    static constexpr std::size_t previewLength = 500; // characters

    explicit HistoryRequests(std::shared_ptr<AutomationHost> host) : host_(host), actions_(std::move(host)) { }

    // The newest clips, or the search the text describes in the panel's query language, limited to
    // a pinboard and a first creation time when given. invalidArgument for a limit outside 1 to
    // 10,000 and a text over 1,000 characters or holding a control character; the pinboard
    // reference's own errors.
    Task<std::vector<ClipSummary>> list(IPCHistoryQuery query) const;
    // Exactly one of the two: the clip at that 1-based position among every newest clip
    // (sensitive ones included), or the clip with that identifier. invalidArgument for both,
    // neither or a position outside 1 to 10,000; notFound when there is no such clip.
    Task<ClipSummary> clip(std::optional<std::int64_t> index, std::optional<ClipID> id) const;
    // Every stored type, and the clip's text or else the bytes of its first representation.
    // notFound, or sensitiveClip before anything of the content is read.
    Task<IPCClipContent> content(ClipID clip) const;
    // Every pinboard in listing order with the number of its clips.
    Task<std::vector<IPCPinboard>> pinboards() const;
    // The pinboard a reference names: by identifier first, then by exact name (canonically
    // equivalent texts are equal), then by name ignoring case under the user's locale. notFound for
    // none, invalidArgument for a name two pinboards share.
    Task<Pinboard> resolvePinboard(std::string reference) const;
    // The parser of the panel's query language, knowing only what the text can name: recent
    // applications, pinboards and tags for a text with ":", tags for one with "#".
    Task<QueryParser> makeParser(std::string text) const;
    // Runs the query page by page, at most 60 a page, until `limit` results or the last page.
    Task<std::vector<ClipSummary>> collect(SearchQuery query, std::int64_t limit) const;
    // Pinboards by sort order, then by name (Unicode order, without locale, case-sensitive).
    Task<std::vector<Pinboard>> sortedPinboards() const;

    static ClipSummary listedSummary(ClipSummary summary);
    // The text of a stored clip: its plain-text representations, else the paths of its file links,
    // else its first link; none without any.
    static std::optional<std::string> contentText(const PasteboardPayload& payload);

private:
    std::shared_ptr<AutomationHost> host_;
    AutomationActions actions_;
};

} // namespace tavlo
