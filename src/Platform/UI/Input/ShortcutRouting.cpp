// FoundShortcuts are looked up by walking the tree at each press, as the key monitors are, into
// the subtrees that have shown a shortcut or modal presentation only (Element::mayHold).
#include "Platform/UI/Input/ShortcutRouting.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventHandlerNode.h"
#include "Platform/UI/Input/ShortcutNodes.h"

#include <functional>
#include <vector>

namespace tavlo::ui {
namespace {

struct FoundShortcuts {
    // Front to back: later siblings first, a view before what it contains.
    std::vector<Element*> shortcuts;
    Element* frontModal = nullptr;
};

void collectShortcuts(Element& element, FoundShortcuts& found)
{
    if (!element.mayHold(NodeRoles::routesKeys))
        return;
    if (dynamic_cast<const KeyboardShortcutNode*>(element.node.get()) != nullptr)
        found.shortcuts.push_back(&element);
    if (found.frontModal == nullptr && dynamic_cast<const ModalPresentationNode*>(element.node.get()) != nullptr)
        found.frontModal = &element;
    for (auto child = element.children.rbegin(); child != element.children.rend(); ++child)
        collectShortcuts(**child, found);
}

bool isInsideContainer(const Element* element, const Element* container)
{
    for (; element != nullptr; element = element->parent) {
        if (element == container)
            return true;
    }
    return false;
}

// The tap handler a click on the shortcut's view would run: the first at or inside it, depth first.
std::function<void(int, EventModifiers)> shortcutTap(Element& element)
{
    if (!element.environment[env::isEnabled])
        return nullptr;
    if (const EventHandlers* handlers = eventHandlersOf(element); handlers != nullptr && handlers->tap)
        return handlers->tap;
    for (const auto& child : element.children) {
        if (auto tap = shortcutTap(*child))
            return tap;
    }
    return nullptr;
}

} // namespace

bool performKeyboardShortcut(Element& root, const KeyPress& press, bool chords)
{
    FoundShortcuts found;
    collectShortcuts(root, found);
    for (Element* element : found.shortcuts) {
        const KeyboardShortcut& shortcut = static_cast<const KeyboardShortcutNode&>(*element->node).shortcut();
        if (shortcut.isChord() != chords || !shortcut.matches(press))
            continue;
        if (found.frontModal != nullptr && !isInsideContainer(element, found.frontModal))
            continue;
        if (auto tap = shortcutTap(*element)) {
            tap(1, {});
            return true;
        }
        return false;
    }
    return false;
}

bool performExitCommand(Element* focused, const KeyPress& press)
{
    bool isEscape = press.key == KeyPress::Key::escape && press.modifiers.isEmpty();
    bool isCtrlPeriod = press.key == KeyPress::Key::character && press.character == "." && press.modifiers == EventModifiers::ctrl;
    if (!isEscape && !isCtrlPeriod)
        return false;
    for (Element* element = focused; element != nullptr; element = element->parent) {
        if (const auto* node = dynamic_cast<const ExitCommandNode*>(element->node.get()); node != nullptr && node->action()) {
            node->action()();
            return true;
        }
    }
    return false;
}

} // namespace tavlo::ui
