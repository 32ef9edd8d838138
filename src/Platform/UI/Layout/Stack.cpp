// The stack layout along one axis.
#include "Platform/UI/Layout/Stack.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tavlo::ui {
namespace {

// What is left of a length after a child took `taken`; an infinite length stays infinite.
double lessTaken(double length, double taken)
{
    // Without the check, an infinite length less an infinite one would be NaN and spoil every
    // later offer; a finite case such as 100 less 30 gives 70.
    return std::isinf(length) ? length : length - taken;
}

// The node holds only its settings. Measuring, placing and finding a baseline each run childSizes
// again, so they agree on the children's sizes as long as they start from the same offer; the pass
// remembers the measurements, which keeps the repetition cheap.
class StackNode final : public ContainerNode {
public:
    // Only an absent spacing becomes defaultSpacing; an explicit 0 is kept.
    StackNode(Axis axis, Alignment alignment, std::optional<double> spacing, std::vector<View> children)
        : ContainerNode(std::move(children)), axis_(axis), alignment_(alignment), spacing_(spacing.value_or(defaultSpacing))
    {
    }

    std::string_view kind() const override { return axis_ == Axis::horizontal ? "HStack" : "VStack"; }

    // Both directions share this class, so the type alone cannot tell them apart: the axis must
    // match too.
    bool hasSameIdentity(const ViewNode& other) const override
    {
        const auto* stack = dynamic_cast<const StackNode*>(&other);
        return stack != nullptr && stack->axis_ == axis_;
    }

    // The length is the spacing plus what the children answered, even where that exceeds the
    // offer: children of 40 and 60 with a spacing of 8 give 108. Across the axis the largest child
    // decides.
    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        const auto& children = pass.layoutChildren(element);
        std::vector<Offered> offered = childSizes(children, proposal, pass);
        double along = totalSpacing(children.size());
        double across = 0;
        for (const Offered& child : offered) {
            along += child.size.along(axis_);
            across = std::max(across, child.size.across(axis_));
        }
        // The tallest child is not enough once baselines line up: one reaching 20 above and 5
        // below the line beside one reaching 10 above and 20 below needs 40, though neither is
        // taller than 30.
        if (linesUpBaselines())
            across = baselineSpan(children, offered, pass).height();
        return Size::make(axis_, along, across);
    }

    // Children are shared out as they were for the offer that gave the stack this size, when there
    // was one. Offered only its own size, the stack would share it out anew, and a child served
    // an equal share early (the least flexible) could get less than it took before: two texts
    // that fitted side by side would be cut short in the very room they measured.
    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        const auto& children = pass.layoutChildren(element);
        Proposal proposal = Proposal::exactly(frame.size);
        // The measurements belong to this pass. A stack offered 300 that answered 180 is placed in
        // a frame of 180, and the 300 is found again here; if several offers gave this size the
        // latest wins, and if none did the frame itself is the offer.
        for (const auto& [offer, size] : element.measurements) {
            if (size == frame.size)
                proposal = offer;
        }
        std::vector<Offered> offered = childSizes(children, proposal, pass);
        std::vector<double> tops = acrossOffsets(children, offered, frame.size, pass);
        LayoutDirection direction = layoutDirectionOf(element);
        // Distance from the leading edge or the top, independent of direction; mirroredX turns it
        // into an x for the layout direction.
        double position = 0;
        for (std::size_t index = 0; index < children.size(); ++index) {
            Size size = offered[index].size;
            Point origin;
            if (axis_ == Axis::horizontal) {
                origin.x = mirroredX(frame, position, size.width, direction);
                origin.y = frame.minY() + tops[index];
            } else {
                origin.x = mirroredX(frame, alignmentOffset(alignment_.horizontal, frame.width(), size.width), size.width, direction);
                origin.y = frame.minY() + position;
            }
            pass.place(*children[index], Rect{origin, size});
            position += size.along(axis_) + spacing_;
        }
    }

    // A vertical stack's first baseline is that of its first child with text, its last that of
    // its last; a horizontal stack's is the highest first (or lowest last) baseline of its children
    // as they are placed.
    std::optional<double> baseline(Element& element, Proposal proposal, VerticalAlignment which, LayoutPass& pass) const override
    {
        const auto& children = pass.layoutChildren(element);
        std::vector<Offered> offered = childSizes(children, proposal, pass);
        const bool last = which == VerticalAlignment::lastTextBaseline;
        std::vector<double> tops;
        if (axis_ == Axis::horizontal) {
            // Children are aligned in the height the stack answers for this same offer, so the
            // tops are those of a frame of that size.
            tops = acrossOffsets(children, offered, pass.measure(element, proposal), pass);
        } else {
            double position = 0;
            for (const Offered& child : offered) {
                tops.push_back(position);
                position += child.size.height + spacing_;
            }
        }
        std::optional<double> found;
        for (std::size_t step = 0; step < children.size(); ++step) {
            // For the last baseline the children are walked from the end, so that a vertical stack
            // can stop at the first one that has a baseline.
            const std::size_t index = last ? children.size() - 1 - step : step;
            const std::optional<double> child = pass.baseline(*children[index], offered[index].offer, which);
            if (!child)
                continue;
            const double baseline = tops[index] + *child;
            if (axis_ == Axis::vertical)
                return baseline;
            // A horizontal stack has to look at every child: baselines at 14 and 18 give 14 as the
            // first and 18 as the last.
            found = found ? (last ? std::max(*found, baseline) : std::min(*found, baseline)) : baseline;
        }
        return found;
    }

    // Flexible space such as a Spacer grows along its enclosing stack only, so children need to
    // learn the axis.
    std::optional<Axis> stackAxisOfChildren(const Element&) const override { return axis_; }

