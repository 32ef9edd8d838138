// The container node of custom layouts and the proxies it hands them. Placing mirrors in a
// right-to-left layout (the layout's x measured from the bounds' right edge), and puts every child
// the layout left out at the top-leading corner with no size, marked so that it is neither drawn,
// hit nor announced: a row limit would otherwise still show what it cut off, wherever the child
// drew itself outside its empty frame.
#include "Platform/UI/Layout/CustomLayout.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

#include <cassert>
#include <typeinfo>

namespace tavlo::ui {

struct SubviewPlacement {
    Rect bounds;
    LayoutDirection direction;
    std::vector<bool> placed;
};

Size LayoutSubview::sizeThatFits(Proposal proposal) const
{
    return pass_->measure(*child_, proposal);
}

void LayoutSubview::place(Point topLeading, Proposal proposal) const
{
    assert(placement_ != nullptr && "a layout places its subviews only while placing");
    const Size size = pass_->measure(*child_, proposal);
    const Rect& bounds = placement_->bounds;
    const double x = mirroredX(bounds, topLeading.x - bounds.minX(), size.width, placement_->direction);
    pass_->place(*child_, Rect{{x, topLeading.y}, size});
    child_->leftOutByLayout = false;
    placement_->placed[index_] = true;
}

class CustomLayoutNode final : public ContainerNode {
public:
    CustomLayoutNode(std::shared_ptr<const CustomLayout> layout, std::vector<View> children)
        : ContainerNode(std::move(children)), layout_(std::move(layout))
    {
    }

    std::string_view kind() const override { return layout_->name(); }

    bool hasSameIdentity(const ViewNode& other) const override
    {
        const auto* custom = dynamic_cast<const CustomLayoutNode*>(&other);
        return custom != nullptr && typeid(*custom->layout_) == typeid(*layout_);
    }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        return layout_->sizeThatFits(proposal, subviews(element, pass, nullptr));
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        const std::vector<Element*>& children = pass.layoutChildren(element);
        SubviewPlacement placement{frame, layoutDirectionOf(element), std::vector<bool>(children.size())};
        layout_->placeSubviews(frame, subviews(element, pass, &placement));
        const double cornerX = mirroredX(frame, 0, 0, placement.direction);
        for (std::size_t index = 0; index < children.size(); ++index) {
            if (placement.placed[index])
                continue;
            pass.place(*children[index], Rect{{cornerX, frame.minY()}, {0, 0}});
            children[index]->leftOutByLayout = true;
        }
    }

private:
    static LayoutSubviews subviews(Element& element, LayoutPass& pass, SubviewPlacement* placement)
    {
        LayoutSubviews proxies;
        const std::vector<Element*>& children = pass.layoutChildren(element);
        proxies.reserve(children.size());
        for (std::size_t index = 0; index < children.size(); ++index)
            proxies.push_back(LayoutSubview(*children[index], index, pass, placement));
        return proxies;
    }

    std::shared_ptr<const CustomLayout> layout_;
};

View LayoutView(std::shared_ptr<const CustomLayout> layout, std::vector<View> children)
{
    return View(std::make_shared<const CustomLayoutNode>(std::move(layout), std::move(children)));
}

} // namespace tavlo::ui
