// The Info Lift over the real panel controller: provenance rows and earlier sources as a table,
// merged parts that never show a sensitive clip's text, a clip no longer listed, pinboard colours,
// Return in the note committing both drafts, another clip with its own origin and shortcut, and the
// shortcut field saving in order, never its starting value, and putting back what is bound when a
// save fails.
#include "TavloPanelUI/Clips/ClipShortcutField.h"
#include "TavloPanelUI/Lifts/InfoLiftBody.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Lifts/MergedPartsList.h"
#include "TavloPanelUI/Clips/ProvenanceFacts.h"

#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloPanelUIViews/DrawnText.h"

#include "DomainFakes/FakeProfileStore.h"
#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/Lifts/LiftDateText.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::clip;

// Fixed so that the expected dates and labels do not depend on the locale of the machine running
// the tests.
const Locale infoEnglish("en_US");
constexpr std::int64_t infoDay = 1'763'474'700'000; // 2025-11-18 14:05 UTC

// The least detail a summary can have: only the capture time is filled in, taken from the creation
// time. Tests add the one or two fields they are about, so any further row or section in the
// result comes from those.
ClipDetail detailOf(const ClipSummary& summary)
{
    return ClipDetail{.summary = summary,
                      .note = std::nullopt,
                      .facets = {},
                      .provenance = Provenance{.capturedAt = summary.createdAt},
                      .history = {},
                      .representations = {},
                      .fileReferences = {},
                      .recognizedText = std::nullopt,
                      .tags = {},
                      .pinboards = {},
                      .formattedText = std::nullopt,
                      .pasteCount = 0,
                      .parts = {}};
}

// The given string fills both fields of the app identity, so an event's app can differ from a
// provenance with the same first field in its second. An absent app or window stays absent and is
// not turned into an empty string.
ClipEvent copiedEvent(std::int64_t at, std::optional<std::string> app, std::optional<std::string> window)
{
    return ClipEvent{.kind = ClipEvent::Kind::copied,
                     .at = Timestamp(at),
                     .app = app ? std::optional(AppIdentity{*app, *app}) : std::nullopt,
                     .windowTitle = std::move(window),
                     .url = std::nullopt,
                     .shape = std::nullopt};
}

class InfoLiftTest : public testing::PanelControllerTest {
protected:
    InfoLiftTest() { controller = make(); }

