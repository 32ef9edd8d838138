// What a component of the design system sees: a probe component evaluated in a real view tree,
// inside whatever environment writes the test wraps around it, hands back what it read. Also the
// small readings the component tests share: environments at a display scale, the paint of a colour
// token and the frames of the texts in a layout dump.
#pragma once

#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloRGBA.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Animation/FrameClock.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewTree.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace tavlo {

inline void PrintTo(const TavloRGBA& color, std::ostream* stream)
{
    *stream << color.description() << " (" << color.red << ", " << color.green << ", " << color.blue << ", " << color.alpha << ")";
}

namespace testing {

template <typename Result> struct ContextProbe {
    Result (*read)(ui::Context&);
    std::optional<Result>* seen;

    ui::View body(ui::Context& context) const
    {
        seen->emplace(read(context));
        return ui::View();
    }
    bool operator==(const ContextProbe&) const = default;
};

// `read` evaluated in a component placed where `place` puts it, in a tree whose root environment
// is `environment`.
template <typename Result>
Result readInTree(Result (*read)(ui::Context&), const std::function<ui::View(ui::View)>& place = {}, ui::EnvironmentValues environment = {})
{
    static const ui::FixedAdvanceMeasurer measurer;
    std::optional<Result> seen;
    ui::View probe = ContextProbe<Result>{read, &seen};
    ManualExecutor executor;
    ui::ViewTree tree(place ? place(probe) : probe, executor, measurer, std::move(environment));
    return seen.value();
}

// A frame clock that ticks exactly when the test moves it, so a frame falls on any time asked for.
class SteppedFrameClock final : public ui::FrameClock {
public:
    double now() const override { return time_; }
    void start(std::function<void()> tick) override { tick_ = std::move(tick); }
    void stop() override { tick_ = nullptr; }
    bool isRunning() const override { return static_cast<bool>(tick_); }

    void moveTo(double seconds)
    {
        time_ = seconds;
        if (tick_)
            tick_();
    }

private:
    double time_ = 0;
    std::function<void()> tick_;
};

// What `view` draws laid out in `size`, in a tree whose root environment is `environment`.
inline ui::DisplayList drawnList(const ui::View& view, ui::Size size, ui::EnvironmentValues environment = {})
{
    static const ui::FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    ui::ViewTree tree(view, executor, measurer, std::move(environment));
    tree.layout({size.width, size.height});
    return tree.displayList();
}

// An environment whose display scale is `scale`.
inline ui::EnvironmentValues atScale(double scale)
{
    return ui::EnvironmentValues().with(ui::env::displayScale, scale);
}

// The token resolved in the default environment.
inline ui::Paint tokenPaint(const TavloColorToken& token)
{
    return ui::Paint(token.resolve(ui::EnvironmentValues()));
}

// The frames of the texts under the node, in the order of the dump.
inline std::vector<ui::Rect> textFrames(const ui::LayoutDump::Node& node)
{
    std::vector<ui::Rect> frames;
    // An arrangement a view that fits did not choose is left without a size, and nothing in it is
    // drawn.
    if (node.frame.width() == 0 && node.frame.height() == 0)
        return frames;
    if (node.text)
        frames.push_back(node.frame);
    for (const ui::LayoutDump::Node& child : node.children) {
        const std::vector<ui::Rect> inner = textFrames(child);
        frames.insert(frames.end(), inner.begin(), inner.end());
    }
    return frames;
}

// A view laid out in a tree of its own whose root locale is English (a view that needs another
// writes its own), for reading its frames, what it draws and how it reads.
class PlacedView {
public:
    explicit PlacedView(const ui::View& view, ui::EnvironmentValues environment = {}, ui::Size size = {400, 200})
        : tree_(view, executor_, measurer_, environment.with(ui::env::locale, Locale("en")))
    {
        tree_.layout({size.width, size.height});
    }

    ui::LayoutDump dump() const { return tree_.dump(); }
    ui::Rect frame(std::string_view tag) const { return tree_.dump().find(tag).frame; }
    ui::DisplayList list() const { return tree_.displayList(); }
    ui::AccessibilityElement accessibility() const { return tree_.accessibility(); }
    ui::ViewTree& tree() { return tree_; }

private:
    inline static const ui::FixedAdvanceMeasurer measurer_;
    ManualExecutor executor_;
    ui::ViewTree tree_;
};

} // namespace testing
} // namespace tavlo
