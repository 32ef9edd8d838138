// Entries made into an offscreen QMenu: separators, key columns, alternates, submenus, commands,
// emphasized titles, thumbnails requested, and the keys the open menu answers.
#include "DomainFakes/SampleSummaries.h"
#include "TavloMenuBarUI/MenuBarItemImages.h"
#include "TavloMenuBarUI/MenuBarMenu.h"
#include "UITestSupport/QtTestApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QApplication>
#include <QKeyEvent>

namespace tavlo {
namespace {

using Entry = MenuBarMenuItem;
using KeyModifiers = KeyCombo::Modifiers;

// Fields that are not passed stay at their defaults, so a test sets only what it is about. Without
// a command argument the item carries nullopt.
Entry entry(std::string id, std::string title, std::optional<MenuBarCommand> command = std::nullopt)
{
    Entry item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.command = std::move(command);
    return item;
}

// Each test gets its own menu and its own empty records. The two callbacks write into chosen and
// requested, so a test drives the menu and then compares those vectors whole, which makes an extra
// or reordered call fail as surely as a missing one.
class MenuBarMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureQtApplication();
        menu.onCommand = [this](const MenuBarCommand& command) { chosen.push_back(command); };
        // Only the clip's id is noted and no image is ever delivered, so tests see which requests
        // were made and not what a finished load would do.
        rendering.loadThumbnail = [this](const ClipSummary& summary, QAction*) { requested.push_back(summary.id); };
    }

    MenuBarItemImages images{[](const MenuBarItemImages::Badge&) { return QImage(); }};
    // Points at images and does not copy it, so a thumbnail that a test stores in images is there
    // for the next populate with the same rendering.
    MenuBarMenuRendering rendering{&images, false, false, nullptr, {}};
    MenuBarMenu menu;
    std::vector<MenuBarCommand> chosen;
    std::vector<ClipID> requested;
};

// The indices below follow from flattening: 0 separator, 1 clip, 2 and 3 its alternates, 4 queue,
// 5 quit. Adding an entry or an alternate shifts all that come after it.
TEST_F(MenuBarMenuTest, EntriesBecomeActionsWithKeysAlternatesAndSubmenus)
{
    using Plain = MenuBarCommand::Plain;
    Entry separator = Entry::separator("separator.app");
    // A title and a command are set on purpose: being a separator has to win over both, so the
    // action must end up without a command.
    separator.title = "ignored";
    separator.command = MenuBarCommand(Plain::quit);
    Entry clip = entry("clip.1", "Hello", MenuBarCommand::Paste{testing::clip(1), false});
    clip.keyEquivalent = Entry::KeyEquivalent{"1", KeyModifiers::command};
    clip.accessibilityLabel = "Hello, copied now";
    Entry plain = entry("clip.1.plain", "Hello as Plain Text", MenuBarCommand::Paste{testing::clip(1), true});
    plain.keyEquivalent = Entry::KeyEquivalent{"1", KeyModifiers{KeyModifiers::command, KeyModifiers::option}};
    // A second alternate without a key: it shows that alternates are hidden and shown as a group,
    // whether or not they have a shortcut of their own.
    Entry other = entry("clip.1.other", "Other", MenuBarCommand(Plain::openPanel));
    clip.alternates = {plain, other};
    Entry disabled = entry("queue.pasteNext", "Paste Next", MenuBarCommand(Plain::queuePasteNext));
    disabled.isEnabled = false;
    Entry queue = entry("queue", "Queue");
    queue.submenu = std::vector<Entry>{disabled};
    Entry quit = entry("quit", "Quit Tavlo", MenuBarCommand(Plain::quit));
    quit.keyEquivalent = Entry::KeyEquivalent{"q", KeyModifiers::command};
    menu.populate({separator, clip, queue, quit}, rendering);

    const QList<QAction*> actions = menu.actions();
    // Alternates count as actions of the menu itself, while the entry inside the submenu does not:
    // 1 separator + 1 clip + 2 alternates + 1 queue + 1 quit = 6.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_EQ(menu.command(actions[0]), std::nullopt);
    EXPECT_EQ(actions[1]->text(), "Hello, copied now") << "what screen readers read";
    // The action's text is taken by the spoken label, so the title to draw has to be read from the
    // style fields.
    EXPECT_EQ(menu.styleFields(actions[1]).title, "Hello");
    // The command modifier is written as Ctrl and option as Alt, and the letter is shown in upper
    // case, so "q" with command reads Ctrl+Q.
    EXPECT_EQ(menu.styleFields(actions[1]).key, "Ctrl+1");
    EXPECT_EQ(menu.styleFields(actions[2]).key, "Ctrl+Alt+1");
    EXPECT_EQ(menu.styleFields(actions[5]).key, "Ctrl+Q");
    EXPECT_FALSE(actions[2]->isVisible());
    EXPECT_FALSE(actions[3]->isVisible());
    // This is a swap and not an addition: the clip's own action disappears while its alternates
    // are shown, and comes back with the call that passes false.
    menu.showAlternates(true);
    EXPECT_FALSE(actions[1]->isVisible());
    EXPECT_TRUE(actions[2]->isVisible());
    EXPECT_TRUE(actions[3]->isVisible());
    menu.showAlternates(false);
    // Six actions less the two hidden alternates leaves separator, clip, queue and quit.
    EXPECT_EQ(menu.shownActions().size(), 4u);

    ASSERT_NE(actions[4]->menu(), nullptr);
    // The lookup by id also reaches entries inside a submenu, which actions() of the outer menu
    // does not list.
    EXPECT_FALSE(menu.action("queue.pasteNext")->isEnabled());
    EXPECT_EQ(menu.command(actions[4]), std::nullopt) << "an entry that only holds a submenu sends nothing";

    // The queue action is triggered first, so anything it sent would stand ahead of the paste in
    // chosen. The second action is hidden again by now and still has to send its own command.
    actions[4]->trigger();
    actions[2]->trigger();
    EXPECT_EQ(chosen, (std::vector<MenuBarCommand>{MenuBarCommand::Paste{testing::clip(1), true}}));

    // The modifiers come out in a fixed order, whatever order the entry lists them in: shift is
    // named first here, yet Ctrl is written first.
    EXPECT_EQ(MenuBarMenu::keyText({"v", KeyModifiers{KeyModifiers::shift, KeyModifiers::command}}), "Ctrl+Shift+V");
    // Control and command are different keys here: control becomes Super and command becomes Ctrl,
    // so the two together do not collapse into one.
    EXPECT_EQ(MenuBarMenu::keyText({"c", KeyModifiers{KeyModifiers::control, KeyModifiers::command}}), "Super+Ctrl+C");
    EXPECT_EQ(MenuBarMenu::keyText({"", KeyModifiers::option}), "");
}

