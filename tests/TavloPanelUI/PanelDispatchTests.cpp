// The dispatcher: moving the focus (new clips first, snippets only, mirrored and gallery steps),
// the two-step select-all, switching the layout over an override, and organization requests with
// and without a host that presents them.
#include "PanelCommandTesting.h"

#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

// The id comes from the number alone, offset by 0x5000, so the same number gives the same id
// whatever the body. With useCount and modifiedAt fixed at zero, snippets built here differ only
// in id, title and, if one is passed, body.
Snippet snippetNumbered(std::uint32_t number, std::string body = "body")
{
    return Snippet{.id = SnippetID(numberedUUID(0x5000 + number)),
                   .title = "snippet " + std::to_string(number),
                   .body = std::move(body),
                   .useCount = 0,
                   .modifiedAt = Timestamp(0)};
}

// The expectations below rely on the list being clip(1) to clip(5) in that order, so "next" after
// clip(3) is clip(4) and "first" is clip(1). A test that needs other content replaces the results
// itself after this setup.
class PanelDispatchTest : public PanelCommandTest {
protected:
    PanelDispatchTest() { openOver(numberedClips(5)); }
};

TEST_F(PanelDispatchTest, MovesTheFocusByLineAcrossAndInGalleryRows)
{
    using Dir = PanelCommand::VisualDirection;
    constexpr auto ltr = ui::LayoutDirection::leftToRight;
    constexpr auto rtl = ui::LayoutDirection::rightToLeft;
    struct Case {
        const char* name;
        ShelfDensity density;
        PanelCommand command;
        ClipID expected;
    };
    // Each case starts from clip(3), the middle of the five, so a step either way has room. Right
    // under left-to-right and left under right-to-left both mean forward in the list and give
    // clip(4); right under right-to-left means back and gives clip(2). In the gallery the same
    // forward step lands two places on, at clip(5).
    const Case cases[] = {
        {"right, left to right", ShelfDensity::comfortable, PanelCommand::moveVisual(Dir::right, ltr), clip(4)},
        {"right, right to left", ShelfDensity::comfortable, PanelCommand::moveVisual(Dir::right, rtl), clip(2)},
        {"left, right to left", ShelfDensity::comfortable, PanelCommand::moveVisual(Dir::left, rtl), clip(4)},
        {"right in the gallery", ShelfDensity::gallery, PanelCommand::moveVisual(Dir::right, ltr), clip(5)},
        {"left in the gallery, right to left", ShelfDensity::gallery, PanelCommand::moveVisual(Dir::left, rtl), clip(5)},
        {"a page with nothing visible is one row", ShelfDensity::comfortable, PanelCommand::page(true), clip(4)},
        {"first", ShelfDensity::comfortable, PanelCommand::move(FocusMove::first()), clip(1)},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Density and focus are both set again for each case, since the case before may have left
        // the gallery density and a moved focus behind.
        app->preferences->shelfDensity.set(item.density);
        panel().focusClip(clip(3));
        perform(item.command);
        EXPECT_EQ(panel().focused.get(), item.expected);
    }
}

TEST_F(PanelDispatchTest, GoingToTheTopShowsTheClipsCapturedMeanwhileFirst)
{
    panel().focusClip(clip(3));
    panel().newClipCount.set(2);
    perform(PanelCommand::move(FocusMove::first()));
    EXPECT_EQ(panel().newClipCount.get(), 0);
    // The expected id is read from the results after the command, not written as clip(1), because
    // showing the waiting clips may change what stands at the front.
    EXPECT_EQ(panel().focused.get(), panel().results.get().front().id);
}

