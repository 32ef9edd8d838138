// The operations on clips, transforms and pinboards that the automation front ends share, over
// the host's ports, so that bounds, the treatment of sensitive clips, the paste request and the
// errors are the same whichever front end asks.
//
// The facade checks no access and writes no ledger entry: a front end has the host authorize its
// request first. It keeps no state, so any number of operations may run at once; each must be
// awaited while the facade lives. A clip is sensitive when its sensitivity is anything but none.
// The facade raises only the AutomationError cases each operation names; errors of the ports pass
// through unchanged, except that any failure of the transforms run by pasteClip becomes
// invalidArgument. Apart from permissionRequired (the clip was copied, not pasted), an error the
// facade raises itself leaves nothing half done.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationHost.h"
#include "TavloAutomation/TransformItem.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/Pinboard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class AutomationActions {
public:
    using Predicate = std::function<bool(const ClipSummary&)>;

    static constexpr std::int64_t smallestWindow = 50;
    static constexpr std::int64_t largestWindow = 10'000;
    static constexpr std::size_t longestSearchText = 1'000; // characters
    static constexpr std::int64_t mostSearchResults = 200;
    static constexpr std::int64_t pinboardPageSize = 200;
    static constexpr std::size_t mostClipsCleared = 10'000;

    explicit AutomationActions(std::shared_ptr<AutomationHost> host) : host_(std::move(host)) { }

    const std::shared_ptr<AutomationHost>& host() const { return host_; }

    // The newest `count` clips that pass the predicate, newest first. Reads windows of 50 (or
    // `count` when larger) newest summaries, growing fourfold up to 10,000 while too few pass, so
    // a history with few passing clips gives a shorter list. A predicate that throws ends it.
    Task<std::vector<ClipSummary>> recentClips(std::int64_t count, Predicate predicate) const;
    // Whether the clip's sensitivity is none.
    static bool excludesSensitive(const ClipSummary& summary);
    // Every clip when `includeSensitive`, else excludesSensitive.
    static Predicate sensitivityFilter(bool includeSensitive);
    // One page of the history search in recency order, without sensitive clips unless included.
    // invalidArgument for a text over 1,000 characters or holding a control character, or a count
    // outside 1 to 200.
    Task<std::vector<ClipSummary>> searchClips(std::string text, std::int64_t count, bool includeSensitive) const;
    // notFound when the clip does not exist.
    Task<ClipSummary> summary(ClipID clip) const;
    // The clip's text: its plain-text representations, else its rendering as plain text; none when
    // neither gives one. Sensitivity is the caller's business.
    Task<std::optional<std::string>> clipText(ClipSummary summary) const;
    // The "public.utf8-plain-text" representation of each item that has one, joined by line feeds;
    // none when no item has one. Bytes that are not UTF-8 become U+FFFD.
    static std::optional<std::string> plainText(const PasteboardPayload& payload);
    // Pastes the clip into the application in front, in the shape (the stored formats when none)
    // and after running the steps on its text. notFound (no clip, or a step the catalogue lacks),
    // sensitiveClip (unless allowed), noText (steps on a clip without text), invalidArgument (a
    // step failed), permissionRequired (only copied: pasting is not permitted).
    Task<void> pasteClip(ClipID clip, std::optional<PasteShape> shape, std::vector<TransformID> steps, bool allowSensitive) const;
    // notFound for the first step whose base names no catalogue transform; the steps are not run.
    void validateSteps(const std::vector<TransformID>& steps) const;
    // Puts the clip's stored formats on the clipboard; notFound when it does not exist.
    Task<void> copyClip(ClipID clip) const;
    // Puts the text on the clipboard; invalidArgument when it is empty.
    Task<void> copyText(std::string text) const;
    // Takes the newest clip that is not sensitive, not pinned and on no pinboard (among the 50
    // newest such candidates) off the history and gives its text. notFound when there is none,
    // noText (and the clip stays) when it has no text.
    Task<std::string> pop() const;
    // Every catalogue transform in catalogue order, then every saved chain in the store's order.
    Task<std::vector<TransformItem>> transformItems() const;
    // Those whose title, transform identifier or chain name, or item identifier contains the name,
    // ignoring case and diacritics; all of them for no name or an empty one.
    Task<std::vector<TransformItem>> findTransforms(std::optional<std::string> name) const;
    // The item with exactly this identifier; notFound when none has it.
    Task<TransformItem> transformItem(std::string id) const;
    // notFound when no live pinboard has the identifier.
    Task<Pinboard> pinboard(PinboardID pinboard) const;
    // Appends the clips to a manual pinboard. notFound for a missing pinboard or clip (before any
    // is added), invalidArgument for a smart pinboard.
    Task<void> addToPinboard(std::vector<ClipID> clips, PinboardID pinboard) const;
    // Takes up to 10,000 clips off a manual pinboard (they stay in the history) and gives how many.
    // notFound for a missing pinboard, invalidArgument for a smart one.
    Task<std::int64_t> clearPinboard(PinboardID pinboard) const;

    // A payload of one item holding the text as "public.utf8-plain-text".
    static PasteboardPayload textPayload(const std::string& text);

private:
    std::shared_ptr<AutomationHost> host_;
};

} // namespace tavlo
