// The Qt accessibility interface of a ViewWidget: a widget whose children are the elements of the
// view tree's accessibility tree (QtAccessibleElement), made once per path and registered with
// Qt so an assistive technology sees the same object for the same element.
//
// `installQtAccessibilityFactory` makes Qt ask for it whenever it meets a ViewWidget, gives a
// zoomable image (ZoomableImageWidget) the role of a picture, and a pop-up the interface a screen
// reader reads its chosen entry from (QtAccessiblePopUp.h); and it has the application tell of a
// text field's focus before any caret the field takes with it (QtFocusInTextEvents.h).
#pragma once

#include <QAccessibleWidget>

#include <map>
#include <vector>

namespace tavlo::ui {

class ViewWidget;
struct AccessibilityElement;

class QtAccessibleViewWidget final : public QAccessibleWidget {
public:
    explicit QtAccessibleViewWidget(ViewWidget& widget);
    ~QtAccessibleViewWidget() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // Focused only while no drawn element inside has the focus: that element is what a screen
    // reader should find focused.
    QAccessible::State state() const override;

    // The interface of the element at `path`, made and registered on first use; null when the
    // tree has no element there.
    QAccessibleInterface* elementAt(const std::vector<int>& path) const;
    // Tells assistive technologies what changed from `before` to the widget's current tree
    // (names, values, states, children, a list's selected item), then lets go of the interfaces of paths it no longer has.
    void sendChanges(const AccessibilityElement& before);
    // Tells screen readers again which element has the focus: the reading focus came back to it
    // from a region, and nothing else would name it.
    void sendFocusOfFocusedElement();

private:
    ViewWidget& widget() const;
    static bool findFocused(const AccessibilityElement& element, std::vector<int>& path);
    void sendChanges(const AccessibilityElement& before, const AccessibilityElement& after, std::vector<int>& path);
    // A list whose selected item changed tells which item is now its active descendant.
    void sendSelectionMove(const AccessibilityElement& before, const AccessibilityElement& after, std::vector<int>& path);

    mutable std::map<std::vector<int>, QAccessible::Id> elements_;
};

void installQtAccessibilityFactory();

// Gives `widget` Qt's keyboard focus for a drawn element of its own without Qt's focus claim for
// the widget: a nameless filler that screen readers follow whatever state it reports, in place of
// the element, which the widget's layout names.
void takeKeyboardForDrawnElement(ViewWidget& widget);

// The element at `path` in `root`, or null.
const AccessibilityElement* elementAtPath(const AccessibilityElement& root, const std::vector<int>& path);

} // namespace tavlo::ui
