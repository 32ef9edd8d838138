// The organization sheets over the panel's content on an offscreen view widget with real Qt
// events: the content dims per layout, takes no clicks and leaves the accessibility tree while a
// sheet shows; the card is centred on its layout's surface; an unknown pinboard dims with no card;
// each smart-rule request starts a fresh editor; the delete confirmation's messages, keys and
// deletion; the erase confirmation's typed word.
#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/FakeOrganizationStore.h"
#include "DomainFakes/FakePagedSearch.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/EraseHistoryPanelSheet.h"
#include "TavloPanelUI/Organization/OrganizationSheetsModifier.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "QueueTesting.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

using testing::centre;
using testing::namedBoard;

// Fixture with a manual board at index 0, a smart one at index 1 and a controller over fakes. The
// view appears with show(); settle(), key(), clickTag(), shows() and the drawing helpers
// dereference `harness`, so they need show() first, while state() works as soon as SetUp has run.
class OrganizationSheetsTest : public testing::PanelControllerTest {
protected:
    void SetUp() override
    {
        boards = {namedBoard(1, "Work"), namedBoard(2, "Links", SmartRule::kind(ContentKind::link))};
        // The store gets the same two boards the model is built with below. Draining main after
        // each save finishes it before the next begins and before the model exists.
        for (const Pinboard& board : boards) {
            spawnDetached(main, store->savePinboard(board));
            main.runUntilIdle();
        }
        // The empty `shared_ptr<void>` makes this an aliasing pointer: it points at the fixture's
        // `time` but owns nothing, so releasing it never deletes the member. `time` must therefore
        // outlive the model.
        app->organization =
            OrganizationModel::make(store, std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time), boards, {}, main);
        app->organization->search = search;
        controller = make();
    }

    // Closing the sheet first, and letting the virtual clock pass a count's wait, ends a count that
    // sleeps on it on the view widget's executor while that still runs: the closed sheet may still
    // be leaving, its editor alive, when the harness goes.
    void TearDown() override
    {
        // A test that never called show() has no view to close, and settle() below would
        // dereference an empty optional.
        if (!harness)
            return;
        state().sheet.set(std::nullopt);
        settle();
        clock.advance(Duration::seconds(5), main);
        settle();
        harness.reset();
    }

    // Builds the view from scratch, dropping a previous one. The open sheet lives in the
    // controller's state, not in the view, so a test may set it before calling this, and it
    // survives a second show() with another layout.
    void show(PanelLayout layout, bool reduceMotion = false)
    {
        // Unbounded maximums let the label grow to the whole window, and the rectangular content
        // shape makes the empty space around the text clickable, so a click near a corner still
        // reaches the button.
        const double unbounded = std::numeric_limits<double>::infinity();
        ui::View content =
            ui::Button(
                [this] { ++contentTaps; },
                ui::Text("Content").frame(ui::FrameLimits{.maxWidth = unbounded, .maxHeight = unbounded}).contentShape(ui::Rectangle()))
                .buttonStyle(ui::plainButtonStyle())
                .accessibilityLabel("Content")
                .modifier(OrganizationSheetsModifier{controller, layout});
        // The 700 × 500 window is what puts the expected card centre at (350, 250).
        harness.emplace(content, ui::Size{700, 500},
                        ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")).with(ui::env::reduceMotion, reduceMotion));
        settle();
    }

    // Alternates between the main queue and the widget, since work on one can give the other
    // something to do. The three rounds are a fixed number, not a wait until both are quiet.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            harness->settle();
        }
    }

    // Sends the key to the focused widget, as real typing would, and to the harness's widget when
    // nothing has focus. It settles afterwards, so two calls in a row are never two presses within
    // one pending operation.
    void key(Qt::Key pressed)
    {
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &harness->widget(), pressed);
        settle();
    }

    void clickTag(const std::string& tag)
    {
        harness->click(centre(harness->dump().find(tag).frame));
        settle();
    }

    // Searches for the tag with its brackets, so a mere prefix such as "sheet.surface" does not
    // match "[sheet.surface.palette]". An absent tag simply gives false.
    bool shows(const std::string& tag) { return harness->dump().text().find("[" + tag + "]") != std::string::npos; }

    // The opacity layers drawn below full opacity, the content's first.
    std::vector<double> dimmings()
    {
        std::vector<double> found;
        const ui::DisplayList drawn = harness->widget().tree().displayList();
        for (const ui::LayerItem* layer : drawn.all<ui::LayerItem>()) {
            if (layer->opacity < 1)
                found.push_back(layer->opacity);
        }
        return found;
    }

    // The blur radii of the shadows drawn: only the card casts one.
    std::vector<double> shadowRadii()
    {
        std::vector<double> found;
        const ui::DisplayList drawn = harness->widget().tree().displayList();
        for (const ui::LayerItem* layer : drawn.all<ui::LayerItem>()) {
            // Fully transparent shadows are skipped. One entry is kept per remaining layer, so
            // comparing with a one-element vector also checks that no second shadow is drawn.
            if (layer->shadow && layer->shadow->color.alpha > 0)
                found.push_back(layer->shadow->radius);
        }
        return found;
    }

    // The message as drawn, its lines joined; it wraps and is never cut.
    std::string message()
    {
        // Copies the drawn text because the dump is a temporary that ends with this statement; a
        // reference into it would dangle. The message must be on screen, as the optional is
        // dereferenced unchecked.
        const ui::LayoutDump::DrawnText drawn = *harness->dump().find("sheet.message").text;
        EXPECT_FALSE(drawn.truncated);
        std::string joined = drawn.text;
        // Swapping each line break for one space keeps the comparison independent of where the
        // text wraps.
        std::ranges::replace(joined, '\n', ' ');
        return joined;
    }

    OrganizationUIState& state() { return *controller->organization; }

    // The boards as they were at the start. Deleting or saving changes the model's own list, not
    // this one, so the indices 0 and 1 stay valid throughout a test.
    std::vector<Pinboard> boards;
    std::shared_ptr<testing::FakeOrganizationStore> store = std::make_shared<testing::FakeOrganizationStore>();
    std::shared_ptr<testing::FakePagedSearch> search = std::make_shared<testing::FakePagedSearch>();
    std::optional<testing::WidgetHarness> harness;
    int contentTaps = 0;
};