TEST_F(PanelDispatchTest, DaySteppingGoesToTheFirstClipOfTheNextOrPreviousDay)
{
    // Clips 1 and 2 are 10 and 20 minutes old, 3 and 4 the same plus one day, and 5 is two days
    // and 10 minutes old. Each pair shares a day unless the test clock stands 10 to 20 minutes
    // past a day boundary, which would split it.
    constexpr std::int64_t minute = 60'000;
    constexpr std::int64_t day = 24 * 60 * minute;
    const std::int64_t now = time.now().milliseconds;
    panel().results.set({summary(1, "", now - 10 * minute), summary(2, "", now - 20 * minute), summary(3, "", now - day - 10 * minute),
                         summary(4, "", now - day - 20 * minute), summary(5, "", now - 2 * day - 10 * minute)});
    struct Case {
        ClipID from;
        bool forward;
        ClipID to;
    };
    // A step lands on the first clip of a day, not on the nearest one: forward from clip(1) skips
    // clip(2) and reaches clip(3), and back from clip(4) goes to clip(1), not clip(2). Where no
    // further day exists, forward stays at clip(5), while back falls to the first clip of the
    // current day, so clip(2) also gives clip(1).
    const Case cases[] = {
        {clip(1), true, clip(3)},  {clip(3), true, clip(5)},  {clip(5), true, clip(5)},
        {clip(4), false, clip(1)}, {clip(2), false, clip(1)}, {clip(1), false, clip(1)},
    };
    for (const Case& item : cases) {
        // The index comes from the address of the element, so item has to stay a reference; a copy
        // would not point into the array.
        SCOPED_TRACE(::testing::Message() << "case " << (&item - cases));
        panel().focusClip(item.from);
        perform(PanelCommand::dayOrMove(item.forward));
        EXPECT_EQ(panel().focused.get(), item.to);
    }
}

TEST_F(PanelDispatchTest, MovesOverSnippetsWhenOnlySnippetsAreListed)
{
    const std::vector<Snippet> snippets{snippetNumbered(1), snippetNumbered(2), snippetNumbered(3)};
    // The clip list has to be empty for the focus commands to act on the snippets.
    panel().results.set({});
    panel().snippetResults.set(snippets);
    const auto focusedSnippet = [&] { return controller->focusedSnippetID.get(); };
    // Taken after the results were emptied, so the last check compares against whatever clip focus
    // remained at that point.
    const std::optional<ClipID> focusedClip = panel().focused.get();

    perform(PanelCommand::move(FocusMove::previous()));
    EXPECT_EQ(focusedSnippet(), snippets[0].id) << "with none focused, previous takes the first";
    perform(PanelCommand::move(FocusMove::next()));
    EXPECT_EQ(focusedSnippet(), snippets[1].id);
    perform(PanelCommand::move(FocusMove::last()));
    perform(PanelCommand::move(FocusMove::next()));
    EXPECT_EQ(focusedSnippet(), snippets[2].id) << "no wrapping past the last";
    EXPECT_EQ(panel().focused.get(), focusedClip) << "the clip focus stays";
}

TEST_F(PanelDispatchTest, SelectAllTakesTheTypedTextFirstThenEveryClip)
{
    // With typed text, the first press only asks the field to select its text, by raising a
    // counter, and arms the second press, which selects the clips.
    panel().queryText.set("inv");
    perform(PanelCommand::Case::selectAll);
    EXPECT_EQ(controller->selectQueryRequest.get(), 1);
    EXPECT_TRUE(panel().selection.get().empty());
    key(typed("a"));
    perform(PanelCommand::Case::selectAll);
    EXPECT_EQ(panel().selection.get().size(), 5u) << "typing a after the arm keeps it";

    // The counter ends at 3 because the first, third and fourth presses each asked for the text,
    // while the second selected clips. Copy between the last two makes the fourth start over, so
    // the selection stays empty.
    panel().clearSelection();
    perform(PanelCommand::Case::selectAll);
    perform(PanelCommand::Case::copy);
    perform(PanelCommand::Case::selectAll);
    EXPECT_TRUE(panel().selection.get().empty()) << "another command disarmed it";
    EXPECT_EQ(controller->selectQueryRequest.get(), 3);

    panel().queryText.set("");
    perform(PanelCommand::Case::selectAll);
    EXPECT_EQ(panel().selection.get().size(), 5u) << "with no typed text, one press selects every clip";
}

