// Keycaps follow the key map in effect: one rebinding changes every place of the panel that names
// the key, a chord another command takes names nothing, and a Super binding read from Ctrl shows
// Ctrl.
#include "TavloPanelUI/Keys/PanelKeycaps.h"

#include "PanelControllerTesting.h"
#include "TavloPanelUI/FooterView.h"
#include "TavloPanelUI/Lifts/LiftFooter.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Overlays/PanelActionItem.h"
#include "TavloPanelUI/SelectionBar.h"
#include "TavloPanelUI/Overlays/ShortcutSheet.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tavlo {
namespace {

using Case = PanelCommand::Case;
using Keys = std::vector<std::string>;

// Key codes in the form the bindings store them. With the command modifier they read Ctrl+J and
// Ctrl+M.
constexpr std::uint32_t keyJ = 38;
constexpr std::uint32_t keyM = 46;

// The tests change the bindings in the app's preferences after the controller is made, then ask
// the views again. A keycap kept from before the change would therefore show as a wrong text.
class PanelKeycapsTest : public testing::PanelControllerTest {
protected:
    PanelKeycapsTest() { controller = make(); }

    // Changes a local copy and sets the whole map back, so the other bindings stay as they were. A
    // combo the command already had is replaced.
    void bind(CommandID command, KeyCombo combo)
    {
        CommandBindings bindings = app->preferences->commandBindings.get();
        bindings[command] = combo;
        app->preferences->commandBindings.set(bindings);
    }

    // The footer and the selection bar are searched by command, the other places by title or id,
    // so a renamed title has to be changed here too.
    struct Places {
        Case command;
        std::string sheetTitle;
        std::string previewButtonTitle;
        // The item of the actions list that runs the command; empty where the list has none.
        std::string actionsListID;
    };

    // The keycaps of every place that shows the command's key, by place.
    std::vector<std::pair<std::string, std::optional<std::string>>> keycapsIn(const Places& places)
    {
        // The footer and the selection bar add an entry only when they list the command. The
        // preview footer and the shortcut sheet add one in any case, empty when nothing is found,
        // so a wrong title fails the comparison instead of dropping out.
        std::vector<std::pair<std::string, std::optional<std::string>>> found;
        const auto footer = FooterView::hints(*controller, false, english);
        if (const auto hint = std::ranges::find(footer, std::optional(places.command), &FooterHint::command); hint != footer.end())
            found.emplace_back("footer hint", hint->keycap);

        const auto buttons = LiftFooter::buttons(sharedLifts(controller), PanelLift{PanelLift::Case::preview, testing::clip(1)}, english);
        const auto button = std::ranges::find(buttons, places.previewButtonTitle, &LiftFooter::Button::title);
        found.emplace_back("preview footer", button == buttons.end() ? std::nullopt : button->hint);

        if (!places.actionsListID.empty()) {
            std::optional<std::string> listed;
            // An item without a shortcut leaves the entry empty. Should several items share the
            // id, the last one counts.
            for (const auto& section : controller->actionItems(testing::summary(1, "text"), english))
                for (const PanelActionItem& item : section)
                    if (item.id == places.actionsListID)
                        listed = item.shortcut;
            found.emplace_back("actions list", listed);
        }

        // The keycaps are built anew from the app on each call, so they follow the binding set
        // just before.
        const auto bar = SelectionBar::actions(PanelKeycaps::of(*app), english);
        if (const auto action = std::ranges::find(bar, places.command, &SelectionBar::Action::command); action != bar.end())
            found.emplace_back("selection bar", action->keycap);

        std::optional<std::string> sheet;
        // Only the first key of a row is compared. The check for an empty list has to come before
        // front(), which needs at least one element.
        for (const ShortcutSheet::Row& row : ShortcutSheet::rows("", *controller, english))
            if (row.title == places.sheetTitle && !row.keys.empty())
                sheet = row.keys.front();
        found.emplace_back("shortcut sheet", sheet);
        return found;
    }

