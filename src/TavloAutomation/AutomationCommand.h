// The commands the application itself carries out for a front end: open the panel, pause
// capture, work the paste queue, delete clips and so on. A front end turns its request into one
// and hands it to the application through the host; how each is carried out (name matching, lock
// checks inside a command, what a history erase keeps) is the application model's business.
#pragma once

#include "TavloAutomation/AutomationAccess.h"
#include "TavloAutomation/AutomationClient.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/TransformChainID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

struct AutomationCommand {
    // Opens the panel with the query.
    struct Search {
        std::string query;
        bool operator==(const Search&) const = default;
    };
    struct ShowClip {
        ClipID clip;
        bool operator==(const ShowClip&) const = default;
    };
    struct ShowPinboard {
        PinboardID pinboard;
        bool operator==(const ShowPinboard&) const = default;
    };
    // The one pinboard of that name.
    struct ShowPinboardNamed {
        std::string name;
        bool operator==(const ShowPinboardNamed&) const = default;
    };
    // For that many minutes, or until resumed.
    struct Pause {
        // What links and scripts may ask for: a minute to a day.
        static constexpr std::int64_t fewestMinutes = 1;
        static constexpr std::int64_t mostMinutes = 1'440;

        std::optional<std::int64_t> minutes;
        bool operator==(const Pause&) const = default;
    };
    struct RunChain {
        TransformChainID chain;
        bool operator==(const RunChain&) const = default;
    };
    struct RunChainNamed {
        std::string name;
        bool operator==(const RunChainNamed&) const = default;
    };
    // A new clip of the text, without writing the clipboard.
    struct CreateClip {
        std::string text;
        bool operator==(const CreateClip&) const = default;
    };
    // The texts as paste-queue entries.
    struct Enqueue {
        std::vector<std::string> texts;
        bool operator==(const Enqueue&) const = default;
    };
    struct DeleteClips {
        std::vector<ClipID> clips;
        bool operator==(const DeleteClips&) const = default;
    };
    struct StartQueue {
        bool operator==(const StartQueue&) const = default;
    };
    struct PasteNext {
        bool operator==(const PasteNext&) const = default;
    };
    struct Resume {
        bool operator==(const Resume&) const = default;
    };
    struct ClearQueue {
        bool operator==(const ClearQueue&) const = default;
    };
    // Pastes what is on the clipboard into the application in front.
    struct PasteClipboard {
        bool operator==(const PasteClipboard&) const = default;
    };
    // Erases the history.
    struct ClearHistory {
        bool operator==(const ClearHistory&) const = default;
    };
    // What a global shortcut of an action without target does, pressed where only the compositor
    // sees the keys; guarded by the application lock as the key press is.
    struct Shortcut {
        HotkeyAction action;
        bool operator==(const Shortcut&) const = default;
    };

    using Value = std::variant<Search, ShowClip, ShowPinboard, ShowPinboardNamed, Pause, RunChain, RunChainNamed, CreateClip, Enqueue,
                               DeleteClips, StartQueue, PasteNext, Resume, ClearQueue, PasteClipboard, ClearHistory, Shortcut>;

    Value value;

    // The access of the command for the front end: its verb ("openPanel" for a search, one
    // "showPinboard" and one "runChain" for both forms), its count (1, the number of items, or
    // none) and whether it needs the application unlocked.
    AutomationAccess access(AutomationClient client) const;
    // Whether a link must ask the user before running it: running chains, making and deleting
    // clips, pasting, erasing the history and resuming capture.
    bool needsConfirmation() const;

    bool operator==(const AutomationCommand&) const = default;
};

} // namespace tavlo