TEST_F(PanelDispatchTest, SwitchingTheLayoutPersistsAndDropsTheOverride)
{
    // The session override wins over the stored preference, so the panel counts as shelf here and
    // the switch gives palette, the value already stored. Had the override stayed, the second
    // switch would start from shelf again and never reach the stored shelf layout.
    app->preferences->panelLayout.set(PanelLayout::palette);
    panel().sessionLayout.set(PanelLayout::shelf);
    perform(PanelCommand::Case::switchLayout);
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::palette) << "the opposite of the override";
    EXPECT_FALSE(panel().sessionLayout.get());
    perform(PanelCommand::Case::switchLayout);
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::shelf);
}

TEST_F(PanelDispatchTest, OrganizationRequestsGoToTheHostElseOpenTheirSheets)
{
    // One clip has a title and the other only preview text: the snippet request takes the title
    // when there is one, else the preview.
    ClipSummary titled = summary(7, "preview words");
    titled.title = "Title";
    panel().results.set({titled, summary(8, "untitled words")});

    std::vector<OrganizationRequest> presented;
    controller->organizationPresenter.setNotifying([&](const OrganizationRequest& request) { presented.push_back(request); });
    panel().focusClip(clip(7));
    perform(PanelCommand::Case::saveAsSnippet);
    panel().focusClip(clip(8));
    perform(PanelCommand::Case::saveAsSnippet);
    perform(PanelCommand::Case::newPinboard);
    EXPECT_EQ(presented,
              (std::vector<OrganizationRequest>{
                  {OrganizationRequest::NewSnippet{"Title"}},
                  {OrganizationRequest::NewSnippet{"untitled words"}},
                  {OrganizationRequest::NewPinboard{{clip(8)}}},
              }));
    EXPECT_FALSE(controller->organization->isPresenting());

    // An empty handler means no host, so the same commands now open the controller's own sheets.
    // It also drops the lambda that refers to the local vector.
    controller->organizationPresenter.setNotifying({});
    perform(PanelCommand::Case::newPinboard);
    EXPECT_EQ(controller->organization->pinboardEditor.get(),
              OrganizationUIState::PinboardEditing(OrganizationUIState::NewPinboard{{clip(8)}}));
    controller->organization->pinboardEditor.set(std::nullopt);
    perform(PanelCommand::Case::newSnippet);
    // An ASSERT, since the next line dereferences the optional editor.
    ASSERT_TRUE(controller->organization->snippetEditor.get());
    EXPECT_EQ(controller->organization->snippetEditor.get()->body, "");
    EXPECT_TRUE(controller->organization->isNewSnippet.get());
    controller->handleOrganizationRequest({OrganizationRequest::NewSmartPinboard{}});
    EXPECT_EQ(controller->organization->sheet.get(), OrganizationUIState::Sheet(OrganizationUIState::SmartRuleRequest{}));
}

TEST_F(PanelDispatchTest, OverlaysOpenAndCloseWithAFreshFilter)
{
    // Starts unfocused so the two overlays can be told apart: closing the filter tray leaves the
    // query unfocused, while closing the shortcut sheet below focuses it and empties the overlay
    // filter.
    controller->queryFocused.set(false);
    perform(PanelCommand::Case::toggleFilterTray);
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::filterTray));
    perform(PanelCommand::Case::toggleFilterTray);
    EXPECT_FALSE(panel().overlay.get());
    EXPECT_FALSE(controller->queryFocused.get());

    perform(PanelCommand::Case::shortcutSheet);
    controller->overlayFilter.set("pa");
    perform(PanelCommand::Case::shortcutSheet);
    EXPECT_FALSE(panel().overlay.get());
    EXPECT_EQ(controller->overlayFilter.get(), "");
    EXPECT_TRUE(controller->queryFocused.get());

    // Quit from the panel only sets a local status; the phase check shows that the panel stays
    // open.
    perform(PanelCommand::Case::quit);
    EXPECT_EQ(controller->localStatus.get(), PanelStatus{PanelStatus::KeepsRunning{}});
    EXPECT_EQ(panel().phase.get(), PanelModel::Phase::visible);
}

} // namespace
} // namespace tavlo::testing
