#include "TavloPanelUI/Organization/OrganizationUIState.h"

#include "TavloAppCore/SnippetsModel.h"

namespace tavlo {

void OrganizationUIState::newPinboard(std::vector<ClipID> clips)
{
    pinboardEditor.set(NewPinboard{std::move(clips)});
}

void OrganizationUIState::editPinboard(Pinboard board)
{
    pinboardEditor.set(std::move(board));
}

void OrganizationUIState::closePinboardEditor()
{
    pinboardEditor.set(std::nullopt);
}

void OrganizationUIState::editShortcut(PinboardID board)
{
    shortcutEditor.set(board);
}

void OrganizationUIState::closeShortcutEditor()
{
    shortcutEditor.set(std::nullopt);
}

void OrganizationUIState::newSmartPinboard()
{
    sheet.set(SmartRuleRequest{});
}

void OrganizationUIState::editSmartRules(const Pinboard& board)
{
    sheet.set(SmartRuleRequest{board.id, board.rule, false});
}

void OrganizationUIState::smartPinboardFromSearch(std::optional<SmartRule> rule)
{
    if (rule)
        sheet.set(SmartRuleRequest{std::nullopt, std::move(rule), true});
}

void OrganizationUIState::askDeletePinboard(PinboardID board)
{
    sheet.set(DeletePinboard{board});
}

void OrganizationUIState::askEraseHistory()
{
    sheet.set(EraseHistory{});
}

void OrganizationUIState::askUnpinAll()
{
    sheet.set(UnpinAll{});
}

void OrganizationUIState::closeSheet()
{
    sheet.set(std::nullopt);
}

void OrganizationUIState::editSnippet(Snippet snippet)
{
    snippetEditor.set(std::move(snippet));
    isNewSnippet.set(false);
}

void OrganizationUIState::newSnippet(const SnippetsModel& snippets, std::string body)
{
    snippetEditor.set(snippets.makeSnippet(std::string(), std::move(body)));
    isNewSnippet.set(true);
}

void OrganizationUIState::closeSnippetEditor()
{
    snippetEditor.set(std::nullopt);
    isNewSnippet.set(false);
}

bool OrganizationUIState::isPresenting() const
{
    return sheet.get() || pinboardEditor.get() || snippetEditor.get() || shortcutEditor.get();
}

bool OrganizationUIState::dismissTopmost()
{
    if (shortcutEditor.get())
        return shortcutEditor.set(std::nullopt);
    if (pinboardEditor.get())
        return pinboardEditor.set(std::nullopt);
    if (sheet.get())
        return sheet.set(std::nullopt);
    return false;
}

} // namespace tavlo
