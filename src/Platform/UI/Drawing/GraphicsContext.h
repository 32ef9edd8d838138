// Immediate drawing for canvases and text renderers: paths in the context's own coordinates (its
// origin at the top-left corner of the view that draws), filled or stroked in shape styles that
// resolve against that view's environment.
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Drawing/ShapeStyle.h"
#include "Platform/UI/Drawing/StrokeStyle.h"

namespace tavlo::ui {

class DisplayListBuilder;

class GraphicsContext {
public:
    GraphicsContext(DisplayListBuilder& builder, const EnvironmentValues& environment, Rect frame)
        : builder_(builder), environment_(environment), frame_(frame)
    {
    }

    const EnvironmentValues& environment() const { return environment_; }
    Size size() const { return frame_.size; }

    void fill(const Path& path, const ShapeStyle& style);
    void stroke(const Path& path, const ShapeStyle& style, const StrokeStyle& stroke);
    void stroke(const Path& path, const ShapeStyle& style, double lineWidth)
    {
        this->stroke(path, style, StrokeStyle{.lineWidth = lineWidth});
    }

private:
    DisplayListBuilder& builder_;
    const EnvironmentValues& environment_;
    Rect frame_;
};

} // namespace tavlo::ui
