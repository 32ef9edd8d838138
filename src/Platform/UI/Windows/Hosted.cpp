// The hosted widget lives in the element's state: it goes with the element, when the view's
// identity leaves the tree.
#include "Platform/UI/Windows/Hosted.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ViewNode.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace tavlo::ui {
namespace {

struct HostedWidget final : ElementState {
    ~HostedWidget() override { delete widget.data(); }

    // Guarded: the host deletes its children when it goes first.
    QPointer<QWidget> widget;
};

// The part of the element's frame that the clips above it leave visible; empty when none.
Rect visiblePart(const Element& element)
{
    double left = element.frame.minX(), top = element.frame.minY(), right = element.frame.maxX(), bottom = element.frame.maxY();
    for (const Element* above = element.parent; above != nullptr; above = above->parent) {
        if (!above->node->clipsToFrame())
            continue;
        left = std::max(left, above->frame.minX());
        top = std::max(top, above->frame.minY());
        right = std::min(right, above->frame.maxX());
        bottom = std::min(bottom, above->frame.maxY());
    }
    return {{left, top}, {std::max(0.0, right - left), std::max(0.0, bottom - top)}};
}

QRect pixelRect(Rect frame)
{
    auto left = static_cast<int>(std::lround(frame.minX()));
    auto top = static_cast<int>(std::lround(frame.minY()));
    auto right = static_cast<int>(std::lround(frame.maxX()));
    auto bottom = static_cast<int>(std::lround(frame.maxY()));
    return QRect(left, top, right - left, bottom - top);
}

class HostedNode final : public ViewNode {
public:
    explicit HostedNode(std::shared_ptr<const HostedWidgetKind> kind) : kind_(std::move(kind)) { }

    std::string_view kind() const override { return kind_->kind(); }

    bool hasSameIdentity(const ViewNode& other) const override
    {
        const auto* hosted = dynamic_cast<const HostedNode*>(&other);
        return hosted != nullptr && typeid(*hosted->kind_) == typeid(*kind_);
    }

    void reconcile(Element&, Evaluator&) const override { }
    std::uint8_t roles() const override { return NodeRoles::hostedWidget; }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        return kind_->measure(proposal, element.environment, pass.measurer());
    }

    void place(Element& element, Rect frame, LayoutPass&) const override
    {
        QWidget* host = element.environment[env::widgetHost];
        if (host == nullptr)
            return;
        auto& hosted = element.state<HostedWidget>();
        if (hosted.widget == nullptr)
            hosted.widget = kind_->make(*host);
        hosted.widget->setGeometry(pixelRect(frame));
        Rect visible = visiblePart(element);
        if (visible.width() <= 0 || visible.height() <= 0) {
            hosted.widget->hide();
        } else {
            // Shown first: a hidden widget cannot take the focus an update may give it.
            hosted.widget->show();
            if (visible == frame)
                hosted.widget->clearMask();
            else
                hosted.widget->setMask(pixelRect({{visible.minX() - frame.minX(), visible.minY() - frame.minY()}, visible.size}));
        }
        kind_->update(*hosted.widget, element.environment);
    }

    Element* hitTest(Element& element, Point point) const override { return hitTestFrame(element, point); }

    // The widget speaks for itself through Qt's own accessibility (a child of the host's).
    std::vector<AccessibilityElement> accessibility(const Element&, AccessibilityPass&, const AccessibilityAttributes&) const override
    {
        return {};
    }

    void describe(const Element& element, LayoutDump::Node& node) const override
    {
        const auto* hosted = element.existingState<HostedWidget>();
        if (hosted != nullptr && hosted->widget != nullptr)
            kind_->describe(*hosted->widget, node);
    }

private:
    std::shared_ptr<const HostedWidgetKind> kind_;
};

} // namespace

View Hosted(std::shared_ptr<const HostedWidgetKind> kind)
{
    return View(std::make_shared<const HostedNode>(std::move(kind)));
}

void cutFloatingViewsOutOfHostedWidgets(Element& root)
{
    // Children are drawn in order, so the hosted widgets met before a floating view lie below it.
    // Only the subtrees that have shown a hosted widget are entered, and once one is met those
    // that have written the floating mark too. A child evaluated with the very environment of
    // its parent floats as the parent does: not at all, or the walk would not have come down.
    std::vector<QWidget*> below;
    const auto visit = [&below](const auto& self, Element& element) -> void {
        if (QWidget* widget = hostedWidgetOf(element))
            below.push_back(widget);
        for (const auto& child : element.children) {
            if (child->environment.isSameStorage(element.environment) || !child->environment[env::floatsOverHostedWidgets]) {
                const std::uint8_t sought =
                    below.empty() ? NodeRoles::hostedWidget : NodeRoles::hostedWidget | NodeRoles::floatsOverHostedWidgets;
                if (child->mayHold(sought))
                    self(self, *child);
                continue;
            }
            const QRect cut = pixelRect(child->frame);
            for (QWidget* widget : below) {
                if (widget->isHidden() || !widget->geometry().intersects(cut))
                    continue;
                const QRegion shown = widget->mask().isEmpty() ? QRegion(widget->rect()) : widget->mask();
                const QRegion left = shown.subtracted(cut.translated(-widget->pos()));
                if (!left.isEmpty())
                    widget->setMask(left);
            }
        }
    };
    if (root.mayHold(NodeRoles::hostedWidget) && !root.environment[env::floatsOverHostedWidgets])
        visit(visit, root);
}

QWidget* hostedWidgetOf(const Element& element)
{
    // Asked of every element after each layout: an exact type comparison (the node is final)
    // costs far less than a cast that fails.
    const ViewNode& node = *element.node;
    if (typeid(node) != typeid(HostedNode))
        return nullptr;
    const auto* hosted = element.existingState<HostedWidget>();
    return hosted != nullptr ? hosted->widget.data() : nullptr;
}

} // namespace tavlo::ui
