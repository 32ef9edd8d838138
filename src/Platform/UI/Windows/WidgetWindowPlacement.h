// The window placement of a view widget (WindowPlacement.h): the top-level widget around the view
// widget is the window. The pointer's place comes from the widget's events, so it is right
// whatever the platform reports as the cursor's position. Qt-facing; for the layer's own code.
#pragma once

#include "Platform/UI/Windows/WindowPlacement.h"

#include <QPointer>

#include <memory>

namespace tavlo::ui {

class OffscreenRenderer;
class QtTextMeasurer;
class ViewWidget;

class WidgetWindowPlacement final : public WindowPlacement {
public:
    // The measurer must outlive the placement, as it outlives the widget.
    WidgetWindowPlacement(ViewWidget& widget, const QtTextMeasurer& measurer);
    ~WidgetWindowPlacement() override;

    Point pointerLocation() const override { return pointer; }
    std::optional<Point> position() const override;
    void setPosition(Point position) override;
    std::optional<Rect> contentRect(std::string_view space, const Rect& rect) const override;
    std::optional<Rect> windowRect(const Rect& contentRect) const override;
    std::optional<Rect> screenRect(const Rect& windowRect) const override;
    std::optional<Rect> frame() const override;
    std::optional<Rect> visibleFrame() const override;
    std::optional<Image> snapshot(const Rect& contentRect) const override;
    void setShownRegion(const std::optional<Rect>& contentRect) override;
    void setShape(const std::vector<Path>& outlines) override;

    Point pointer;

private:
    QPointer<ViewWidget> widget_;
    const QtTextMeasurer& measurer_;
    // Made on the first snapshot; keeps its image caches between snapshots.
    mutable std::unique_ptr<OffscreenRenderer> renderer_;
};

} // namespace tavlo::ui
