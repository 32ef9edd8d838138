// The panel's actions as callers outside the open panel reach them (the hotkey coordinator, the
// snippets model, automation): each runs through the panel model's dispatcher on one clip, after
// taking the application in front as the paste target. Holds the panel weakly; without it every
// action ends as done, having done nothing.
#pragma once

#include "TavloAppCore/PanelActions.h"

#include <memory>

namespace tavlo {

struct ClipAction;
class PanelModel;

class PanelActionRunner final : public PanelActions {
public:
    explicit PanelActionRunner(std::weak_ptr<PanelModel> panel) : panel_(std::move(panel)) { }

    void prepareTarget() override;
    Task<ActionResult> paste(ClipID clip, std::optional<PasteShape> shape, std::vector<TransformID> transforms) override;
    Task<ActionResult> pastePlain(ClipID clip) override;
    Task<ActionResult> runChain(ClipID clip, TransformChainID chain) override;

private:
    Task<ActionResult> perform(ClipAction action, std::vector<ClipID> clips);

    std::weak_ptr<PanelModel> panel_;
};

} // namespace tavlo
