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

struct NamedCommand {
    std::string name;
    PanelCommand command;
};

// The paste actions, then the organizing ones around "Mark for Selection".
std::vector<NamedCommand> pasteCommands(const Locale& locale)
{
    namespace Strings = PanelUIStrings;
    return {{Strings::actionPastePlain(locale), CommandCase::pastePlain}, {Strings::actionCopy(locale), CommandCase::copy}};
}

std::vector<NamedCommand> organizeCommands(const ClipSummary& clip, const Locale& locale)
{
    namespace Strings = PanelUIStrings;
    return {{Strings::actionPreview(locale), CommandCase::preview},
            {Strings::actionEdit(locale), CommandCase::edit},
            {Strings::actionRename(locale), CommandCase::rename},
            {Strings::actionNote(locale), CommandCase::note},
            {Strings::actionTags(locale), CommandCase::tags},
            {Strings::actionInfo(locale), CommandCase::info},
            // The command toggles.
            {clip.isPinned ? Strings::actionUnpin(locale) : Strings::actionPin(locale), CommandCase::pin},
            {Strings::actionAddToPinboard(locale), CommandCase::addToPinboard},
            {Strings::actionQueue(locale), CommandCase::enqueue},
            {Strings::actionMerge(locale), CommandCase::merge}};
}

} // namespace

ui::View ClipAccessibilityActions::body(ui::Context& context, const ui::View& content) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const auto run = [controller = controller, clip = clip.id](PanelCommand command) {
        return [controller, clip, command] {
            controller->app->panel->focusClip(clip);
            controller->perform(command);
        };
    };
    ui::AccessibilityAttributes attributes{.press = run(CommandCase::paste)};
    for (NamedCommand& named : pasteCommands(locale))
        attributes.actions.push_back({std::move(named.name), run(named.command)});
    for (NamedCommand& named : organizeCommands(clip, locale))
        attributes.actions.push_back({std::move(named.name), run(named.command)});
    attributes.actions.push_back(
        {PanelUIStrings::a11yMark(locale), [controller = controller, clip = clip.id] { controller->app->panel->toggleSelection(clip); }});
    attributes.actions.push_back({PanelUIStrings::a11yMoveUp(locale), run(PanelCommand::dayOrMove(false))});
    attributes.actions.push_back({PanelUIStrings::a11yMoveDown(locale), run(PanelCommand::dayOrMove(true))});
    attributes.actions.push_back({PanelUIStrings::actionDelete(locale), run(CommandCase::delete_)});
    return content.accessibility(std::move(attributes));
}

} // namespace tavlo
