// What the Lifts read of the panel and the application they open in, and no more: the open Lift,
// the listed clips, the focus and the selection, the overlay, the paste target, the pinboards,
// the clips' hotkeys, the merge separator preferred, the saved transform chains, whether the
// application is locked or only copies, and the sources of the keycaps and the snippets. The
// observables are read-only here (ReadOnly.h): the panel model writes them (the overlay through
// its one writer, WrittenBy.h), and the open Lift has its own one writer (OpenLift.h), so a Lift
// changes none of them behind its owner's back.
#pragma once

#include "Platform/Concurrency/ReadOnly.h"
#include "Platform/Concurrency/WrittenBy.h"
#include "TavloAppCore/OpenLift.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/TransformID.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

class MergeSeparatorPreference;
class PanelModel;
class SnippetsModel;
struct ClipSummary;
struct KeycapInputs;
struct PanelOverlay;
struct Pinboard;
struct TransformChain;

class LiftReads {
public:
    using HotkeyBindings = std::unordered_map<HotkeyAction, KeyCombo>;

    virtual ~LiftReads() = default;

    virtual OpenLift& lift() const = 0;
    virtual const ReadOnly<Observable<std::vector<ClipSummary>>>& results() const = 0;
    virtual const ReadOnly<Observable<std::optional<ClipID>>>& focused() const = 0;
    virtual const ReadOnly<WrittenBy<std::optional<PanelOverlay>, PanelModel>>& overlay() const = 0;
    virtual const ReadOnly<Observable<std::optional<AppIdentity>>>& pasteTarget() const = 0;
    virtual const ReadOnly<Observable<std::vector<Pinboard>>>& pinboards() const = 0;
    virtual const ReadOnly<Observable<HotkeyBindings>>& hotkeyBindings() const = 0;

    // The focused clip's summary among the results, if it is listed.
    virtual std::optional<ClipSummary> focusedSummary() const = 0;
    // The selected clips in the order they were selected; the focused clip alone when none is.
    virtual std::vector<ClipID> orderedSelection() const = 0;
    virtual MergeSeparatorPreference mergeSeparator() const = 0;
    virtual std::vector<TransformChain> transformChains() const = 0;
    virtual std::string transformTitle(const TransformID& transform) const = 0;
    virtual bool isLocked() const = 0;
    // Pasting is off (by the setting or for want of a way to post keystrokes): a paste copies.
    virtual bool isCopyOnly() const = 0;
    virtual KeycapInputs keycapInputs() const = 0;
    // None where the application keeps no snippets.
    virtual std::shared_ptr<SnippetsModel> snippets() const = 0;
};

} // namespace tavlo
