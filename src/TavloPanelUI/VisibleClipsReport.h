// What a list of clips tells the controller about its rows on screen. The lazy list reports its
// fully visible rows only when they change, while hiding the panel empties the controller's list;
// so the report keeps the clips it last heard of and hands them over again each time the panel
// appears with the same rows still in place (else Page Down moved one row and the number badges
// counted from the top after every reopening).
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class PanelController;

class VisibleClipsReport {
public:
    explicit VisibleClipsReport(std::shared_ptr<PanelController> controller) : controller_(std::move(controller)) { }

    // The list's fully visible rows, by their ids: the clips among them, in order.
    void rowsShown(const std::vector<std::string>& rowIDs);
    // `list` reporting its clips again whenever the panel becomes visible.
    static ui::View repeatedOnAppearing(ui::View list, const std::shared_ptr<VisibleClipsReport>& report);

private:
    void repeat() const;

    std::shared_ptr<PanelController> controller_;
    std::vector<ClipID> shown_;
};

} // namespace tavlo