TEST_F(OrganizationSheetsTest, WhileASheetShowsTheContentDimsTakesNoClicksAndLeavesAccessibilityAndTheCardIsCentred)
{
    struct Case {
        const char* name;
        PanelLayout layout;
        std::optional<OrganizationUIState::Sheet> sheet;
        bool reduceMotion;
        // Empty when no layer is drawn below full opacity, which is the expectation without a
        // sheet.
        std::optional<double> contentOpacity;
        std::string card;
    };
    const PinboardID unknown{testing::numberedUUID(99)};
    const std::vector<Case> cases{
        {"no sheet", PanelLayout::palette, std::nullopt, false, std::nullopt, ""},
        {"unpin all over the palette", PanelLayout::palette, OrganizationUIState::UnpinAll{}, false, 0.6, "sheet.surface.palette"},
        {"unpin all over the shelf", PanelLayout::shelf, OrganizationUIState::UnpinAll{}, false, 0.8, "sheet.surface.shelf"},
        {"reduce motion still shows it", PanelLayout::palette, OrganizationUIState::UnpinAll{}, true, 0.6, "sheet.surface.palette"},
        {"an unknown pinboard dims with no card", PanelLayout::palette, OrganizationUIState::DeletePinboard{unknown}, false, 0.6, ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        state().sheet.set(testCase.sheet);
        show(testCase.layout, testCase.reduceMotion);
        const std::vector<double> dimmed = dimmings();
        // Looks at the first dimmed layer alone, which is the content's; later ones may belong to
        // what is drawn above it.
        EXPECT_EQ(dimmed.empty() ? std::nullopt : std::optional(dimmed.front()), testCase.contentOpacity);
        EXPECT_EQ(shows("sheet.surface.palette") || shows("sheet.surface.shelf"), !testCase.card.empty());
        if (!testCase.card.empty()) {
            const ui::Rect card = harness->dump().find(testCase.card).frame;
            EXPECT_NEAR(centre(card).x, 350, 1);
            EXPECT_NEAR(centre(card).y, 250, 1);
        }
        // Follows the sheet's state rather than the card: for the unknown pinboard no card is
        // drawn, yet the content must still be blocked and hidden from accessibility.
        const bool presenting = testCase.sheet.has_value();
        EXPECT_EQ(harness->widget().tree().accessibility().find("Content") == nullptr, presenting);
        contentTaps = 0;
        // A point near the top left corner lies on the content and well away from the centred
        // card.
        harness->click({8, 8});
        settle();
        EXPECT_EQ(contentTaps, presenting ? 0 : 1);
        EXPECT_EQ(state().sheet.get(), testCase.sheet) << "a click on the dimmed content does not close the sheet";
    }
}

// The palette's card is the sheet's own raised card (e3, blur 28); over the shelf the sheet sits
// on the panel's shared sheet surface, whose raised form casts e2 (blur 12).
TEST_F(OrganizationSheetsTest, TheShelfCardIsThePanelsSharedSheetSurface)
{
    // The drawn radius is half the blur: 28 gives 14 for the palette and 12 gives 6 for the shelf.
    // The second show() reuses the sheet set here.
    state().sheet.set(OrganizationUIState::UnpinAll{});
    show(PanelLayout::palette);
    EXPECT_EQ(shadowRadii(), std::vector<double>{14});
    show(PanelLayout::shelf);
    EXPECT_EQ(shadowRadii(), std::vector<double>{6});
}

TEST_F(OrganizationSheetsTest, AnotherSmartRuleRequestStartsAFreshEditor)
{
    const OrganizationUIState::SmartRuleRequest first{boards[1].id, boards[1].rule, false};
    const OrganizationUIState::SmartRuleRequest second{std::nullopt, SmartRule::pinned(), true};
    // Counts the rule rows by their tag in the text dump, resuming one character past each hit.
    auto rowCount = [&] {
        const std::string dump = harness->dump().text();
        std::size_t count = 0;
        for (std::size_t at = dump.find("[rule.row]"); at != std::string::npos; at = dump.find("[rule.row]", at + 1))
            ++count;
        return count;
    };
    state().sheet.set(first);
    show(PanelLayout::palette);
    // The added row is an unsaved edit, 1 row becoming 2. It serves as the marker that must be
    // gone after switching to the other request and back to an equal one.
    clickTag("rule.add");
    EXPECT_EQ(rowCount(), 2U);
    state().sheet.set(second);
    settle();
    EXPECT_EQ(rowCount(), 1U);
    state().sheet.set(first);
    settle();
    EXPECT_EQ(rowCount(), 1U) << "nothing of the first editing carries over";
}

TEST_F(OrganizationSheetsTest, TheDeleteMessageFollowsTheKindOfPinboardAndItsCount)
{
    struct Case {
        const char* name;
        std::size_t board;
        // Empty stands for a count that is not known, which must read differently from a known 0:
        // "Its clips" against "Its 0 clips".
        std::optional<std::int64_t> count;
        std::string message;
        std::string confirm;
    };
    // Starts with a space because it is appended to "Its clips" or "Its 7 clips".
    const std::string stays =
        " stay in History and on any other pinboards. Clips kept only by this pinboard will follow your history settings from today.";
    const std::vector<Case> cases{
        {"smart", 1, 3, "Clips are not affected.", "Delete Smart Pinboard"},
        {"manual, uncounted", 0, std::nullopt, "Its clips" + stays, "Delete Pinboard"},
        {"manual, 0 clips", 0, 0, "Its 0 clips" + stays, "Delete Pinboard"},
        {"manual, 7 clips", 0, 7, "Its 7 clips" + stays, "Delete Pinboard"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        search->setCount(boards[testCase.board].id, testCase.count);
        state().sheet.set(OrganizationUIState::DeletePinboard{boards[testCase.board].id});
        show(PanelLayout::palette);
        EXPECT_EQ(message(), testCase.message);
        // "Delete Pinboard" is not part of "Delete Smart Pinboard", so searching the whole dump
        // cannot take the smart title for the manual one.
        EXPECT_NE(harness->dump().text().find(testCase.confirm), std::string::npos);
        state().sheet.set(std::nullopt);
    }
}

TEST_F(OrganizationSheetsTest, EscCancelsEnterDoesNothingAndDeletingTheShownPinboardShowsHistoryAndDropsOnlyItsShortcut)
{
    const PinboardID work = boards[0].id;
    const HotkeyAction openWork = HotkeyAction::openPinboard(work);
    const HotkeyAction openLinks = HotkeyAction::openPinboard(boards[1].id);
    // Binds a shortcut to both boards, so the test can tell dropping the deleted board's binding
    // from clearing them all.
    app->profiles->hotkeyBindings.set({{openWork, KeyCombo{.keyCode = 18}}, {openLinks, KeyCombo{.keyCode = 19}}});
    // The panel shows the board about to be deleted, so the deletion has to move the scope back to
    // history.
    panel().setPanelScope(PanelScope::pinboard(work));
    state().sheet.set(OrganizationUIState::DeletePinboard{work});
    show(PanelLayout::palette);

    key(Qt::Key_Return);
    EXPECT_TRUE(state().sheet.get()) << "the sheet binds nothing to Enter";
    key(Qt::Key_Escape);
    EXPECT_FALSE(state().sheet.get());

    state().sheet.set(OrganizationUIState::DeletePinboard{work});
    settle();
    clickTag("sheet.confirm");
    EXPECT_EQ(panel().panelScope.get(), PanelScope::history());
    EXPECT_EQ(app->organization->pinboards.get().size(), 1U);
    EXPECT_FALSE(app->profiles->hotkeyBindings.get().contains(openWork));
    EXPECT_TRUE(app->profiles->hotkeyBindings.get().contains(openLinks));
    EXPECT_FALSE(state().sheet.get());
}

TEST_F(OrganizationSheetsTest, CancelDuringADeletionClosesAtOnceAndTheDeletionCompletes)
{
    state().sheet.set(OrganizationUIState::DeletePinboard{boards[1].id});
    show(PanelLayout::palette);
    // The point is taken once and clicked directly. clickTag() would drain main after the first
    // press, and the second would no longer fall within the running deletion.
    const ui::Point confirm = centre(harness->dump().find("sheet.confirm").frame);
    harness->click(confirm);
    harness->click(confirm);
    // Settles the widget without the explicit drain of main that the fixture's settle() makes, so
    // Esc is sent before that drain.
    harness->settle();
    key(Qt::Key_Escape);
    EXPECT_FALSE(state().sheet.get());
    main.runUntilIdle();
    const std::vector<std::string> calls = store->calls();
    EXPECT_EQ(std::ranges::count_if(calls, [](const std::string& call) { return call.starts_with("deletePinboard"); }), 1)
        << "two presses delete once";
    EXPECT_TRUE(app->organization->recentlyDeleted.get().has_value()) << "the undo record remains";
}

TEST_F(OrganizationSheetsTest, TheEditorsEnterSavesACompleteRuleOnceAndIsIgnoredForAnIncompleteOne)
{
    state().newSmartPinboard();
    show(PanelLayout::palette);
    EXPECT_EQ(harness->dump().find("editor.status").text->text, "Choose a value for every rule.");
    key(Qt::Key_Return);
    EXPECT_TRUE(state().sheet.get()) << "an incomplete draft does not save";
    EXPECT_EQ(app->organization->pinboards.get().size(), 2U);
    key(Qt::Key_Escape);
    EXPECT_FALSE(state().sheet.get());

    state().smartPinboardFromSearch(SmartRule::pinned());
    settle();
    // Two raw key presses instead of key(), which would settle in between and let the first save
    // finish before the second Enter arrives.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &harness->widget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &harness->widget(), Qt::Key_Return);
    settle();
    const std::vector<Pinboard> listed = app->organization->pinboards.get();
    // The two boards of the fixture plus one saved. A second save would make four.
    ASSERT_EQ(listed.size(), 3U) << "Enter twice saves once";
    EXPECT_EQ(listed.back().name, "Pinned");
    EXPECT_EQ(listed.back().rule, SmartRule::pinned());
    EXPECT_EQ(panel().panelScope.get(), PanelScope::pinboard(listed.back().id));
    EXPECT_FALSE(state().sheet.get());
}

// Calls the check directly, without a view. The word matters just when protected clips are
// included: with `includeProtected` false an empty text confirms. Otherwise "ÉRASE" equals
// "ERASE", while the trailing space in "ERASE " is not trimmed and fails.
TEST(EraseHistoryPanelSheetTest, TheTypedWordConfirmsWhateverItsCaseAndAccentsButNotWithSpacesOrALetterMissing)
{
    struct Case {
        bool includeProtected;
        const char* typed;
        bool confirmed;
    };
    for (const Case& testCase : std::vector<Case>{{false, "", true},
                                                  {true, "", false},
                                                  {true, "erase", true},
                                                  {true, "ÉRASE", true},
                                                  {true, "ERASE ", false},
                                                  {true, "ERAS", false}}) {
        SCOPED_TRACE(testCase.typed);
        EXPECT_EQ(EraseHistoryPanelSheet::isConfirmed(testCase.includeProtected, testCase.typed, "ERASE"), testCase.confirmed);
    }
}

} // namespace
} // namespace tavlo
