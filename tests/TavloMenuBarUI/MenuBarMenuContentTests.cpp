// The tray menu as values: which rows show in which state, their identifiers, titles, keys and
// commands.
#include "TavloMenuBarUI/MenuBarMenuContent.h"
#include "DomainFakes/SampleSummaries.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using namespace MenuBarMenuContent;
using Item = MenuBarMenuItem;
using Modifiers = KeyCombo::Modifiers;
using testing::summary;

// A fixed clock in seconds, so the times left below come out the same on every run. Timestamp
// takes milliseconds, hence the factor 1000 where the two meet.
constexpr double now = 1'700'000'000;

// The locale is fixed to US English because the tests compare whole titles. Without an argument
// there is no front application.
Context context(std::optional<AppIdentity> front = std::nullopt)
{
    return Context{MenuBarStrings{Locale("en_US"), {}}, now, std::move(front), nullptr};
}

// Lists one level only; rows in submenus and alternates need a call of their own.
std::vector<std::string> ids(const std::vector<Item>& items)
{
    std::vector<std::string> result;
    for (const Item& item : items)
        result.push_back(item.id);
    return result;
}

// Throws for a missing row, so the failure names the identifier instead of crashing on a null
// pointer. The reference points into the vector passed in: when that is a temporary, use the
// result within the same statement or copy it into an Item, as the callers below do.
const Item& find(const std::vector<Item>& items, std::string_view id)
{
    const auto found = std::ranges::find(items, id, &Item::id);
    if (found == items.end())
        throw std::runtime_error("no item " + std::string(id));
    return *found;
}

// For rows that are expected to be absent, where find would throw.
bool has(const std::vector<Item>& items, std::string_view id)
{
    return std::ranges::find(items, id, &Item::id) != items.end();
}

// Clips are numbered from 1, so the clip at index 0 is number 1 and reads "clip 1".
std::vector<ClipSummary> clips(std::uint32_t count)
{
    std::vector<ClipSummary> result;
    for (std::uint32_t n = 1; n <= count; ++n)
        result.push_back(summary(n, "clip " + std::to_string(n)));
    return result;
}

TEST(MenuBarMenuContent, LockedAndUnlockedMenusListTheirRowsInOrder)
{
    Inputs inputs;
    inputs.recentClips = clips(1);
    inputs.isLockEnabled = true;
    inputs.updateState = UpdateState::withVersion(UpdateState::Kind::readyToInstall, "2.0");
    // The front application is what the dontSave row is about; the second half of the test passes
    // none and lists no such row.
    const AppIdentity firefox{"org.mozilla.firefox", "Firefox"};
    EXPECT_EQ(ids(items(inputs, context(firefox))),
              (std::vector<std::string>{"update.ready", "separator.update", "clip.1", "separator.capture", "queue.start", "pause",
                                        "dontSave", "saveClipboard", "separator.app", "open", "lock", "ledger", "settings",
                                        "checkForUpdates", "restart", "quit"}));
    // The recent clip from above stays in the inputs, and a code and a snippet are added, so their
    // absence from the list shows that the lock hides them. Queue, pause and update rows remain,
    // and unlock moves up to where the clips were.
    inputs.isLocked = true;
    inputs.oneTimeCode = summary(9, "123456");
    inputs.oneTimeCode->sensitivity = Sensitivity::oneTimeCode;
    inputs.snippets = {Snippet{.id = SnippetID(testing::numberedUUID(1)),
                               .title = "Sig",
                               .body = "",
                               .abbreviation = std::nullopt,
                               .folder = std::nullopt,
                               .useCount = 0,
                               .modifiedAt = Timestamp(0)}};
    EXPECT_EQ(
        ids(items(inputs, context())),
        (std::vector<std::string>{"update.ready", "separator.update", "unlock", "separator.capture", "queue.start", "pause",
                                  "saveClipboard", "separator.app", "open", "ledger", "settings", "checkForUpdates", "restart", "quit"}));
    EXPECT_EQ(find(items(inputs, context()), "unlock").command, MenuBarCommand(MenuBarCommand::Plain::unlock));
}

