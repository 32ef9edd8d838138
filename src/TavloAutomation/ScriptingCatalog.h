// The clip and board elements scripts read: which clips appear (never a sensitive one, at most
// 200) and which texts travel with an element rather than being fetched on demand.
#pragma once

#include "TavloAutomation/ScriptingRequests.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Pinboard.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class ScriptingCatalog {
public:
    static constexpr std::size_t mostElements = 200;
    static constexpr std::size_t longestInlineText = 4'095; // characters

    struct Clip {
        ScriptingRequests::Clip record;
        // The record carries no text, but the clip may have text the content request can fetch.
        bool hasMoreText;

        // The element of a summary: its preview inline when short and not empty; more text for
        // anything without inline text but an image.
        static Clip ofSummary(const ClipSummary& summary);
        // The element of a request's answer: the text dropped; more text for anything but an image.
        static Clip ofRequestClip(ScriptingRequests::Clip record);

        bool operator==(const Clip&) const = default;
    };

    // The first 200 non-sensitive summaries, in order.
    static std::vector<Clip> clips(const std::vector<ClipSummary>& summaries);
    // By sort order, equal orders keeping their input order.
    static std::vector<ScriptingRequests::Board> boards(std::vector<Pinboard> pinboards);
    // The preview of a text-like clip when it is neither empty nor over 4,095 characters.
    static std::optional<std::string> inlineText(const ClipSummary& summary);
};

} // namespace tavlo
