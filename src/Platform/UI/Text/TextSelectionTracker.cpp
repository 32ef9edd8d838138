/*
 * Follows a pointer press through move and release, and turns it into a selection on one text
 * element or a click on a link. The selected range itself lives with the text's node; the tracker
 * remembers only which element holds it and, during a press, where the press began. Both are held
 * through element references whose pointer may be null by the time of a later event, so it is
 * looked up anew each time. Copying, by key or menu, reads the range back from the node and goes
 * through the element's environment.
 */
#include "Platform/UI/Text/TextSelectionTracker.h"

#include "Platform/UI/Controls/CopyTextAction.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventHandlerNode.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Controls/OpenURLAction.h"
#include "Platform/UI/Text/TextSelectionTexts.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <utility>

namespace tavlo::ui {
namespace {

// Null for an element whose node is no selectable text. The other methods dereference the result
// unchecked where the element already passed this test in pressed().
const SelectableTextNode* selectableNodeOf(const Element& element)
{
    return dynamic_cast<const SelectableTextNode*>(element.node.get());
}

bool takesPresses(const Element& element)
{
    const EventHandlers* handlers = eventHandlersOf(element);
    return handlers != nullptr && (handlers->pressing || handlers->tap || handlers->dragChanged);
}

// The smallest range holding both, whichever comes first: a word at 4-9 dragged back to one at 0-3
// selects 0-9.
TextRange spanning(TextRange first, TextRange second)
{
    return {std::min(first.begin, second.begin), std::max(first.end, second.end)};
}

} // namespace

Element* TextSelectionTracker::selectedElement() const
{
    return selected_ ? selected_->element : nullptr;
}

// The old element is cleared before `selected_` is replaced, as that reference is the only way to
// find it. The handler runs last, when both nodes are up to date.
void TextSelectionTracker::select(Element& element, std::optional<TextRange> range)
{
    Element* before = selectedElement();
    if (before != nullptr && before != &element)
        selectableNodeOf(*before)->select(*before, std::nullopt);
    selected_ = element.reference();
    selectableNodeOf(element)->select(element, range);
    if (changed_)
        changed_();
}

void TextSelectionTracker::clear()
{
    Element* before = selectedElement();
    // Dropped even when its element is gone. In that case, or with nothing selected, the handler
    // is not called.
    selected_.reset();
    if (before == nullptr)
        return;
    selectableNodeOf(*before)->select(*before, std::nullopt);
    if (changed_)
        changed_();
}

// A single click gives an empty range at the offset, so dragging from it extends by characters.
TextRange TextSelectionTracker::unitAt(const Element& element, std::size_t offset, int count) const
{
    std::string_view text = selectableNodeOf(element)->sourceText();
    if (count == 2)
        return wordRangeAt(text, offset);
    if (count >= 3)
        return paragraphRangeAt(text, offset);
    return {offset, offset};
}

bool TextSelectionTracker::pressed(const std::vector<Element*>& under, Point point, int count)
{
    press_.reset();
    // The first match decides, whether text or press handler: a control that comes before a text
    // in `under` keeps the press from it. An element that is both counts as text.
    auto taker = std::find_if(under.begin(), under.end(),
                              [](const Element* element) { return selectableNodeOf(*element) != nullptr || takesPresses(*element); });
    const SelectableTextNode* node = taker != under.end() ? selectableNodeOf(**taker) : nullptr;
    std::optional<std::size_t> offset = node != nullptr ? node->offsetAt(**taker, point) : std::nullopt;
    if (!offset) {
        clear();
        return false;
    }
    Element& element = **taker;
    std::optional<std::string> link = node->linkAt(*offset);
    const bool selectable = element.environment[env::textSelectionEnabled];
    // A link in a text that is not selectable still takes the press, so that the release can open
    // it.
    if (!selectable && !link) {
        clear();
        return false;
    }
    TextRange origin = unitAt(element, *offset, count);
    // Set before select() or clear(), neither of which touches `press_`. The origin stays fixed
    // for the whole press, and each move is joined to it.
    press_ = Press{.text = element.reference(), .origin = origin, .count = count, .link = std::move(link)};
    if (selectable)
        select(element, origin);
    else
        clear();
    return true;
}

void TextSelectionTracker::moved(Point point)
{
    if (!press_)
        return;
    Element* element = press_->text->element;
    if (element == nullptr) {
        press_.reset();
        return;
    }
    const SelectableTextNode* node = selectableNodeOf(*element);
    std::optional<std::size_t> offset = node->offsetAt(*element, point);
    if (!offset)
        return;
    TextRange reached = unitAt(*element, *offset, press_->count);
    // For a single click, a pointer that has not reached another character boundary is not yet
    // dragging, so a slight tremble still lets a link open.
    if (press_->count == 1 && reached == press_->origin)
        return;
    // Noted before the check for selection, so that dragging off a link in a text that is not
    // selectable also keeps it from opening.
    press_->moved = true;
    if (!element->environment[env::textSelectionEnabled])
        return;
    select(*element, spanning(press_->origin, reached));
}

void TextSelectionTracker::released(Point point)
{
    // The release point counts as a last move: letting go elsewhere is a drag even if no move was
    // reported before. This may also end the press when the element is gone.
    moved(point);
    // `press_` is emptied before the link is opened, so the press is already over while the action
    // runs.
    std::optional<Press> press = std::exchange(press_, std::nullopt);
    if (!press || press->moved || !press->link || press->count != 1)
        return;
    Element* element = press->text->element;
    if (element == nullptr)
        return;
    const OpenURLAction openURL = element->environment[env::openURL];
    openURL(*press->link);
}

std::optional<std::vector<MenuItem>> TextSelectionTracker::contextMenuAt(const std::vector<Element*>& under)
{
    Element* selected = selectedElement();
    // The menu belongs to the selected text only; elsewhere, or with an empty range, there is none
    // to offer.
    if (selected == nullptr || std::find(under.begin(), under.end(), selected) == under.end())
        return std::nullopt;
    std::optional<TextRange> range = selectableNodeOf(*selected)->selection(*selected);
    if (!range || range->isEmpty())
        return std::nullopt;
    const CopyTextAction copyText = selected->environment[env::copyText];
    std::string text(selectableNodeOf(*selected)->sourceText().substr(range->begin, range->end - range->begin));
    MenuItem copyItem{.title = selected->environment[env::textSelectionTexts].copy,
                      .symbol = std::string("doc.on.doc"),
                      .action = [copyText, text = std::move(text)] { copyText(text); }};
    return std::vector<MenuItem>{std::move(copyItem)};
}

bool TextSelectionTracker::keyPressed(const KeyPress& press)
{
    // The modifiers must equal Ctrl alone, so a combination with further modifiers is not taken.
    if (press.key != KeyPress::Key::character || press.character != "c" || press.modifiers != EventModifiers::ctrl)
        return false;
    // False with nothing to copy, which tells the caller that the key was not used.
    return copy();
}

bool TextSelectionTracker::copy() const
{
    Element* selected = selectedElement();
    if (selected == nullptr)
        return false;
    const SelectableTextNode* node = selectableNodeOf(*selected);
    std::optional<TextRange> range = node->selection(*selected);
    // After a plain click the range is empty; refusing it here keeps an empty string from being
    // handed to the copy action.
    if (!range || range->isEmpty())
        return false;
    const CopyTextAction copyText = selected->environment[env::copyText];
    copyText(std::string(node->sourceText().substr(range->begin, range->end - range->begin)));
    return true;
}

} // namespace tavlo::ui