TEST(MenuBarMenuContent, RecentClipsCarryDigitsAndPlainTextAlternates)
{
    Inputs inputs;
    inputs.recentClips = clips(13);
    // Index 1 is clip 2. Rows are numbered after the skip, so row clip.2 holds clip 3, and the
    // twelve clips left end at clip.12.
    inputs.recentClips[1].sensitivity = Sensitivity::sensitive; // skipped without a gap
    const std::vector<Item> menu = items(inputs, context());
    const Item& first = find(menu, "clip.1");
    EXPECT_EQ(first.title, "clip 1");
    EXPECT_EQ(first.keyEquivalent, (Item::KeyEquivalent{"1", Modifiers::command}));
    // The command names the clip itself, not its row, so skipping a clip cannot make a row paste
    // its neighbour. The flag asks for plain text, which only the alternate does.
    EXPECT_EQ(first.command, MenuBarCommand(MenuBarCommand::Paste{testing::clip(1), false}));
    ASSERT_EQ(first.alternates.size(), 1u);
    EXPECT_EQ(first.alternates[0].id, "clip.1.plain");
    EXPECT_EQ(first.alternates[0].title, "clip 1 as Plain Text");
    EXPECT_EQ(first.alternates[0].keyEquivalent, (Item::KeyEquivalent{"1", Modifiers{Modifiers::command, Modifiers::option}}));
    EXPECT_EQ(first.alternates[0].command, MenuBarCommand(MenuBarCommand::Paste{testing::clip(1), true}));
    EXPECT_EQ(find(menu, "clip.2").title, "clip 3");
    EXPECT_EQ(find(menu, "clip.9").keyEquivalent->key, "9");
    // Only the first nine rows get a digit; Command-0 belongs to the one-time code row.
    EXPECT_EQ(find(menu, "clip.10").keyEquivalent, std::nullopt);
    // A row without a digit still has its alternate, with an empty key and Option alone as the
    // modifier.
    EXPECT_EQ(find(menu, "clip.12").alternates[0].keyEquivalent, (Item::KeyEquivalent{"", Modifiers::option}));
    EXPECT_FALSE(has(menu, "clip.13"));

    inputs.recentClips = {};
    // Copied, because the vector that find looks into is gone after this statement.
    const Item none = find(items(inputs, context()), "noClips");
    EXPECT_FALSE(none.isEnabled);
    EXPECT_EQ(none.command, std::nullopt);
}