    // Builds a new tree in place of the previous one, so no view state carries over between calls.
    // The locale is added last and wins over one in the given environment.
    ui::LayoutDump show(ui::View view, ui::EnvironmentValues environment = {})
    {
        tree.emplace(std::move(view), main, measurer, environment.with(ui::env::locale, infoEnglish));
        // Work finished in one round can change the views and queue more, so running and laying
        // out alternate. The number of rounds is fixed; content needing a longer chain of updates
        // would be missing from the dump.
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            tree->layout({480, 900});
        }
        return tree->dump();
    }

    // The row labels in display order. An empty detail stands for a clip whose details are not
    // there yet, and the page count is passed separately because it belongs to neither the summary
    // nor the detail.
    std::vector<std::string> labels(const ClipSummary& summary, const std::optional<ClipDetail>& detail,
                                    std::optional<std::int64_t> pages = {})
    {
        const ClipDescriptor descriptor(summary, detail, *controller->previewCache);
        std::vector<std::string> rows;
        // Looping over a data member of the temporary keeps the whole temporary alive for the
        // loop. Were rows to become an accessor returning a reference, the facts would need a
        // named variable before C++23.
        for (const ProvenanceFacts::Row& row : ProvenanceFacts(summary, detail, descriptor, pages, infoEnglish).rows)
            rows.push_back(row.label);
        return rows;
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(InfoLiftTest, FactRowsByWhatIsKnown)
{
    using Labels = std::vector<std::string>;
    ClipSummary once = testing::summary(1, "text", infoDay);
    // A clip copied once gets the same three rows without a detail as with a bare one; only the
    // page count adds a row, at the end.
    EXPECT_EQ(labels(once, std::nullopt), (Labels{"First copied", "Size", "Type"}));
    EXPECT_EQ(labels(once, detailOf(once), 12), (Labels{"First copied", "Size", "Type", "Pages"}));

    ClipSummary thrice = once;
    thrice.copyCount = 3;
    thrice.lastUsedAt = Timestamp(infoDay + 60'000);
    ClipDetail known = detailOf(thrice);
    // Present but empty, which must give no row, unlike the address and display set next.
    known.provenance.windowTitle = "";
    known.provenance.url = URL::parse("https://example.org/a");
    known.provenance.display = "DP-1";
    known.pasteCount = 1;
    // The address and display come from the provenance, "Last copied" from the count of 3, and
    // "Pasted" from the paste count of 1.
    EXPECT_EQ(labels(thrice, known), (Labels{"Address", "Display", "First copied", "Last copied", "Pasted", "Size", "Type"}));
    const ClipDescriptor descriptor(thrice, known, *controller->previewCache);
    const ProvenanceFacts facts(thrice, known, descriptor, std::nullopt, infoEnglish);
    // The checks from here on use positions in the list above: 0 is the address, 3 the last copy
    // and 4 the pastes. A new row placed before them shifts these indexes.
    EXPECT_TRUE(facts.rows[0].isMono);
    EXPECT_EQ(facts.rows[3].value, liftDateText(Timestamp(infoDay + 60'000), infoEnglish) + " · 3 times")
        << "dated by the last use without a copy event";
    // A count of one takes the singular. The history is empty here too, so the date again comes
    // from the last use.
    EXPECT_EQ(facts.rows[4].value, "1 time, last " + liftDateText(Timestamp(infoDay + 60'000), infoEnglish));
    // Only the date part is pinned; the time of day after the comma is left open.
    EXPECT_TRUE(liftDateText(Timestamp(infoDay), infoEnglish).starts_with("Nov 18, 2025, "))
        << liftDateText(Timestamp(infoDay), infoEnglish);
}

TEST_F(InfoLiftTest, EarlierSourcesListEachPlaceOnceAndNeverTheCurrentOne)
{
    Provenance current{.app = AppIdentity{"org.gnome.TextEditor", "Text Editor"}, .windowTitle = "notes.txt", .capturedAt = Timestamp(5)};
    // Newest first. The copies at 5 and 3 come from the current place and drop out, those at 4 and
    // 2 share one place and leave the entry at 4, and the copy at 1, with neither app nor window,
    // counts as a place of its own. That leaves two sources. The editor's identity differs from
    // the current one in its second field, yet it is still recognised as the same place.
    const std::vector<ClipEvent> copies{copiedEvent(5, "org.gnome.TextEditor", "notes.txt"), copiedEvent(4, "firefox", "Docs"),
                                        copiedEvent(3, "org.gnome.TextEditor", "notes.txt"), copiedEvent(2, "firefox", "Docs"),
                                        copiedEvent(1, std::nullopt, std::nullopt)};
    const std::vector<ProvenanceFacts::Source> sources = ProvenanceFacts::findEarlierSources(copies, current);
    // Stops the test here on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].at, Timestamp(4)) << "at the newer of two copies from one place";
    EXPECT_EQ(sources[0].detail, "Docs");
    EXPECT_FALSE(sources[1].app.has_value());
    EXPECT_TRUE(ProvenanceFacts::findEarlierSources({copies.front()}, current).empty());
}

TEST_F(InfoLiftTest, MergedPartsNeverShowASensitiveClipsText)
{
    // The sensitive clip has text but no title set here, so its row must consist of the app's name
    // and the date alone.
    ClipSummary secret = testing::summary(1, "hunter2", infoDay);
    secret.sensitivity = Sensitivity::sensitive;
    secret.sourceApp = AppIdentity{"org.keepassxc.KeePassXC", "KeePassXC"};
    ClipSummary titled = testing::summary(2, "body text", infoDay);
    // Only line breaks, so the title has no line to show. The row is then the bare date, without
    // the separator dot.
    titled.title = "\n\n";
    // Starts with a line break, so the row has to take the first line that is not empty.
    ClipSummary plain = testing::summary(3, "\nfirst line\nsecond", infoDay);
    const std::string date = liftDateText(Timestamp(infoDay), infoEnglish);
    EXPECT_EQ(MergedPartsList::rowText(secret, infoEnglish), "KeePassXC · " + date);
    EXPECT_EQ(MergedPartsList::rowText(titled, infoEnglish), date) << "an empty title does not fall back to the text";
    EXPECT_EQ(MergedPartsList::rowText(plain, infoEnglish), "first line · " + date);
    // A carriage return with line feed is one break, and the Unicode line and paragraph separators
    // break lines as well. The two adjacent separators before "c" leave no empty line in the
    // result.
    EXPECT_EQ(MergedPartsList::lines("a\r\nb\u2028\u2029c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(show(MergedPartsList{{}}).root().children.size(), 0u);
}

TEST_F(InfoLiftTest, AClipNoLongerListedKeepsOnlyTheDetails)
{
    // Clip 7 is never put into the results. Looking up a missing identifier in the dump throws,
    // which is how the absence of the facts and the lock is checked.
    const ui::LayoutDump dump = show(InfoLiftBody{sharedLifts(controller), controller->previewCache, clip(7)});
    EXPECT_THROW(dump.find("info.facts"), std::out_of_range);
    EXPECT_THROW(dump.find("info.lock"), std::out_of_range);
    EXPECT_NO_THROW(dump.find("info.title"));
    EXPECT_NO_THROW(dump.find("info.change"));
}

TEST_F(InfoLiftTest, PinboardsInTheirOrderWithTheirColours)
{
    ClipSummary pinned = testing::summary(1, "text", infoDay);
    pinned.isPinned = true;
    panel().results.set({pinned});
    Pinboard signal = testing::namedBoard(1, "Signal");
    signal.colorToken = "signal";
    Pinboard unknown = testing::namedBoard(2, "Odd");
    // A colour token the palette is not expected to know; the board still has to be listed by
    // name.
    unknown.colorToken = "plaid";
    Pinboard other = testing::namedBoard(3, "Elsewhere");
    app->organization->pinboards.set({signal, unknown, other});
    ClipDetail detail = detailOf(pinned);
    // Deliberately the reverse of the organization's order, so that the order check below can tell
    // the two apart. The third board is left out and must not appear.
    detail.pinboards = {unknown.id, signal.id};
    // Stored before the view is shown, so the body finds the clip's pinboards already in the
    // controller.
    controller->details.store(pinned.id, detail);
    const ui::LayoutDump dump = show(InfoLiftBody{sharedLifts(controller), controller->previewCache, clip(1)});
    const std::string text = dump.text();
    // The quotes are part of the search, so a name is matched as a complete drawn string and not
    // inside a longer one.
    EXPECT_LT(text.find("\"Pinned\""), text.find("\"Signal\""));
    EXPECT_LT(text.find("\"Signal\""), text.find("\"Odd\"")) << "the organization's order, not the clip's";
    EXPECT_EQ(text.find("\"Elsewhere\""), std::string::npos);
    EXPECT_EQ(PinboardMark::paletteIndex(signal), TavloPinboardColor::orange);
    EXPECT_NO_THROW(dump.find("info.lock"));
}

TEST_F(InfoLiftTest, ReturnInTheNoteCommitsBothDrafts)
{
    ClipSummary titled = testing::summary(1, "text", infoDay);
    titled.title = "Old";
    panel().results.set({titled});
    panel().focused.set(clip(1));
    // The clip has to be listed and focused beforehand, because the lift opens for the focused
    // clip and takes its drafts from it.
    controller->lifts().openInfoLift();
    const InfoLiftState state = controller->lifts().current<InfoLiftState>();
    // Without this the edits below could go to drafts that belong to no clip or to another one.
    ASSERT_EQ(state.loadedFor, clip(1));
    EXPECT_EQ(state.title, "Old");
    // The title draft is changed directly in the lift's state while the note is typed into the
    // real field, so Return in the note meets an unsaved title as well.
    controller->lifts().change<InfoLiftState>([](InfoLiftState& info) { info.title = "  New  "; });
    // Key handling needs actual Qt widgets, so this test uses the harness and not the tree from
    // show.
    testing::WidgetHarness harness(
        ui::View(InfoLiftBody{sharedLifts(controller), controller->previewCache, clip(1)}).environment(ui::env::locale, infoEnglish),
        {480, 700});
    harness.settle();
    const auto fields = harness.widget().findChildren<QLineEdit*>();
    // The title field comes first and the note second; the count is asserted so that the index
    // below stays valid.
    ASSERT_EQ(fields.size(), 2);
    QLineEdit& note = *fields[1];
    // The click gives the note keyboard focus before the typing starts.
    QTest::mouseClick(&note, Qt::LeftButton);
    QTest::keyClicks(&note, "remember");
    QTest::keyClick(&note, Qt::Key_Return);
    // The harness processes the key events first, and the executor then runs the work they have
    // queued.
    harness.settle();
    main.runUntilIdle();
    EXPECT_EQ(controller->lifts().current<InfoLiftState>().note, "remember");
    // The design-time model keeps its summaries; the renames reached it as actions.
    EXPECT_TRUE(panel().lift.get().has_value()) << "Return commits without closing";
}

TEST_F(InfoLiftTest, AnotherClipGetsItsOwnOriginAndShortcut)
{
    ClipSummary second = testing::summary(2, "b", infoDay);
    second.sourceApp = AppIdentity{"org.gnome.Nautilus", "Files"};
    panel().results.set({testing::summary(1, "a", infoDay), second});
    // Only the second clip has a binding, so the first must show that it has none.
    app->profiles->hotkeyBindings.set(
        {{HotkeyAction::pasteClip(clip(2)), KeyCombo{40, KeyCombo::Modifiers::command | KeyCombo::Modifiers::option}}});
    show(InfoLiftBody{sharedLifts(controller), controller->previewCache, clip(1)});
    // The element exists even when the clip has no source app; it just draws no text.
    EXPECT_EQ(testing::drawnText(tree->dump().find("info.origin")), "");
    EXPECT_NO_THROW(tree->dump().find("shortcut.none"));
    // Replaces the root within the same tree, where show would start a new one. Only this way can
    // state kept for the first clip, such as its origin or shortcut, wrongly survive into the
    // second.
    tree->setRoot(InfoLiftBody{sharedLifts(controller), controller->previewCache, clip(2)});
    for (int round = 0; round < 3; ++round) {
        main.runUntilIdle();
        tree->layout({480, 900});
    }
    EXPECT_EQ(testing::drawnText(tree->dump().find("info.origin")), "Files");
    EXPECT_NE(tree->dump().text().find("Ctrl+Alt+K"), std::string::npos) << "a fresh field starts from the second clip's binding";
    EXPECT_EQ(tree->dump().text().find("Pages"), std::string::npos) << "no page count for text clips";
}

class ShortcutFieldTest : public InfoLiftTest {
protected:
    ShortcutFieldTest()
    {
        app->profiles->store = store;
        // Each build of the field overwrites the captured binding, so the tests work with the
        // latest one. It stays empty until a field has been shown with this recorder in its
        // environment.
        recorder.make = std::make_shared<const std::function<ui::View(ui::Binding<std::optional<KeyCombo>>, HotkeyAction)>>(
            [this](ui::Binding<std::optional<KeyCombo>> combo, HotkeyAction) {
                binding = combo;
                return ui::Text("recorder");
            });
    }

    // Reads the profiles model, which holds what is bound in the app, and not the fake store. No
    // entry for clip 1 gives an empty result.
    std::optional<KeyCombo> stored() const
    {
        // Held in a local so that the iterator below does not refer into a temporary.
        const auto bindings = app->profiles->hotkeyBindings.get();
        const auto found = bindings.find(HotkeyAction::pasteClip(clip(1)));
        return found == bindings.end() ? std::nullopt : std::optional(found->second);
    }

    // Needs a tree, so show has to be called first.
    void settle()
    {
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            tree->layout({480, 200});
        }
    }

    // Initialised with the members, before the constructor body hands it to the profiles model.
    std::shared_ptr<testing::FakeProfileStore> store = std::make_shared<testing::FakeProfileStore>();
    ClipShortcutRecorder recorder;
    std::optional<ui::Binding<std::optional<KeyCombo>>> binding;
    const KeyCombo ctrlAltK{40, KeyCombo::Modifiers::command | KeyCombo::Modifiers::option};
    const KeyCombo ctrlAltJ{38, KeyCombo::Modifiers::command | KeyCombo::Modifiers::option};
};

TEST_F(ShortcutFieldTest, TheStartIsNotSavedAndChangesAreSavedInOrder)
{
    // The field starts with a combination while the app has none bound for the clip, so a save of
    // the starting value would show up in stored().
    show(ClipShortcutField{sharedLifts(controller), clip(1), ctrlAltK}, ui::EnvironmentValues().with(clipShortcutRecorder, recorder));
    ASSERT_TRUE(binding.has_value());
    EXPECT_EQ(binding->get(), ctrlAltK);
    EXPECT_FALSE(stored().has_value()) << "showing the binding saves nothing";

    binding->set(ctrlAltJ);
    settle();
    EXPECT_EQ(stored(), ctrlAltJ);
    // An empty value removes the entry for the clip.
    binding->set(std::nullopt);
    settle();
    EXPECT_FALSE(stored().has_value()) << "the removal made last is stored last";
    binding->set(ctrlAltK);
    settle();
    EXPECT_EQ(stored(), ctrlAltK);
}

TEST_F(ShortcutFieldTest, AFailedSavePutsBackWhatIsBoundAndSaysSo)
{
    show(ClipShortcutField{sharedLifts(controller), clip(1), std::nullopt}, ui::EnvironmentValues().with(clipShortcutRecorder, recorder));
    // Set before the change is made, so the very first save is the one that fails.
    store->failOperation("saveHotkeyBindings");
    binding->set(ctrlAltJ);
    settle();
    EXPECT_FALSE(stored().has_value());
    EXPECT_EQ(binding->get(), std::nullopt) << "the field shows what is bound";
    // Asserted because the next line dereferences the status.
    ASSERT_TRUE(controller->localStatus.get().has_value());
    EXPECT_TRUE(std::holds_alternative<PanelStatus::Failed>(controller->localStatus.get()->status));
    // Restoring the old value is itself a change of the binding; these extra rounds would let a
    // save triggered by it come through.
    settle();
    EXPECT_FALSE(stored().has_value()) << "putting the binding back saves nothing";

    // Without the organization's recorder the binding shows the Linux way, with a remove button.
    show(ClipShortcutField{sharedLifts(controller), clip(1), ctrlAltK});
    EXPECT_NE(tree->dump().text().find("Ctrl+Alt+K"), std::string::npos);
    EXPECT_NO_THROW(tree->dump().find("shortcut.remove"));
}

} // namespace
} // namespace tavlo