// Events go straight to the menu through sendEvent, which returns after they are handled, so each
// expectation can follow at once without running an event loop.
TEST_F(MenuBarMenuTest, TheOpenMenuAnswersItsKeysAndAlt)
{
    using Plain = MenuBarCommand::Plain;
    Entry settings = entry("settings", "Settings…", MenuBarCommand(Plain::openSettings));
    settings.keyEquivalent = Entry::KeyEquivalent{",", KeyModifiers::command};
    Entry clip = entry("clip.1", "Hello", MenuBarCommand::Paste{testing::clip(1), false});
    clip.keyEquivalent = Entry::KeyEquivalent{"1", KeyModifiers::command};
    Entry plain = entry("clip.1.plain", "Hello as Plain Text", MenuBarCommand::Paste{testing::clip(1), true});
    plain.keyEquivalent = Entry::KeyEquivalent{"1", KeyModifiers{KeyModifiers::command, KeyModifiers::option}};
    clip.alternates = {plain};
    menu.populate({clip, settings}, rendering);
    menu.popup(QPoint(0, 0));

    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&menu, &alt);
    EXPECT_TRUE(menu.action("clip.1.plain")->isVisible());
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(&menu, &altUp);
    EXPECT_FALSE(menu.action("clip.1.plain")->isVisible());

    // The alternates are hidden again at this point, so the shortcut must find the plain-text
    // entry by its full modifiers and not by what is visible. Matching on the digit alone would
    // pick the ordinary paste.
    QKeyEvent plainPaste(QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    QApplication::sendEvent(&menu, &plainPaste);
    EXPECT_FALSE(menu.isVisible());
    // The shortcut before closed the menu, so it has to be opened again to answer the next one.
    menu.popup(QPoint(0, 0));
    QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::ControlModifier);
    QApplication::sendEvent(&menu, &comma);
    EXPECT_EQ(chosen, (std::vector<MenuBarCommand>{MenuBarCommand::Paste{testing::clip(1), true}, MenuBarCommand(Plain::openSettings)}));
}