TEST(MenuBarMenuContent, TitlesAreCollapsedAndCut)
{
    // As long as the limit allows, so this title is kept whole and one more character forces a
    // cut.
    const std::string fortyEight(48, 'a');
    struct Row {
        std::string text;
        bool middle;
        std::string expected;
    };
    // The ellipsis counts towards the limit of 48: a cut at the end keeps 47 characters, a cut in
    // the middle 24 before and 23 after. In the fourth row the 47th character is a space, which is
    // dropped before the ellipsis. Runs of spaces, tabs and line breaks shrink to one space, and
    // none stays at the ends. The last row is cut right before its two non-ASCII letters, so no
    // part of them may remain.
    const std::vector<Row> rows{
        {fortyEight, false, fortyEight},
        {fortyEight + "b", false, std::string(47, 'a') + "…"},
        {fortyEight + "b", true, std::string(24, 'a') + "…" + std::string(22, 'a') + "b"},
        {std::string(46, 'a') + " bcd", false, std::string(46, 'a') + "…"},
        {"  a \n\n b\t c  ", false, "a b c"},
        {" \n \n ", false, ""},
        {std::string(47, 'a') + "ğü", false, std::string(47, 'a') + "…"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(menuTitle(row.text, titleLimit, row.middle), row.expected);
    }
}

TEST(MenuBarMenuContent, OneTimeCodesAndTimesLeft)
{
    // Surrounding white space goes first, then six or eight digits are split in half. Seven digits
    // have no middle and stay as they are, as does a code that already has a space inside.
    EXPECT_EQ(displayCode(" 123456\n"), "123 456");
    EXPECT_EQ(displayCode("12345678"), "1234 5678");
    EXPECT_EQ(displayCode("1234567"), "1234567");
    EXPECT_EQ(displayCode("123 456"), "123 456");
    EXPECT_EQ(displayCode(""), "");
    const Locale english("en_US");
    // Part of a second counts as a whole one: 280.2 becomes 281, which is 4 minutes 41. A time
    // already past shows as zero, and hours appear only when there are some: 3725 is 3600 + 120 +
    // 5.
    EXPECT_EQ(timeLeftText(280.2, english), "4:41");
    EXPECT_EQ(timeLeftText(9, english), "0:09");
    EXPECT_EQ(timeLeftText(-3, english), "0:00");
    EXPECT_EQ(timeLeftText(3725, english), "1:02:05");
    EXPECT_EQ(timeLeftText(3725, Locale("ar_EG")), "١:٠٢:٠٥") << "the locale's digits";

    Inputs inputs;
    ClipSummary code = summary(5, "654321");
    code.sensitivity = Sensitivity::oneTimeCode;
    // Set 280.2 seconds after the fixed clock, which gives the 4:41 expected in the subtitle.
    code.expiresAt = Timestamp(static_cast<std::int64_t>((now + 280.2) * 1000));
    inputs.oneTimeCode = code;
    Item item = find(items(inputs, context()), "code");
    EXPECT_EQ(item.title, "Code 654 321 · Paste");
    // The emphasized part has to match the code as it is written in the title, with the space.
    EXPECT_EQ(item.emphasizedTitle, "654 321");
    EXPECT_EQ(item.subtitle, "4:41 left");
    EXPECT_EQ(item.keyEquivalent, (Item::KeyEquivalent{"0", Modifiers::command}));

    code.sourceApp = AppIdentity{"org.gnome.Authenticator", "Authenticator"};
    // Without an expiry there is no time to show, so the subtitle disappears rather than reading
    // zero.
    code.expiresAt.reset();
    // The inputs hold a copy of the clip, so the changed one must be assigned again.
    inputs.oneTimeCode = code;
    item = find(items(inputs, context()), "code");
    EXPECT_EQ(item.title, "Code 654 321 · Authenticator · Paste");
    EXPECT_EQ(item.subtitle, std::nullopt);
}

// Only identity, name and order matter to these tests; the number sets the identifier, so it must
// differ between boards.
Pinboard board(std::uint32_t number, std::string name, double sortOrder)
{
    return Pinboard{.id = PinboardID(testing::numberedUUID(number)),
                    .name = std::move(name),
                    .colorToken = std::nullopt,
                    .symbolName = std::nullopt,
                    .sortOrder = sortOrder,
                    .rule = std::nullopt,
                    .sort = {}};
}

TEST(MenuBarMenuContent, PinboardsAndSnippetsSubmenus)
{
    Inputs inputs;
    // Pinned clips alone are enough to bring up the pinboards row, even with no board.
    inputs.pinnedClips = clips(2);
    std::vector<Item> menu = items(inputs, context());
    EXPECT_EQ(ids(*find(menu, "pinboards").submenu), (std::vector<std::string>{"pinned"}));
    EXPECT_EQ(ids(*find(*find(menu, "pinboards").submenu, "pinned").submenu),
              (std::vector<std::string>{"pinned.clip.1", "pinned.clip.2", "pinned.separator", "pinned.open"}));

    inputs.pinnedClips = {};
    // The order value decides before the position in the list: "Two" comes first here but last in
    // the menu. The two boards with equal order 1 come out as "One A", "One B".
    inputs.pinboards = {board(1, "Two", 2), board(2, "One A", 1), board(3, "One B", 1)};
    // Index 2 is "One B", the only board with clips. It becomes a submenu and has no command of
    // its own, while the empty "One A" is a plain row that opens the board.
    inputs.pinboardClips[inputs.pinboards[2].id] = clips(1);
    menu = items(inputs, context());
    const std::vector<Item>& boards = *find(menu, "pinboards").submenu;
    std::vector<std::string> titles;
    for (const Item& item : boards)
        titles.push_back(item.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"One A", "One B", "Two"}));
    EXPECT_EQ(boards[0].command, MenuBarCommand(MenuBarCommand::OpenPinboard{inputs.pinboards[1].id}));
    // The board's UUID is part of each row's identifier, which keeps the first clip of one board
    // apart from the first clip of another.
    const std::string prefix = "pinboard." + inputs.pinboards[2].id.uuid().uuidString();
    EXPECT_EQ(boards[1].command, std::nullopt);
    EXPECT_EQ(ids(*boards[1].submenu), (std::vector<std::string>{prefix + ".clip.1", prefix + ".separator", prefix + ".open"}));

    // No boards and no pinned clips remove the whole row. The clips stored for the removed board
    // are still in the inputs and must not bring it back.
    inputs.pinboards = {};
    // Snippets 19 and 20 are used 5 times, the rest never, and a higher number means a later
    // change. The menu therefore starts with 20, 19 and then 18, the newest of the unused. Number
    // 20 has no title, to show the substitute text, and its abbreviation becomes the subtitle.
    for (std::uint32_t n = 1; n <= 20; ++n)
        inputs.snippets.push_back(Snippet{.id = SnippetID(testing::numberedUUID(n)),
                                          .title = n == 20 ? "" : "s" + std::to_string(n),
                                          .body = "",
                                          .abbreviation = n == 20 ? std::optional<std::string>("sig") : std::nullopt,
                                          .folder = std::nullopt,
                                          .useCount = n >= 19 ? 5 : 0,
                                          .modifiedAt = Timestamp(n)});
    menu = items(inputs, context());
    EXPECT_FALSE(has(menu, "pinboards"));
    const std::vector<Item>& snippets = *find(menu, "snippets").submenu;
    // Ends the test before the indexes below could run past the end. With snippets.all as the last
    // of 17 rows, not all 20 snippets are listed.
    ASSERT_EQ(snippets.size(), 17u);
    EXPECT_EQ(snippets[0].title, "Untitled Snippet"); // most used, newest first
    EXPECT_EQ(snippets[0].subtitle, "sig");
    EXPECT_EQ(snippets[1].title, "s19");
    EXPECT_EQ(snippets[2].title, "s18");
    EXPECT_EQ(snippets[16].id, "snippets.all");
}

