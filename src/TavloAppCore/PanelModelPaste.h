// The panel's pastes and copies: the clips become one payload in the right shape, the panel gets out
// of the front application's way, the paste service delivers it (and the activity ledger records
// it, as every paste is recorded), and the bookkeeping follows (the shape to remember, the deletion
// of a pasted one-time code, the focus when the panel stays open). Failures are thrown to the
// panel's dispatcher, which shows them; what the outcome says is shown on the panel's status line.
//
// Owned by its panel model and confined to the main executor as the model is; a paste under way
// holds the model, so the model and this outlive it.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/PanelServices.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/CopyOnlyReason.h"
#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/PasteRequest.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/TransformID.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class PanelModel;
class Preferences;

class PanelModelPaste {
public:
    PanelModelPaste(PanelModel& panel, PanelServices services, std::shared_ptr<Preferences> preferences, MainExecutor& main);
    PanelModelPaste(const PanelModelPaste&) = delete;
    PanelModelPaste& operator=(const PanelModelPaste&) = delete;

    // One clip in its resolved shape (or `shape`), several merged in the order selected; `plain`
    // pastes plain text, `mode` overrides the settings' delivery.
    Task<ActionResult> paste(std::vector<ClipID> clips, std::optional<PasteShape> shape, std::vector<TransformID> transforms, bool plain,
                             std::optional<PasteRequest::Mode> mode);
    // Exactly as stored: no shape, no transform, no closing; only the status says where a paste
    // would go.
    Task<void> copy(std::vector<ClipID> clips);
    // `primaryHoldsCopy`: the paste service gave PRIMARY the copy too, as it does for a terminal.
    void reportCopyOnly(std::optional<CopyOnlyReason> reason, bool primaryHoldsCopy);
    // The status after a copy for the paste target, naming the key its window pastes the copy with.
    PanelStatus copiedStatus(bool primaryHoldsCopy) const;

private:
    MergeOptions::Separator preferredSeparator() const;

    PanelModel& panel_;
    PanelServices services_;
    std::shared_ptr<Preferences> preferences_;
    MainExecutor& main_;
};

} // namespace tavlo
