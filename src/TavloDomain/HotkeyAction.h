// The actions a global shortcut can trigger. Six carry the target they act on; the others nothing.
//
// Bindings are kept as a map from action to key combination, so an action is a value with equality
// and hashing over its case and target: pasteRecent(1) and pasteRecent(2) are different keys. JSON is
// the form of enumerations with values: {"togglePanel": {}}, {"pasteRecent": {"_0": 3}}.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SnippetID.h"
#include "TavloDomain/TransformChainID.h"
#include "TavloDomain/TransformID.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

class HotkeyAction {
public:
    enum class Case {
        togglePanel,
        openPanelPinned,
        pastePlainLast,
        toggleQueueCollect,
        pasteNextInQueue,
        pauseCapture,
        captureSelection,
        openSnippets,
        skipInQueue,
        backInQueue,
        pasteOneTimeCode,
        ignoreNextCopy,
        switchLayout, // the panel in whichever layout is not the default
        openShelf,
        openPalette,
        openHistory,
        splitCopy,
        pasteRecent, // carries the position from 1, the newest clip
        panicWipe,
        pasteClip, // carries a ClipID
        pasteSnippet, // carries a SnippetID
        openPinboard, // carries a PinboardID
        runChain, // carries a TransformChainID
        runTransform, // carries a TransformID
    };

    using Target = std::variant<std::monostate, std::int64_t, ClipID, SnippetID, PinboardID, TransformChainID, TransformID>;

    // A case that carries nothing.
    explicit HotkeyAction(Case actionCase);
    static HotkeyAction pasteRecent(std::int64_t position) { return HotkeyAction(Case::pasteRecent, position); }
    static HotkeyAction pasteClip(ClipID clip) { return HotkeyAction(Case::pasteClip, clip); }
    static HotkeyAction pasteSnippet(SnippetID snippet) { return HotkeyAction(Case::pasteSnippet, snippet); }
    static HotkeyAction openPinboard(PinboardID pinboard) { return HotkeyAction(Case::openPinboard, pinboard); }
    static HotkeyAction runChain(TransformChainID chain) { return HotkeyAction(Case::runChain, chain); }
    static HotkeyAction runTransform(TransformID transform) { return HotkeyAction(Case::runTransform, std::move(transform)); }

    static bool carriesTarget(Case actionCase) { return actionCase >= Case::pasteClip || actionCase == Case::pasteRecent; }
    // The case name, as the JSON form spells it.
    static std::string_view caseName(Case actionCase);
    // The case of that name, spelled exactly; none for another name.
    static std::optional<Case> caseNamed(std::string_view name);

    Case actionCase() const { return case_; }
    // std::monostate for a case without target; otherwise the type named beside the case.
    const Target& target() const { return target_; }

    bool operator==(const HotkeyAction&) const = default;

private:
    HotkeyAction(Case actionCase, Target target) : case_(actionCase), target_(std::move(target)) { }

    Case case_;
    Target target_;
};

void to_json(nlohmann::json& json, const HotkeyAction& action);
HotkeyAction from_json(const nlohmann::json& json, JSONTag<HotkeyAction>);

} // namespace tavlo

template <> struct std::hash<tavlo::HotkeyAction> {
    std::size_t operator()(const tavlo::HotkeyAction& action) const noexcept;
};