TEST(MenuBarMenuContent, QueueTransferPauseProblemsAndUpdates)
{
    // A row changes default inputs, and its check gets the top level of the menu built from them,
    // so it should set every input its expectation depends on.
    struct Row {
        const char* name;
        std::function<void(Inputs&)> change;
        std::function<void(const std::vector<Item>&)> check;
    };
    // Transfer progress is limited to 0 through 1 and then rounded to whole percent: 0.426 reads
    // 43%, 1.7 reads 100% and -0.2 reads 0%.
    const std::vector<Row> rows{
        {"collecting", [](Inputs& in) { in.queuePhase = QueuePhase::collecting(2); },
         [](const std::vector<Item>& menu) {
             const Item& queue = find(menu, "queue");
             EXPECT_EQ(queue.title, "Queue: 2 clips · Collecting");
             EXPECT_EQ(
                 ids(*queue.submenu),
                 (std::vector<std::string>{"queue.pasteNext", "queue.doneCollecting", "queue.order", "separator.queue", "queue.clear"}));
             // Pasting the next entry is listed but disabled, as this row does not say that an
             // entry is coming up.
             EXPECT_FALSE(queue.submenu->front().isEnabled);
             const std::vector<Item>& order = *find(*queue.submenu, "queue.order").submenu;
             // The queue order was not set here, so the first choice is the default. The next row
             // sets the other one.
             EXPECT_TRUE(order[0].isChecked);
             EXPECT_FALSE(order[1].isChecked);
         }},
        {"delivering",
         [](Inputs& in) {
             in.queuePhase = QueuePhase::delivering(1, 3);
             // This flag, not the phase, is what enables the paste row in the check.
             in.hasUpcomingQueueEntry = true;
             in.queueOrder = QueueOrder::lifo;
         },
         [](const std::vector<Item>& menu) {
             const Item& queue = find(menu, "queue");
             EXPECT_EQ(queue.title, "Queue: 1 of 3 pasted");
             // Once delivery has begun there is nothing left to finish collecting, so that row
             // goes.
             EXPECT_FALSE(has(*queue.submenu, "queue.doneCollecting"));
             EXPECT_TRUE(queue.submenu->front().isEnabled);
             EXPECT_TRUE(find(*find(*queue.submenu, "queue.order").submenu, "queue.order.lifo").isChecked);
         }},
        {"transfer 0.426", [](Inputs& in) { in.transferProgress = 0.426; },
         [](const std::vector<Item>& menu) { EXPECT_EQ(find(menu, "transfer").title, "Import or export: 43%"); }},
        {"transfer 1.7", [](Inputs& in) { in.transferProgress = 1.7; },
         [](const std::vector<Item>& menu) { EXPECT_EQ(find(menu, "transfer").title, "Import or export: 100%"); }},
        {"transfer -0.2", [](Inputs& in) { in.transferProgress = -0.2; },
         [](const std::vector<Item>& menu) { EXPECT_EQ(find(menu, "transfer").title, "Import or export: 0%"); }},
        {"transfer in Turkish", [](Inputs& in) { in.transferProgress = 0.426; },
         [](const std::vector<Item>&) {
             // The loop builds its menu in English, so this check ignores the one it gets and
             // builds another with a Turkish locale.
             Inputs inputs;
             inputs.transferProgress = 0.426;
             const std::vector<Item> turkish = items(inputs, Context{MenuBarStrings{Locale("tr_TR"), {}}, now, std::nullopt, nullptr});
             EXPECT_NE(find(turkish, "transfer").title.find("%43"), std::string::npos) << "Turkish puts the sign first";
         }},
        {"timed pause",
         [](Inputs& in) {
             // 724 seconds are 12 minutes and 4 seconds, the time the subtitle has to show.
             in.captureState = CaptureState{
                 CaptureState::Paused{Timestamp(static_cast<std::int64_t>((now + 724) * 1000)), CaptureState::PauseReason::user}};
         },
         [](const std::vector<Item>& menu) { EXPECT_EQ(find(menu, "resume").subtitle, "Paused · 12:04 left"); }},
        {"incognito pause",
         [](Inputs& in) {
             // A pause without an end time cannot count down, so its subtitle says that it lasts
             // until the user resumes. The resume row stands in for the pause row.
             in.captureState = CaptureState{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::incognito}};
         },
         [](const std::vector<Item>& menu) {
             EXPECT_EQ(find(menu, "resume").subtitle, "Paused until you resume");
             EXPECT_FALSE(has(menu, "pause"));
         }},
        {"capture not agreed to yet", [](Inputs& in) { in.captureStarted = false; },
         [](const std::vector<Item>& menu) {
             // While capture has not started there is nothing to pause; the setup row is offered
             // instead, with the command that finishes the setup.
             EXPECT_FALSE(has(menu, "pause"));
             EXPECT_EQ(find(menu, "setup").title, "Finish Setting Up…");
             EXPECT_EQ(find(menu, "setup").subtitle, "Tavlo is not saving copies yet");
             EXPECT_EQ(find(menu, "setup").command, MenuBarCommand(MenuBarCommand::Plain::finishSetup));
         }},
        {"ignoring next copy", [](Inputs& in) { in.isIgnoringNextCopy = true; },
         [](const std::vector<Item>& menu) { EXPECT_TRUE(find(*find(menu, "pause").submenu, "pause.ignoreNext").isChecked); }},
        {"blocked, no keystrokes",
         [](Inputs& in) {
             // Two separate problems at once: reading is denied and keystrokes cannot be posted.
             // Each must get its own row, and neither takes the pause row away.
             in.captureState = CaptureState{CaptureState::Blocked{PasteboardAccessState::denied}};
             in.canPostKeystrokes = false;
         },
         [](const std::vector<Item>& menu) {
             EXPECT_EQ(find(menu, "problem.read").command, MenuBarCommand(MenuBarCommand::Plain::repairPermissions));
             EXPECT_TRUE(find(menu, "problem.paste").isEnabled);
             EXPECT_TRUE(has(menu, "pause"));
         }},
        {"no keystrokes in copy-only mode",
         [](Inputs& in) {
             // The same missing ability as above is no problem when the user prefers copying only,
             // so no row reports it.
             in.canPostKeystrokes = false;
             in.copyOnlyPreference = true;
         },
         [](const std::vector<Item>& menu) { EXPECT_FALSE(has(menu, "problem.paste")); }},
        {"secure input",
         [](Inputs& in) {
             in.secureInput = SecureInputNotice{AppIdentity{"kitty", "kitty"}, Timestamp(0)};
         },
         [](const std::vector<Item>& menu) {
             EXPECT_EQ(find(menu, "problem.secureInput").title, "Secure input in kitty blocks Tavlo's shortcuts");
             // This row only informs: it names the application but cannot be chosen.
             EXPECT_FALSE(find(menu, "problem.secureInput").isEnabled);
         }},
        {"checking", [](Inputs& in) { in.updateState = UpdateState::plain(UpdateState::Kind::checking); },
         [](const std::vector<Item>& menu) { EXPECT_FALSE(find(menu, "checkForUpdates").isEnabled); }},
        {"no updater offers nothing about updates", [](Inputs&) {},
         [](const std::vector<Item>& menu) {
             // Default inputs have no updater, so this row changes nothing and checks only what is
             // absent.
             EXPECT_FALSE(has(menu, "developmentBuild"));
             EXPECT_FALSE(has(menu, "checkForUpdates"));
             EXPECT_FALSE(has(menu, "update.available"));
         }},
        {"hotkeys",
         [](Inputs& in) {
             // Hotkeys store key codes, while a menu row needs a character: 9 has to become "v"
             // and 8 "c", with the modifiers carried over.
             in.panelHotkey = KeyCombo{9, Modifiers{Modifiers::option, Modifiers::command}};
             in.queueHotkey = KeyCombo{8, Modifiers{Modifiers::control, Modifiers::command}};
         },
         [](const std::vector<Item>& menu) {
             EXPECT_EQ(find(menu, "open").keyEquivalent, (Item::KeyEquivalent{"v", Modifiers{Modifiers::option, Modifiers::command}}));
             EXPECT_EQ(find(menu, "queue.start").keyEquivalent,
                       (Item::KeyEquivalent{"c", Modifiers{Modifiers::control, Modifiers::command}}));
         }},
        {"panel on an arrow key",
         [](Inputs& in) {
             // An arrow key has no character to show, so the row appears without a key equivalent
             // instead of with a wrong one.
             in.panelHotkey = KeyCombo{126, Modifiers::command};
         },
         [](const std::vector<Item>& menu) { EXPECT_EQ(find(menu, "open").keyEquivalent, std::nullopt); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // New inputs for each row, so that no row sees what an earlier one changed.
        Inputs inputs;
        row.change(inputs);
        // The menu is a temporary that lives until the check returns; a check may hold references
        // into it but must not keep them.
        row.check(items(inputs, context()));
    }
}

TEST(MenuBarMenuContent, ItemsCompareEveryField)
{
    // The copy is equal until a single flag differs. An equality that left this flag out would
    // treat a changed row as unchanged.
    Item a = Item::separator("x");
    Item b = a;
    EXPECT_EQ(a, b);
    b.truncatesInMiddle = true;
    EXPECT_NE(a, b);
}

} // namespace
} // namespace tavlo