// Positions count from zero in the title: "12 Code 12" gives 0 and not 8, and a text that does not
// occur gives -1.
TEST_F(MenuBarMenuTest, EmphasisMarksTheFirstOccurrenceOnly)
{
    Entry twice = entry("code", "12 Code 12");
    twice.emphasizedTitle = "12";
    Entry absent = entry("other", "Code");
    absent.emphasizedTitle = "99";
    Entry second = entry("second", "Code 654 321 · Paste");
    second.emphasizedTitle = "654 321";
    second.subtitle = "4:41 left";
    menu.populate({twice, absent, second}, rendering);
    EXPECT_EQ(menu.styleFields(menu.action("code")).emphasisStart, 0);
    EXPECT_EQ(menu.styleFields(menu.action("other")).emphasisStart, -1);
    const MenuBarMenuStyle::Fields fields = menu.styleFields(menu.action("second"));
    // "Code " takes positions 0 to 4, so the emphasis starts at 5. "654 321" is 7 long with its
    // space.
    EXPECT_EQ(fields.emphasisStart, 5);
    EXPECT_EQ(fields.emphasisLength, 7);
    // Packing and unpacking must lose nothing: the subtitle and the emphasis length are compared
    // after the round trip.
    const std::optional<MenuBarMenuStyle::Fields> unpacked = MenuBarMenuStyle::unpack(MenuBarMenuStyle::pack(fields));
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(unpacked->subtitle, "4:41 left");
    EXPECT_EQ(unpacked->emphasisLength, 7);
}

TEST_F(MenuBarMenuTest, ClipsThatCanHaveAThumbnailAskForItOncePerAction)
{
    ClipSummary picture = testing::summary(1, "photo.png");
    picture.kind = ContentKind::image;
    const ClipSummary text = testing::summary(2, "hello");
    Entry withPicture = entry("clip.1", "photo.png", MenuBarCommand::Paste{picture.id, false});
    withPicture.image = Entry::Image::clip(picture);
    // Copied before alternates is assigned, so the alternate shares title, command and picture but
    // holds no alternates itself.
    Entry alternate = withPicture;
    alternate.id = "clip.1.plain";
    withPicture.alternates = {alternate};
    Entry withText = entry("clip.2", "hello", MenuBarCommand::Paste{text.id, false});
    withText.image = Entry::Image::clip(text);
    menu.populate({withPicture, withText}, rendering);
    // The same id appears twice because the clip and its alternate are two actions, each needing
    // its own icon. The text clip asks for nothing.
    EXPECT_EQ(requested, (std::vector<ClipID>{picture.id, picture.id}));
    EXPECT_FALSE(menu.action("clip.2")->icon().isNull()) << "the kind badge stands in";

    // The requests add up across populate calls, so the earlier two must go before the next check.
    requested.clear();
    images.storeThumbnail(QImage(4, 4, QImage::Format_ARGB32), picture.id);
    menu.populate({withPicture}, rendering);
    EXPECT_TRUE(requested.empty()) << "a cached thumbnail is used at once";
}

// A clip's entry is read aloud with its whole description (kind, source, age and more), but the
// menu is only as wide as the titles and keys it shows, with or without Alt held.
TEST_F(MenuBarMenuTest, TheMenuIsAsWideAsItsTitlesNotWhatScreenReadersHear)
{
    // Builds the same clip and alternate with or without spoken labels, so the two menus compared
    // below differ in nothing else.
    const auto clipEntry = [](std::optional<std::string> spoken) {
        Entry clip = entry("clip.1", "Hello", MenuBarCommand::Paste{testing::clip(1), false});
        clip.keyEquivalent = Entry::KeyEquivalent{"1", KeyModifiers::command};
        clip.accessibilityLabel = spoken;
        Entry plain = entry("clip.1.plain", "Hello as Plain Text", MenuBarCommand::Paste{testing::clip(1), true});
        plain.keyEquivalent = Entry::KeyEquivalent{"1", KeyModifiers{KeyModifiers::command, KeyModifiers::option}};
        if (spoken)
            plain.accessibilityLabel = *spoken + " as Plain Text";
        clip.alternates = {plain};
        return clip;
    };
    const std::string spoken = "Text, Hello, copied from a text editor with a long window title, 5 minutes ago, used 3 times, "
                               "on the pinboards Work and Later, 1 of 20";
    // The yardstick: a menu with the same titles and keys and no spoken labels at all.
    MenuBarMenu silent;
    silent.populate({clipEntry(std::nullopt), entry("quit", "Quit Tavlo")}, rendering);
    menu.populate({clipEntry(spoken), entry("quit", "Quit Tavlo")}, rendering);
    EXPECT_EQ(menu.sizeHint().width(), silent.sizeHint().width());
    menu.showAlternates(true);
    silent.showAlternates(true);
    EXPECT_EQ(menu.sizeHint().width(), silent.sizeHint().width());
    // Equal widths alone would not rule out that both menus are far too wide, so the width is also
    // held below that of the spoken text.
    EXPECT_LT(menu.sizeHint().width(), QFontMetrics(menu.font()).horizontalAdvance(QString::fromStdString(spoken)));
}

} // namespace
} // namespace tavlo
