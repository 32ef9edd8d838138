// The one text selection of a window, for the event router (EventRouter.h): a press on a text
// whose environment enables selection (View::textSelection) places the selection there and clears
// the one before; dragging extends it by characters, or by words or paragraphs after a double or
// triple click, backwards too. A click (press and release without a drag) on a link run of a text
// opens the link through the text's `openURL` action, selectable or not. The selection is copied
// through the text's `copyText` action by Ctrl+C or its context menu's "Copy".
#pragma once

#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/Text/TextSelection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

struct KeyPress;

class TextSelectionTracker {
public:
    // Told after the selection changed, so the window paints again.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    // Whether the innermost of `under` that takes presses is a text that takes this one (it is
    // selectable, or the point is on a link). Any other press clears the selection.
    bool pressed(const std::vector<Element*>& under, Point point, int count);
    // Extends the selection while the press lasts.
    void moved(Point point);
    // Ends the press; a click on a link opens it.
    void released(Point point);
    // "Copy" when the point is on the selected text.
    std::optional<std::vector<MenuItem>> contextMenuAt(const std::vector<Element*>& under);
    // Ctrl+C with a selection copies it.
    bool keyPressed(const KeyPress& press);

private:
    struct Press {
        std::shared_ptr<ElementReference> text;
        // The word or paragraph first pressed: the selection always holds it.
        TextRange origin;
        int count = 1;
        std::optional<std::string> link;
        bool moved = false;
    };

    Element* selectedElement() const;
    void select(Element& element, std::optional<TextRange> range);
    void clear();
    TextRange unitAt(const Element& element, std::size_t offset, int count) const;
    // Copies the selection; false without one.
    bool copy() const;

    std::shared_ptr<ElementReference> selected_;
    std::optional<Press> press_;
    std::function<void()> changed_;
};

} // namespace tavlo::ui
