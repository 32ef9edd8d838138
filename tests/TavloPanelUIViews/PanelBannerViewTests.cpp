// The panel's banners: what each case shows and what its buttons call, pressed through the
// accessibility tree, and the time left of a timed pause.
#include "TavloPanelUI/PanelBannerView.h"

#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloPanelUI/PanelCommandTesting.h"

namespace tavlo {
namespace {

using BannerFix = PanelBannerView::Fix;
using BannerKind = TavloBanner::Kind;

// Puts a banner in a view tree, presses its buttons and gathers what they call. The shell's
// actions and the dismissal write to `calls`, while resuming capture goes through the capture
// model to the fake `privacy`, so a test has to look in both places.
class PanelBannerViewTest : public testing::PanelCommandTest {
protected:
    PanelBannerViewTest()
    {
        controller = make();
        // Capture starts paused by the user with no end time, so Resume has something to end. The
        // time source is a shared pointer without an owner: it points at the fixture's `time` and
        // does not delete it.
        app->capture = CaptureStatusModel::make(
            CaptureStatusModel::Services{capture, privacy, std::make_shared<testing::FakeStoreMaintenance>(), ledger,
                                         std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time), nullptr},
            CaptureState{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::user}}, main, clock);
        controller->shellActions.setNotifying(PanelShellActions{.repairPermissions = [this] { calls.push_back("repair"); },
                                                                .showLargestClips = [this] { calls.push_back("largest"); }});
    }

    // Presses the banner's buttons named `names` in order.
    void press(const PanelBanner& banner, const std::vector<std::string>& names)
    {
        ui::ViewTree tree(ui::View(PanelBannerView{controller, banner, [this] { calls.push_back("dismissed"); }}), main, measurer,
                          ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        main.runUntilIdle();
        tree.layout({600, 40});
        // Taken once, before the first press. A second button, such as Close after Repair, is
        // found in this same snapshot and not in a tree read again after the press.
        const ui::AccessibilityElement root = tree.accessibility();
        for (const std::string& name : names) {
            const ui::AccessibilityElement* button = root.find(name);
            // A failed ASSERT returns from press() alone; the test goes on and compares the calls
            // gathered up to then.
            ASSERT_NE(button, nullptr) << name << "\n" << root.text();
            EXPECT_TRUE(button->perform("press"));
            main.runUntilIdle();
        }
    }

    // Member initialisers run before the constructor's body, which hands this fake to the capture
    // model.
    std::shared_ptr<testing::FakePrivacyController> privacy = std::make_shared<testing::FakePrivacyController>();
    const ui::FixedAdvanceMeasurer measurer;
    std::vector<std::string> calls;
};

// Each case is checked twice: content() as a value, then the buttons by pressing them in a built
// view.
TEST_F(PanelBannerViewTest, EachCaseShowsItsMessageAndButtonsAndCallsItsFix)
{
    // One instant serves both the expiry in the table and content(), which makes the time left
    // exact: 125.4 s shows as 2:05.
    const Timestamp now = time.now();
    struct Case {
        PanelBanner banner;
        PanelBannerView::Content content;
        // What the presses are to record, in order: the fix first, then "dismissed" for Close. The
        // paused banners list just "dismissed", since their fix is recorded by `privacy`.
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {{PanelBanner::Case::pasteboardBlocked, PasteboardAccessState::denied, std::nullopt},
         {BannerKind::problem(), "The system is blocking Tavlo from reading what you copy. Nothing new is being saved.", "Fix in Settings…",
          BannerFix::repairPermissions, false},
         {"repair"}},
        {{PanelBanner::Case::capturePaused, std::nullopt, std::nullopt},
         {BannerKind::paused(std::nullopt), "Capture paused", "Resume Capture Ctrl+Shift+P", BannerFix::resumeCapture, true},
         {"dismissed"}},
        {{PanelBanner::Case::capturePaused, std::nullopt, now.advanced(Duration::milliseconds(125'400))},
         {BannerKind::paused(std::nullopt), "Capture paused · 2:05 left", "Resume Capture Ctrl+Shift+P", BannerFix::resumeCapture, true},
         {"dismissed"}},
        {{PanelBanner::Case::databaseProblem, std::nullopt, std::nullopt},
         {BannerKind::problem(), "Tavlo can't open its history. Your data is safe.", std::nullopt, BannerFix::none, false},
         {}},
        {{PanelBanner::Case::accessibilityLost, std::nullopt, std::nullopt},
         {BannerKind::problem(), "Tavlo lost permission to paste (this can happen after system updates).", "Repair…",
          BannerFix::repairPermissions, false},
         {"repair"}},
        {{PanelBanner::Case::sensitiveCopyDropped, std::nullopt, std::nullopt},
         {BannerKind::problem(),
          "A sensitive copy wasn't saved: the keyring didn't give Tavlo its key. Unlock your keyring (or create a default one), then copy "
          "it again.",
          std::nullopt, BannerFix::none, true},
         {"dismissed"}},
        {{PanelBanner::Case::copyOnlyReminder, std::nullopt, std::nullopt},
         {BannerKind::info(), "Tavlo can paste for you.", "Enable Paste", BannerFix::repairPermissions, true},
         {"repair", "dismissed"}},
        {{PanelBanner::Case::lowDisk, std::nullopt, std::nullopt},
         {BannerKind::info(), "Your computer is low on space. Tavlo is saving text only.", "Show Largest Clips",
          BannerFix::showLargestClips, true},
         {"largest", "dismissed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.message);
        EXPECT_EQ(PanelBannerView::content(c.banner, Locale("en_US"), now), c.content);
        // Emptied for each case, unlike the calls of `privacy`, which add up over the whole table
        // and are compared after the loop.
        calls.clear();
        std::vector<std::string> buttons;
        // A banner without a fix title has no fix button to press. The database problem has
        // neither a fix nor Close, so nothing is pressed and no call is expected.
        if (c.content.fixTitle)
            buttons.push_back(*c.content.fixTitle);
        if (c.content.closes)
            buttons.push_back("Close");
        press(c.banner, buttons);
        EXPECT_EQ(calls, c.calls);
    }
    EXPECT_EQ(privacy->calls(), (std::vector<std::string>{"resume", "resume"})) << "both paused banners resumed capture";
    // The case at index 1 is the pause without an end. A missing title becomes an empty string,
    // which fails the check instead of reading an empty optional.
    EXPECT_EQ(PanelBannerView::content(cases[1].banner, Locale("tr"), now).fixTitle.value_or("").ends_with(" Ctrl+Shift+P"), true)
        << "the shortcut is not translated";
}

// Here 125.4 s goes down to 2:05 and 2.5 s goes up to 0:03, unlike the code slot's countdown,
// which takes any started second as whole. A pause that ended 4 s ago shows 0:00.
TEST_F(PanelBannerViewTest, TimeLeftRoundsToTheNearestSecond)
{
    // Any fixed instant will do, because the text depends on the two timestamps passed in.
    const Timestamp now(1'700'000'000'000);
    for (const auto& [milliseconds, text] :
         {std::pair{125'400, "2:05"}, std::pair{2'500, "0:03"}, std::pair{-4'000, "0:00"}, std::pair{3'725'000, "1:02:05"}})
        EXPECT_EQ(PanelBannerView::timeLeftText(now.advanced(Duration::milliseconds(milliseconds)), now), text) << milliseconds;
}

} // namespace
} // namespace tavlo