    const Locale english{"en_US"};
};

TEST_F(PanelKeycapsTest, ARebindingReadsTheSameInEveryPlace)
{
    struct Rebinding {
        CommandID id;
        Places places;
    };
    for (const Rebinding& rebinding : {Rebinding{CommandID::showActions, {Case::actions, "Actions", "⋯", ""}},
                                       Rebinding{CommandID::pin, {Case::pin, "Pin / unpin", "Pin", "pin"}},
                                       Rebinding{CommandID::edit, {Case::edit, "Edit", "Edit", "edit"}}}) {
        SCOPED_TRACE(rebinding.places.sheetTitle);
        // Without this reset the command of the round before would still hold Ctrl+J, and two
        // commands would claim one chord.
        app->preferences->commandBindings.set(defaultCommandBindings());
        bind(rebinding.id, KeyCombo{keyJ, KeyCombo::Modifiers::command});
        const auto found = keycapsIn(rebinding.places);
        // The preview footer and the shortcut sheet give two entries whatever happens, so a third
        // proves that another place was found. For showActions, which has no actions list id, it
        // must come from the footer or the selection bar.
        EXPECT_GE(found.size(), 3U);
        for (const auto& [place, keycap] : found)
            EXPECT_EQ(keycap, std::optional<std::string>("Ctrl+J")) << place;
    }
}

TEST_F(PanelKeycapsTest, ACommandWithoutAKeyShowsNoKeycap)
{
    CommandBindings bindings = app->preferences->commandBindings.get();
    // The entry is removed, not given an empty combo, so the command has no key at all.
    bindings.erase(CommandID::showActions);
    app->preferences->commandBindings.set(bindings);
    const auto footer = FooterView::hints(*controller, false, english);
    // The footer drops the hint altogether, while the preview footer keeps its button and loses
    // only the key on it.
    EXPECT_EQ(std::ranges::count(footer, std::optional(Case::actions), &FooterHint::command), 0);
    const auto buttons = LiftFooter::buttons(sharedLifts(controller), PanelLift{PanelLift::Case::preview, testing::clip(1)}, english);
    EXPECT_EQ(std::ranges::find(buttons, std::string("⋯"), &LiftFooter::Button::title)->hint, std::nullopt);

    // Pin on Ctrl+M takes the chord of mark, whose keycap then names nothing.
    bind(CommandID::pin, KeyCombo{keyM, KeyCombo::Modifiers::command});
    const PanelKeycaps keycaps = PanelKeycaps::of(*app);
    EXPECT_EQ(keycaps.command(Case::pin), std::optional<std::string>("Ctrl+M"));
    // Ctrl+M now runs pin, so showing it for mark would send the user to the wrong command.
    EXPECT_EQ(keycaps.command(Case::mark), std::nullopt);
}

TEST_F(PanelKeycapsTest, KeycapsNameTheChordAsItIsPressed)
{
    struct Expected {
        PanelCommand command;
        std::optional<std::string> keycap;
    };
    // A Super binding whose Ctrl chord is free is read from Ctrl, and named so.
    bind(CommandID::pin, KeyCombo{keyJ, KeyCombo::Modifiers::control});
    const PanelKeycaps keycaps = PanelKeycaps::of(*app);
    // A command with several chords is named by one: larger also answers to Ctrl+= and
    // Super+Ctrl+Up but reads Ctrl++, and the next clip reads ↓, not Super+N. Ctrl+Enter runs
    // searchEverywhere, and pasteOriginalLink keeps its Super.
    for (const Expected& expected : {Expected{Case::pin, "Ctrl+J"}, Expected{PanelCommand::move(FocusMove::next()), "↓"},
                                     Expected{Case::larger, "Ctrl++"}, Expected{Case::shortcutSheet, "Ctrl+/"},
                                     Expected{Case::pasteOriginalLink, "Super+Enter"}, Expected{Case::removeLastChip, "Backspace"},
                                     Expected{Case::delete_, "Ctrl+Backspace"}, Expected{PanelCommand::pasteAt(3), "Ctrl+3"}})
        EXPECT_EQ(keycaps.command(expected.command), expected.keycap) << expected.keycap.value_or("none");
    // Two chords with the same modifier are joined with the modifier written once: Alt+↑ and Alt+↓
    // become Alt+↑↓.
    EXPECT_EQ(keycaps.joined(PanelCommand::dayOrMove(false), PanelCommand::dayOrMove(true)), std::optional<std::string>("Alt+↑↓"));
}

} // namespace
} // namespace tavlo
