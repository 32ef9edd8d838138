// Menu entries as Qt shows them: a symbol drawn as the entry's icon (none for a name the catalogue
// lacks), a destructive entry marked in its description, a disabled entry greyed.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Controls/QtMenu.h"
#include "Platform/UI/Text/Text.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace tavlo::ui {
namespace {

TEST(QtMenuEntryTest, SymbolsDestructiveRoleAndDisabledEntries)
{
    testing::WidgetHarness harness(Text("menu"), {40, 20}); // the application and its fonts
    QMenu menu;
    addMenuItems(
        menu,
        {MenuItem{.title = "Copy", .symbol = "doc.on.doc"}, MenuItem{.title = "Hold Alt to Reveal", .isEnabled = false, .symbol = "eye"},
         MenuItem{.title = "Delete", .symbol = "trash", .isDestructive = true}, MenuItem{.title = "Unknown", .symbol = "no.such.symbol"}});
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_FALSE(actions[0]->icon().isNull());
    EXPECT_TRUE(actions[0]->statusTip().isEmpty());
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_EQ(actions[2]->statusTip().toStdString(), destructiveDescription);
    EXPECT_FALSE(actions[2]->icon().isNull());
    EXPECT_TRUE(actions[3]->icon().isNull());
}

} // namespace
} // namespace tavlo::ui