private:
    // What a child was offered and the size it answered.
    struct Offered {
        // Kept with the size because a child's baseline must be asked for under the offer that
        // produced that size.
        Proposal offer;
        Size size;
    };

    // The count is unsigned, so the test also keeps an empty stack from wrapping around; three
    // children at a spacing of 8 take 16.
    double totalSpacing(std::size_t count) const { return count > 1 ? spacing_ * static_cast<double>(count - 1) : 0; }
    bool linesUpBaselines() const { return axis_ == Axis::horizontal && isTextBaseline(alignment_.vertical); }

    BaselineSpan baselineSpan(const std::vector<Element*>& children, const std::vector<Offered>& offered, LayoutPass& pass) const
    {
        BaselineSpan span;
        for (std::size_t index = 0; index < children.size(); ++index) {
            const Offered& child = offered[index];
            span.add(baselineOrBottom(pass, *children[index], child.offer, alignment_.vertical, child.size.height), child.size.height);
        }
        return span;
    }

    // How far below a horizontal stack's top each child sits in a stack of `size`: aligned in its
    // height, or with the baselines on one line.
    std::vector<double> acrossOffsets(const std::vector<Element*>& children, const std::vector<Offered>& offered, Size size,
                                      LayoutPass& pass) const
    {
        std::vector<double> tops;
        const std::optional<BaselineSpan> span = linesUpBaselines() ? std::optional(baselineSpan(children, offered, pass)) : std::nullopt;
        for (std::size_t index = 0; index < children.size(); ++index) {
            const Offered& child = offered[index];
            // With a span the stack's height plays no part: if the line lies 20 below the top, a
            // child whose baseline is at 12 starts at 8.
            if (span)
                tops.push_back(span->above - baselineOrBottom(pass, *children[index], child.offer, alignment_.vertical, child.size.height));
            else
                tops.push_back(alignmentOffset(alignment_.vertical, size.height, child.size.height));
        }
        return tops;
    }

    // What each child is offered, and answers, when the stack is offered `proposal`.
    std::vector<Offered> childSizes(const std::vector<Element*>& children, Proposal proposal, LayoutPass& pass) const
    {
        std::vector<Offered> sizes(children.size());
        std::optional<double> across = proposal.across(axis_);
        std::optional<double> along = proposal.along(axis_);
        // With no length to divide there is nothing to share, so priorities and flexibility do not
        // matter and each child takes the length it likes.
        if (!along) {
            for (std::size_t index = 0; index < children.size(); ++index) {
                const Proposal offer = Proposal::make(axis_, std::nullopt, across);
                sizes[index] = {offer, pass.measure(*children[index], offer)};
            }
            return sizes;
        }

        // A child's place in the serving order; `index` leads back to its place in the stack,
        // since the candidates get sorted.
        struct Candidate {
            std::size_t index;
            double priority;
            double minimum;
            double flexibility;
        };
        std::vector<Candidate> candidates;
        candidates.reserve(children.size());
        for (std::size_t index = 0; index < children.size(); ++index) {
            Element& child = *children[index];
            // Each child is probed with no room and with endless room to learn its range; the
            // offer across the axis is the real one, as it can change the length.
            double minimum = pass.measure(child, Proposal::make(axis_, 0.0, across)).along(axis_);
            double maximum = pass.measure(child, Proposal::make(axis_, Proposal::infinity, across)).along(axis_);
            // The comparison also covers a child that is infinite in both probes, where the
            // difference would be NaN and break the ordering of the sort.
            candidates.push_back({index, pass.layoutPriority(child), minimum, maximum > minimum ? maximum - minimum : 0});
        }
        // Stable, so children equal in priority and flexibility are served in the order they stand
        // in the stack.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& left, const Candidate& right) {
            if (left.priority != right.priority)
                return left.priority > right.priority;
            return left.flexibility < right.flexibility;
        });

        // This can fall below zero when the spacing alone exceeds the offer, or later when
        // children take more than their share; offers are therefore clamped at 0 below.
        double remaining = *along - totalSpacing(children.size());
        for (auto group = candidates.begin(); group != candidates.end();) {
            auto groupEnd =
                std::find_if(group, candidates.end(), [&](const Candidate& candidate) { return candidate.priority != group->priority; });
            // In a stack 200 long with a spacing of 8, a title followed by a lower priority spacer
            // of minimum 8 is offered 200 - 8 - 8 = 184. If it takes 120, the spacer is then
            // offered the remaining 72.
            double keptForLater = std::accumulate(groupEnd, candidates.end(), 0.0,
                                                  [](double sum, const Candidate& candidate) { return sum + candidate.minimum; });
            double available = lessTaken(remaining, keptForLater);
            for (auto candidate = group; candidate != groupEnd; ++candidate) {
                // The share is recomputed after each child: with 300 for three, the first is
                // offered 100; if it takes 40, the next is offered 130. Serving the flexible ones
                // first would leave them at 100 each and 60 unused.
                const Proposal offer = Proposal::make(axis_, std::max(0.0, available / static_cast<double>(groupEnd - candidate)), across);
                Size size = pass.measure(*children[candidate->index], offer);
                sizes[candidate->index] = {offer, size};
                available = lessTaken(available, size.along(axis_));
                // `available` counts within this group only, while `remaining` carries what is
                // left over to the next one.
                remaining = lessTaken(remaining, size.along(axis_));
            }
            group = groupEnd;
        }
        return sizes;
    }

    Axis axis_;
    Alignment alignment_;
    double spacing_;
};

} // namespace

View HStack(std::vector<View> children)
{
    return HStack(HStackLayout{}, std::move(children));
}

View HStack(HStackLayout layout, std::vector<View> children)
{
    // The horizontal half of the alignment is a filler: a horizontal stack reads only the vertical
    // half.
    return View(std::make_shared<const StackNode>(Axis::horizontal, Alignment{HorizontalAlignment::center, layout.alignment},
                                                  layout.spacing, std::move(children)));
}

View VStack(std::vector<View> children)
{
    return VStack(VStackLayout{}, std::move(children));
}

View VStack(VStackLayout layout, std::vector<View> children)
{
    // Here the vertical half is the filler, as children follow each other downwards and are
    // aligned only sideways.
    return View(std::make_shared<const StackNode>(Axis::vertical, Alignment{layout.alignment, VerticalAlignment::center}, layout.spacing,
                                                  std::move(children)));
}

} // namespace tavlo::ui
