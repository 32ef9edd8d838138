/*
 * Checks the wording of ledger entries and drives the privacy ledger view over a LedgerRepository
 * on a library fixture. The widget tests share one path: record() appends entries to the store,
 * open() builds the view at a fixed moment and time zone, and the view loads through LedgerModel,
 * which reads from the same counting store. Loads are asynchronous, so settle() has to run after
 * whatever starts one, such as opening the view or picking another period, before entries or rows
 * are compared. Chips, search and the period box are worked through their widgets, and the results
 * are read from the view and its list model.
 */
#include "UITestSupport/KeyboardReach.h"
#include "SettingsWindowTesting.h"
#include "WidgetLookup.h"

#include "TavloAppCore/LedgerModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/InstalledApp.h"
#include "TavloSettingsUI/LedgerPresentation.h"
#include "TavloSettingsUI/PrivacyLedgerView.h"
#include "TavloSettingsUI/ViewButton.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TestSupport/PendingTask.h"

#include <QComboBox>

#include <atomic>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

namespace tavlo::settingsui {
namespace {

using Kind = LedgerEntry::Kind;
using Period = PrivacyLedgerView::Period;

// 2026-06-10 00:10 in Istanbul (UTC+3 all year).
constexpr std::int64_t openedAt = 1781039400000;
// Milliseconds, like openedAt, so the two can be added and subtracted directly.
constexpr std::int64_t minute = 60'000;
constexpr const char* zone = "Europe/Istanbul";

// Builds an entry with the third field left empty. The application comes before the detail, so a
// detail without an application needs an explicit std::nullopt in its place.
LedgerEntry entry(Kind kind, std::int64_t at, std::optional<std::string> app = std::nullopt,
                  std::optional<std::string> detail = std::nullopt)
{
    return LedgerEntry{kind, Timestamp(at), std::nullopt, std::move(app), std::move(detail)};
}

// The library's ledger, counting the reads still under way, so a test can wait for the view's loads.
class ObservedLedgerStore final : public LedgerStore {
public:
    explicit ObservedLedgerStore(std::shared_ptr<LedgerStore> inner) : inner_(std::move(inner)) { }
    int readsUnderWay() const { return reads_; }
    Task<void> append(LedgerEntry entry) override { return inner_->append(std::move(entry)); }
    Task<std::vector<LedgerEntry>> entries(Timestamp since, std::int64_t limit) override
    {
        // Counted before the inner read is awaited and uncounted after it resumes, so the count
        // stays above zero for the whole time the result is outstanding.
        ++reads_;
        std::vector<LedgerEntry> read = co_await inner_->entries(since, limit);
        --reads_;
        co_return read;
    }
    Task<void> prune(Timestamp before) override { return inner_->prune(before); }

private:
    std::shared_ptr<LedgerStore> inner_;
    // Atomic so that the count can be read by the waiting test whichever thread a read resumes on.
    std::atomic<int> reads_ = 0;
};

class PrivacyLedgerTest : public SettingsWindowTest {
protected:
    // Runs each append to its end before starting the next, so the entries are stored one by one
    // in the order given and are there when the call returns. Record before open() for the first
    // load to find them; a view already open needs another load.
    void record(std::vector<LedgerEntry> entries)
    {
        for (LedgerEntry& each : entries)
            testing::runToEnd(main, store->append(std::move(each)));
    }
    std::unique_ptr<PrivacyLedgerView> open(SettingsActions actions = {})
    {
        // The view takes its idea of now from this Moment and not from the clock, so "today" and
        // the printed times are the same on any day and machine.
        auto view = std::make_unique<PrivacyLedgerView>(PrivacyLedgerView::Services{ledger, preferences, std::move(actions), &main},
                                                        PrivacyLedgerView::Moment{Timestamp(openedAt), zone}, english);
        // Lets the first load finish, so a test gets a view that already holds its entries.
        settle();
        return view;
    }
    // Waits until the loads in progress have reached the view. The ASSERT needs a function
    // returning void, which open() is not, and on failure it leaves settle() alone, not the test
    // that called it.
    void settle()
    {
        // Starts queued work first. Without this the count could still be zero because a load had
        // not begun, and the wait below would end at once.
        main.runUntilIdle();
        ASSERT_TRUE(testing::runUntil(main, [&] { return store->readsUnderWay() == 0; }));
        // The count drops before the result is handed back to the caller, so what follows the
        // read, such as updating the view, still needs this run.
        main.runUntilIdle();
    }
    // Reduces entries to their kinds, keeping order and duplicates, so one comparison checks both
    // which entries are there and how they are sorted.
    static std::vector<Kind> kinds(const std::vector<LedgerEntry>& entries)
    {
        std::vector<Kind> result;
        for (const LedgerEntry& each : entries)
            result.push_back(each.kind);
        return result;
    }

