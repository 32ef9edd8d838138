/*
 * Records the window, the shelf's frame and the sheet's outline and frame as they are reported,
 * and rebuilds the whole shape in apply after each one.
 */
#include "TavloPanelUI/Shelf/FloatingWindowShape.h"

#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Windows/WindowPlacement.h"
#include "TavloPanelUI/Controller/PanelController.h"

#include <vector>

namespace tavlo {

void FloatingWindowShape::setWindow(std::shared_ptr<ui::WindowPlacement> window)
{
    if (window == window_)
        return;
    // The window being left gets its shape cleared first, or it would keep the last outlines.
    if (window_)
        window_->setShape({});
    window_ = std::move(window);
    apply();
}

void FloatingWindowShape::shelfLaidOut(ui::Rect frame)
{
    shelf_ = frame;
    apply();
}

void FloatingWindowShape::sheetDrawn(std::optional<LiftSheetShape> outline)
{
    if (outline == sheet_)
        return;
    sheet_ = outline;
    // Drops the old frame so that the next sheet is not outlined at the previous one's place
    // before it is laid out.
    if (!sheet_)
        sheetFrame_.reset();
    apply();
}

void FloatingWindowShape::sheetLaidOut(ui::Rect frame)
{
    sheetFrame_ = frame;
    apply();
}

void FloatingWindowShape::release()
{
    shelf_.reset();
    sheet_.reset();
    sheetFrame_.reset();
    if (window_)
        window_->setShape({});
}

void FloatingWindowShape::apply()
{
    // Reports may come in any order: nothing is set until window and shelf are known.
    if (!window_ || !shelf_)
        return;
    std::vector<ui::Path> outlines(1);
    outlines.front().addRoundedRect(*shelf_, PanelController::shelfCornerRadius);
    if (sheet_ && sheetFrame_)
        outlines.push_back(sheet_->path(*sheetFrame_));
    window_->setShape(outlines);
}

} // namespace tavlo
