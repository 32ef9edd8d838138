/*
 * Wraps a cell's content in layers of accessibility actions: the paste layer, the organizing layer
 * around it, and last the press handler. Nearly all handlers come from one runner that focuses the
 * clip and then performs a command through the controller; marking goes straight to the panel's
 * selection. Handlers own a shared pointer to the controller and a copy of the clip's identifier,
 * so they do not depend on the view that built them.
 */
#include "TavloPanelUI/Clips/ClipAccessibilityActions.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelMenuStrings.h"
#include "TavloPanelUI/Strings/PanelShapeAndInfoStrings.h"

namespace tavlo {
namespace {

using CommandCase = PanelCommand::Case;

// Each action focuses the clip, then performs its command on it.
std::function<void()> clipCommandRunner(const std::shared_ptr<PanelController>& controller, const ClipID& clip, PanelCommand command)
{
    // The order matters: `perform` receives the command but no clip, so the focus has to be on
    // this clip before the call.
    return [controller, clip, command] {
        controller->app->panel->focusClip(clip);
        controller->perform(command);
    };
}

} // namespace

ui::View ClipAccessibilityActions::body(ui::Context&, const ui::View& content) const
{
    // Inner actions come first, so the paste actions lead.
    return content.modifier(ClipPasteActions{controller, clip})
        .modifier(ClipOrganizeActions{controller, clip})
        .accessibility({.press = clipCommandRunner(controller, clip.id, CommandCase::paste)});
}

ui::View ClipPasteActions::body(ui::Context& context, const ui::View& content) const
{
    namespace Strings = PanelUIStrings;
    const Locale& locale = context.environment(ui::env::locale);
    // Plain paste is absent here because the outer modifier sets it as the press handler.
    return content.accessibility({.actions = {
                                      {Strings::actionPastePlain(locale), clipCommandRunner(controller, clip.id, CommandCase::pastePlain)},
                                      {Strings::actionCopy(locale), clipCommandRunner(controller, clip.id, CommandCase::copy)},
                                  }});
}

ui::View ClipOrganizeActions::body(ui::Context& context, const ui::View& content) const
{
    namespace Strings = PanelUIStrings;
    const Locale& locale = context.environment(ui::env::locale);
    // Capturing `this` suffices because `run` is called only while `body` runs; the runners it
    // returns hold their own copies.
    const auto run = [this](PanelCommand command) { return clipCommandRunner(controller, clip.id, command); };
    // Both pin titles run the same `pin` command, and only the wording follows `isPinned`. For
    // moving, false goes with Move Up and true with Move Down.
    return content.accessibility(
        {.actions = {
             {Strings::actionPreview(locale), run(CommandCase::preview)},
             {Strings::actionEdit(locale), run(CommandCase::edit)},
             {Strings::actionRename(locale), run(CommandCase::rename)},
             {Strings::actionNote(locale), run(CommandCase::note)},
             {Strings::actionTags(locale), run(CommandCase::tags)},
             {Strings::actionInfo(locale), run(CommandCase::info)},
             // The command toggles.
             {clip.isPinned ? Strings::actionUnpin(locale) : Strings::actionPin(locale), run(CommandCase::pin)},
             {Strings::actionAddToPinboard(locale), run(CommandCase::addToPinboard)},
             {Strings::actionQueue(locale), run(CommandCase::enqueue)},
             {Strings::actionMerge(locale), run(CommandCase::merge)},
             // A Ctrl-click's toggle: no focusing, no command.
             {Strings::a11yMark(locale), [controller = controller, clip = clip.id] { controller->app->panel->toggleSelection(clip); }},
             {Strings::a11yMoveUp(locale), run(PanelCommand::dayOrMove(false))},
             {Strings::a11yMoveDown(locale), run(PanelCommand::dayOrMove(true))},
             {Strings::actionDelete(locale), run(CommandCase::delete_)},
         }});
}

} // namespace tavlo
