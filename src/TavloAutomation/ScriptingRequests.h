// The requests behind the script commands: recent clips, finding clips, the pinboards, making,
// copying and pasting a clip, and reading clip texts.
//
// Each request first has the host authorize it as a script access, which writes the ledger entry
// (refused ones included) and refuses it while locked when it needs the application unlocked; so a
// request that then fails its own checks has still been recorded. Sensitive clips are never
// listed, copied, pasted or read here.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/AutomationHost.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Pinboard.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class ScriptingRequests {
public:
    // A clip as scripts see it.
    struct Clip {
        std::string id; // upper-case UUID text
        std::optional<std::string> text; // when it travels with the record
        std::optional<std::string> name; // the user's title
        std::string kind; // the content kind's raw value ("text", "image", ...)
        bool isPinned;
        double createdAt; // seconds since 1970

        bool operator==(const Clip&) const = default;
    };
    // A pinboard as scripts see it.
    struct Board {
        std::string id; // upper-case UUID text
        std::string name;
        bool isSmart;

        bool operator==(const Board&) const = default;
    };

    static constexpr std::int64_t mostClips = 200;
    static constexpr std::size_t longestCreatedText = 10'000'000; // characters

    explicit ScriptingRequests(std::shared_ptr<AutomationHost> host) : actions_(std::move(host)) { }

    // The newest non-sensitive clips, newest first; invalidArgument for a count outside 1 to 200.
    Task<std::vector<Clip>> recentClips(std::int64_t count) const;
    // A page of the history search without sensitive clips; the search checks text and count.
    Task<std::vector<Clip>> findClips(std::string query, std::int64_t count) const;
    // The pinboards by sort order; equal orders keep the store's order.
    Task<std::vector<Board>> boards() const;
    // A new clip of the text; invalidArgument for an empty text or one over 10,000,000 characters.
    Task<void> createClip(std::string text) const;
    // The clip's stored formats on the clipboard.
    Task<void> copyClip(std::string id) const;
    // The clip pasted into the application in front; permissionRequired when it could only be copied.
    Task<void> pasteClip(std::string id) const;
    // The plain text of each clip, keyed by the identifier exactly as given; identifiers that name
    // no readable non-sensitive clip with text are left out. At most 200 identifiers. The access
    // is authorized and recorded only when `recordsAccess`: element reads record their own.
    Task<std::map<std::string, std::string>> clipContent(std::vector<std::string> ids, bool recordsAccess) const;
    // Records an access that needs no unlocking; a refusal is ignored.
    Task<void> recordAccess(std::string verb, std::optional<std::int64_t> count) const;

    // The summary's record, without text.
    static Clip record(const ClipSummary& summary);
    // One record per summary, in order, without text.
    static std::vector<Clip> clipRecords(const std::vector<ClipSummary>& summaries);

private:
    Task<void> authorize(std::string verb, std::optional<std::int64_t> count, bool requiresUnlocked) const;
    // The non-sensitive clip the identifier (blanks around it allowed) names. invalidArgument when
    // it is no UUID, notFound, sensitiveClip.
    Task<ClipSummary> resolveClip(std::string id) const;
    Task<std::optional<std::string>> readableText(ClipSummary summary) const;

    AutomationActions actions_;
};

} // namespace tavlo