    // Declaration order matters from here on: the store's initializer uses the library's database
    // and the ledger's uses the store. Destruction runs the other way round.
    testing::LibraryFixture library;
    std::shared_ptr<ObservedLedgerStore> store =
        std::make_shared<ObservedLedgerStore>(std::make_shared<LedgerRepository>(library.database));
    // Must be built on the counting store. Over the bare repository, its reads would go uncounted
    // and settle() would have nothing to wait for.
    std::shared_ptr<LedgerModel> ledger = std::make_shared<LedgerModel>(store);
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
};

// The label and symbol do not always follow the category: paused and resumed belong to skipped and
// started to permissions, yet each of these shows a label and symbol of its own. Counts and chips
// go by category, so the difference is visible in the view tests below.
TEST(LedgerPresentation, EveryKindHasItsCategoryLabelSymbolAndSentence)
{
    const Locale english("en_US");
    struct Case {
        Kind kind;
        LedgerCategory category;
        const char* label;
        const char* symbol;
    };
    const Case cases[] = {
        {Kind::captured, LedgerCategory::saved, "settings.ledger.category.saved", "doc.on.clipboard"},
        {Kind::readTimedOut, LedgerCategory::skipped, "settings.ledger.category.skipped", "nosign"},
        {Kind::masked, LedgerCategory::masked, "settings.ledger.category.masked", "lock.fill"},
        {Kind::wiped, LedgerCategory::deleted, "settings.ledger.category.deleted", "trash"},
        {Kind::imported, LedgerCategory::importExport, "settings.ledger.category.importExport", "square.and.arrow.up"},
        {Kind::permissionChanged, LedgerCategory::permissions, "settings.ledger.category.permissions", "accessibility"},
        {Kind::paused, LedgerCategory::skipped, "settings.ledger.label.paused", "pause.circle"},
        {Kind::resumed, LedgerCategory::skipped, "settings.ledger.label.paused", "pause.circle"},
        {Kind::networkRequest, LedgerCategory::network, "settings.ledger.category.network", "network"},
        {Kind::started, LedgerCategory::permissions, "settings.ledger.label.started", "power"},
        {Kind::automation, LedgerCategory::automation, "settings.ledger.category.automation", "gearshape.2"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(categoryOf(each.kind), each.category) << rawValue(each.kind);
        EXPECT_EQ(LedgerPresentation::labelKey(each.kind), each.label);
        EXPECT_EQ(LedgerPresentation::symbolName(each.kind), each.symbol);
    }

    // The entry holds an application identifier, while app is the display name the caller has
    // already looked up. The sentence is built from that name.
    struct Sentence {
        LedgerEntry entry;
        std::optional<std::string> app;
        std::string text;
    };
    // Covers which parts reach the text. A network request names its detail but not the
    // application, and the detail "sealingFailed" turns a skipped concealed copy into a dropped
    // one, with or without an application name.
    const std::vector<Sentence> sentences{
        {entry(Kind::captured, 0, "org.gnome.TextEditor"), "Text Editor", "Saved a copy from Text Editor"},
        {entry(Kind::captured, 0), std::nullopt, "Saved a copy"},
        {entry(Kind::skippedPaused, 0, "org.gnome.TextEditor"), "Text Editor", "Skipped a copy while capture was paused"},
        {entry(Kind::networkRequest, 0, std::nullopt, "updates.example"), std::nullopt, "Made a network request: updates.example"},
        {entry(Kind::networkRequest, 0, "org.gnome.TextEditor"), "Text Editor", "Made a network request"},
        {entry(Kind::automation, 0, "org.gnome.TextEditor", "list"), "Text Editor", "Served an automation request: list"},
        {entry(Kind::skippedConcealed, 0, "org.keepassxc.KeePassXC"), "KeePassXC", "Skipped a concealed copy from KeePassXC"},
        {entry(Kind::skippedConcealed, 0, "org.keepassxc.KeePassXC", "sealingFailed"), "KeePassXC",
         "Dropped a sensitive copy from KeePassXC: no key to protect it"},
        {entry(Kind::skippedConcealed, 0, std::nullopt, "sealingFailed"), std::nullopt, "Dropped a sensitive copy: no key to protect it"},
    };
    for (const Sentence& each : sentences)
        EXPECT_EQ(LedgerPresentation::sentence(each.entry, each.app, english), each.text);
    // An uninstalled application is named after its identifier.
    EXPECT_EQ(LedgerPresentation::sentence(entry(Kind::pasted, 0), InstalledApp::lookUp("com.example.my-app").displayName(), english),
              "Pasted a clip into My App");
    // Turkish turns the sentence so that no suffix follows the name; a language without the texts
    // falls back to English.
    EXPECT_EQ(LedgerPresentation::sentence(entry(Kind::captured, 0), "Files", Locale("tr_TR")),
              "Files uygulamasından bir kopya kaydedildi");
    EXPECT_EQ(LedgerPresentation::sentence(entry(Kind::captured, 0), "Files", Locale("de_DE")), "Saved a copy from Files");
}

// The period decides which entries are loaded; chips and search narrow only what is listed. The
// summary and network figures must therefore stay put while the list goes empty.
TEST_F(PrivacyLedgerTest, PeriodsStartFromTheOpeningMomentAndTheCountsIgnoreChipsAndSearch)
{
    // The view opens at 00:10 local time, so ten minutes back is the start of the day in Istanbul,
    // which is 21:00 UTC of the day before.
    const std::int64_t midnight = openedAt - 10 * minute;
    // Two entries sit on boundaries: one a millisecond before midnight, and one exactly seven days
    // before opening. Four of the six fall within today.
    record({entry(Kind::captured, midnight - 1), entry(Kind::captured, midnight), entry(Kind::networkRequest, midnight + minute),
            entry(Kind::paused, midnight + 2 * minute), entry(Kind::started, midnight + 3 * minute),
            entry(Kind::skippedTooLarge, openedAt - 7 * 86'400'000)});
    std::unique_ptr<PrivacyLedgerView> view = open();
    EXPECT_EQ(view->periodStart(Period::today).milliseconds, midnight) << "opened at 00:10: today is the last ten minutes";
    EXPECT_EQ(view->periodStart(Period::sevenDays).milliseconds, openedAt - 604'800'000);
    EXPECT_EQ(kinds(view->periodEntries()), (std::vector<Kind>{Kind::started, Kind::paused, Kind::networkRequest, Kind::captured}))
        << "the entry at the start is in, one millisecond earlier is not";

    auto* summary = view->findChild<QLabel*>("ledgerCounts");
    auto* network = view->findChild<QLabel*>("networkCount");
    EXPECT_EQ(summary->text(), "1 saved · 1 skipped · 0 masked · 0 deleted") << "paused counts as skipped, started in no figure";
    EXPECT_EQ(network->text(), "1");
    // The chip alone would still list the network request. With the search text added nothing
    // matches, which brings up the empty page while both figures keep their values.
    childNamed<ViewButton>(*view, "settings.ledger.category.network")->click();
    view->findChild<QLineEdit*>()->setText("nothing like this");
    EXPECT_TRUE(view->filteredEntries().empty());
    EXPECT_EQ(network->text(), "1");
    EXPECT_EQ(summary->text(), "1 saved · 1 skipped · 0 masked · 0 deleted");
    EXPECT_EQ(view->findChild<QStackedWidget*>()->currentWidget()->objectName(), "settings.ledger.empty");

    auto* period = view->findChild<QComboBox*>("settings.ledger.period");
    // Emits the signal a user's choice would send, with the enum value as the row index. The order
    // of Period and of the box's rows must agree for this to pick the intended period.
    period->activated(static_cast<int>(Period::ninetyDays));
    settle();
    EXPECT_EQ(view->periodEntries().size(), 6u) << "a new period loads";
}

// A query is split into words that may match in any order, against the sentence as well as the
// label. Both sides are folded, so "cafe izmir" and "CAFÉ ızmır" each find the detail "Café
// İzmir".
TEST_F(PrivacyLedgerTest, SearchFoldsCaseAccentsWidthAndTheTurkishIAndMatchesLabelsToo)
{
    const std::int64_t today = openedAt - minute;
    // The times fall by one millisecond per entry, so newest first is the order written here. The
    // blank query, which filters nothing, must give exactly this order.
    record({entry(Kind::captured, today, std::nullopt), entry(Kind::skippedTooLarge, today - 1), entry(Kind::paused, today - 2),
            entry(Kind::networkRequest, today - 3, std::nullopt, "Café İzmir")});
    std::unique_ptr<PrivacyLedgerView> view = open();
    auto* search = view->findChild<QLineEdit*>();
    struct Case {
        const char* query;
        std::vector<Kind> shown;
    };
    const Case cases[] = {
        {"SAVED", {Kind::captured}},
        {"cafe izmir", {Kind::networkRequest}},
        {"CAFÉ ızmır", {Kind::networkRequest}},
        {"\uFF23\uFF41\uFF46\uFF45", {Kind::networkRequest}}, // full-width letters
        {"copy large", {Kind::skippedTooLarge}},
        {"large copy", {Kind::skippedTooLarge}},
        {"skipped", {Kind::skippedTooLarge}}, // the label's words
        {"   ", {Kind::captured, Kind::skippedTooLarge, Kind::paused, Kind::networkRequest}},
        {"paused capture", {Kind::paused}},
    };
    for (const Case& each : cases) {
        search->setText(QString::fromUtf8(each.query));
        EXPECT_EQ(kinds(view->filteredEntries()), each.shown) << each.query;
    }
    // The chip goes by category and the search by words. The query "skipped" finds only the
    // oversized copy, as a paused entry is labelled paused, but the chip shows both.
    childNamed<ViewButton>(*view, "settings.ledger.category.skipped")->click();
    // The last query of the table is still in the field and would hide the oversized copy under
    // the chip.
    search->clear();
    EXPECT_EQ(kinds(view->filteredEntries()), (std::vector<Kind>{Kind::skippedTooLarge, Kind::paused}))
        << "the skipped chip shows paused too";
}

TEST_F(PrivacyLedgerTest, DaysAreGroupedNewestFirstWithoutYearsAndEqualTimesKeepTheirOrder)
{
    // The LL suffix is needed: 170 days are 14,688,000,000 milliseconds, more than a 32-bit int
    // holds. The seven days used earlier, 604,800,000, still fit.
    const std::int64_t lastYear = openedAt - 170LL * 86'400'000; // 2025-12-22
    record({entry(Kind::deleted, lastYear), entry(Kind::captured, openedAt - minute), entry(Kind::pasted, openedAt - minute),
            entry(Kind::masked, openedAt - 2 * minute)});
    std::unique_ptr<PrivacyLedgerView> view = open();
    // Ninety days do not reach back 170, so the deleted entry stays out and three of the four are
    // loaded. Its day title can still be asked for, since dayTitle() takes a time and not an
    // entry.
    view->findChild<QComboBox*>("settings.ledger.period")->activated(static_cast<int>(Period::ninetyDays));
    settle();
    EXPECT_TRUE(view->periodEntries().size() == 3u);
    EXPECT_EQ(view->dayTitle(openedAt), "Today");
    EXPECT_EQ(view->dayTitle(lastYear), "Monday, December 22");
    QAbstractItemModel* rows = view->list()->model();
    // One heading plus three entries. All three times lie after local midnight, so they share the
    // heading "Today".
    ASSERT_EQ(rows->rowCount(), 4);
    EXPECT_EQ(rows->index(0, 0).data().toString(), "Today");
    EXPECT_FALSE(rows->flags(rows->index(0, 0)) & Qt::ItemIsSelectable);
    // ICU writes a narrow no-break space before the day period.
    const QStringList expected{QString::fromUtf8("12:09\u202FAM, Saved, Saved a copy"),
                               QString::fromUtf8("12:09\u202FAM, Pasted, Pasted a clip"),
                               QString::fromUtf8("12:08\u202FAM, Masked, Masked a sensitive copy")};
    const QStringList loaded{rows->index(1, 0).data().toString(), rows->index(2, 0).data().toString(), rows->index(3, 0).data().toString()};
    // The store gives equal times in its own order; the list keeps that order within the minute.
    const std::vector<LedgerEntry> model = ledger->entries.get();
    // Captured and pasted have the same time, and either may come first from the store. If pasted
    // did, the first two rows are swapped back before comparing, so the test fixes the list to the
    // model's order and not to one particular order.
    const QStringList inModelOrder = model[0].kind == Kind::captured ? loaded : QStringList{loaded[1], loaded[0], loaded[2]};
    EXPECT_EQ(inModelOrder, expected);
}

// A load that arrives while text is in the search field must pass through that search, not replace
// the list unfiltered.
TEST_F(PrivacyLedgerTest, EntriesLoadedUnderATypedSearchAreSearchedAndListed)
{
    record({entry(Kind::captured, openedAt - 2 * minute)});
    std::unique_ptr<PrivacyLedgerView> view = open();
    view->findChild<QLineEdit*>()->setText("pasted");
    EXPECT_TRUE(view->filteredEntries().empty());
    record({entry(Kind::pasted, openedAt - minute)});
    // Choosing a period starts a new load, which brings in the entry recorded after the view was
    // opened.
    view->findChild<QComboBox*>("settings.ledger.period")->activated(static_cast<int>(Period::sevenDays));
    settle();
    EXPECT_EQ(kinds(view->filteredEntries()), std::vector<Kind>{Kind::pasted});
    QAbstractItemModel* rows = view->list()->model();
    // A heading and the pasted entry. The captured one is loaded too, but the search still hides
    // it.
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(1, 0).data().toString(), QString::fromUtf8("12:09\u202FAM, Pasted, Pasted a clip"));
}

TEST_F(PrivacyLedgerTest, ClearingReloadsOnlyWhenTheShellCleared)
{
    record({entry(Kind::captured, openedAt - minute)});
    // The refused pass must come first: it leaves the one entry in the store for the second pass.
    // The other way round, the second view would open empty and fail its size check.
    for (const bool cleared : {false, true}) {
        SettingsActions actions;
        // Declared before the view, so it outlives the copy of the action that refers to it.
        bool answered = false;
        actions.clearLedger = [this, cleared, &answered]() -> Task<bool> {
            // Prunes up to a minute after opening, which takes in the entry recorded a minute
            // before it. When the answer is false the store is left alone.
            if (cleared)
                co_await store->prune(Timestamp(openedAt + minute));
            answered = true;
            co_return cleared;
        };
        std::unique_ptr<PrivacyLedgerView> view = open(actions);
        ASSERT_EQ(view->filteredEntries().size(), 1u);
        view->findChild<QPushButton*>("settings.ledger.clear")->click();
        auto* confirmation = view->findChild<QMessageBox*>("settings.ledger.clear.title");
        ASSERT_NE(confirmation, nullptr);
        confirmation->findChild<QPushButton*>("settings.ledger.clear.confirm")->click();
        // The flag is set before the action returns its answer, so at this point the view has not
        // necessarily acted on it. The settle() that follows covers the answer and the reload.
        ASSERT_TRUE(testing::runUntil(main, [&] { return answered; }));
        settle();
        EXPECT_EQ(view->filteredEntries().empty(), cleared);
    }
}

TEST_F(PrivacyLedgerTest, EveryControlIsNamedAndReachedByTab)
{
    // One entry with an application and one without, so the Tab walk runs over a filled list.
    record({entry(Kind::captured, openedAt - minute, "org.example.Editor"), entry(Kind::networkRequest, openedAt - 2 * minute)});
    std::unique_ptr<PrivacyLedgerView> view = open();
    // Widgets that are not shown cannot take the keyboard focus, so the walk needs a visible view.
    view->show();
    auto* period = view->findChild<QComboBox*>("settings.ledger.period");
    ASSERT_NE(period, nullptr);
    testing::expectEveryControlNamedAndReachedByTab(*view, *period, "ledger");
}

} // namespace
} // namespace tavlo::settingsui
