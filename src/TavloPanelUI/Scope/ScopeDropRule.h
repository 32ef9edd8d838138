// What a drop on a scope tab does, as a pure decision: from what the drag carries, the tab, the
// pinboards, the scope on screen and whether Ctrl (the design's Command) is held at the drop.
//
// - A dragged pinboard tab takes the place of a pinboard tab of its own group (manual or smart)
//   and is ignored everywhere else.
// - Clips and text: a smart pinboard refuses them (it fills itself), History ignores them, Pinned
//   pins clips, Snippets turns the first clip or the text into a new snippet, a manual pinboard
//   takes clips. A Ctrl-drop onto a manual pinboard while another manual pinboard is on screen
//   moves the clips (the source is given); every other drop copies them.
//
// `loadPinboardDragReference` reads what a drop carries from its item providers: a pinboard
// reference wins over clip references, clips over plain UTF-8 text, whatever the providers'
// order; data that does not decode, and text that is not UTF-8, count as absent.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/DragDrop/ItemProvider.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/Pinboard.h"
#include "TavloPanelUI/Scope/ScopeItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo {

struct ScopeDropRule {
    static constexpr std::string_view plainTextType = "public.utf8-plain-text";

    struct Clips {
        std::vector<ClipID> clips;
        bool operator==(const Clips&) const = default;
    };
    struct Board {
        PinboardID pinboard;
        bool operator==(const Board&) const = default;
    };
    struct Text {
        std::string text;
        bool operator==(const Text&) const = default;
    };
    using Payload = std::variant<Clips, Board, Text>;

    struct Pin {
        std::vector<ClipID> clips;
        bool operator==(const Pin&) const = default;
    };
    struct Add {
        std::vector<ClipID> clips;
        PinboardID target;
        std::optional<PinboardID> source;
        bool operator==(const Add&) const = default;
    };
    struct NewSnippet {
        std::optional<ClipID> clip;
        std::optional<std::string> text;
        bool operator==(const NewSnippet&) const = default;
    };
    struct Reorder {
        PinboardID pinboard;
        std::int64_t destination = 0;
        bool operator==(const Reorder&) const = default;
    };
    struct Refuse {
        bool operator==(const Refuse&) const = default;
    };
    struct Ignore {
        bool operator==(const Ignore&) const = default;
    };
    using Outcome = std::variant<Pin, Add, NewSnippet, Reorder, Refuse, Ignore>;

    static Outcome outcome(const Payload& payload, const ScopeItem& tab, const std::vector<Pinboard>& pinboards, const PanelScope& current,
                           bool commandHeld);
};

// Asynchronous only because providers are; main executor.
Task<std::optional<ScopeDropRule::Payload>> loadPinboardDragReference(std::vector<ui::ItemProvider> providers);

} // namespace tavlo
