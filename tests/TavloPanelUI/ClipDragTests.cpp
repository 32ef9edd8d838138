// Dragging clips out of the panel: which clips go in which mode with which badge for each set of
// held keys, one drag per gesture, details loaded before the drag and no drag once the button
// was let go meanwhile, what the drag's one data object offers, and the loading of at most 200
// entries.
#include "PanelCommandTesting.h"

#include "Platform/UI/DragContent.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloPanelUI/ClipChrome.h"
#include "TavloPanelUI/ClipDragPlan.h"
#include "TavloPanelUI/ClipDragReference.h"
#include "TavloPanelUI/ClipDragSession.h"
#include "TavloPanelUI/PanelLabels.h"
#include "TavloPanelUI/PanelDragState.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

using Mods = ui::EventModifiers;

class RecordingStarter final : public ui::DragStarter {
public:
    void beginDrag(ui::DragRequest request) override { requests.push_back(std::move(request)); }
    std::vector<ui::DragRequest> requests;
};

class ClipDragTest : public PanelCommandTest {
protected:
    ClipDragTest() { openOver(numberedClips(3)); }

    ClipChrome chromeOf(std::uint32_t number) { return ClipChrome::make(controller, summary(number, "clip " + std::to_string(number))); }

    // Selects clips 3, 1, 2 in that order.
    void selectThree()
    {
        panel().selection.set({clip(1), clip(2), clip(3)});
        panel().selectionOrder.set({clip(3), clip(1), clip(2)});
    }

    ClipChrome::DragWindow window(bool buttonDown = true)
    {
        return {.starter = starter, .isButtonDown = [buttonDown] { return buttonDown; }, .render = nullptr};
    }

    std::shared_ptr<RecordingStarter> starter = std::make_shared<RecordingStarter>();
};

TEST_F(ClipDragTest, IdsModeAndBadgeFollowTheHeldKeys)
{
    struct Case {
        const char* name;
        bool selection;
        Mods held;
        std::vector<ClipID> ids;
        ClipDragPlan::Mode mode;
        std::optional<std::string> badge;
    };
    const std::vector<Case> cases{
        {"one clip, nothing held", false, Mods(), {clip(1)}, ClipDragPlan::Mode::plain, std::nullopt},
        {"one clip, Shift: no merge", false, Mods(Mods::shift), {clip(1)}, ClipDragPlan::Mode::plain, std::nullopt},
        {"one clip, Alt: its shape", false, Mods(Mods::option), {clip(1)}, ClipDragPlan::Mode::shaped, "shape"},
        {"three, Shift: merged", true, Mods(Mods::shift), {clip(3), clip(1), clip(2)}, ClipDragPlan::Mode::merged, "Merged"},
        {"three, Shift and Alt: merged wins", true, Mods(Mods::shift) | Mods::option, {clip(3), clip(1), clip(2)}, ClipDragPlan::Mode::merged, "Merged"},
        {"three, Alt: shaped", true, Mods(Mods::option), {clip(3), clip(1), clip(2)}, ClipDragPlan::Mode::shaped, "shape"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        panel().clearSelection();
        if (each.selection)
            selectThree();
        const ClipChrome chrome = chromeOf(1);
        EXPECT_EQ(chrome.dragClipIDs(), each.ids);
        EXPECT_EQ(ClipDragPlan::mode(each.held, each.ids.size()), each.mode);
        const ClipDragPreview preview = chrome.dragPreview(each.held);
        // "shape": the name of the resolved paste shape of the clip under the pointer.
        const std::optional<std::string> badge =
            each.badge == "shape" ? std::optional(shapeName(panel().resolveShape(chrome.clip).shape, controller->locale.get())) : each.badge;
        EXPECT_EQ(preview.badge, badge);
        ASSERT_EQ(preview.clips.size(), each.ids.size());
        EXPECT_EQ(preview.clips.front().id, each.ids.front()) << "the preview lists the clips in selection order";
    }
}

TEST_F(ClipDragTest, ASecondGestureChangeStartsNoSecondDrag)
{
    for (const std::uint32_t number : {1u, 2u, 3u})
        spawnDetached(main, controller->loadDetail(clip(number)));
    main.runUntilIdle();
    const ClipChrome chrome = chromeOf(2);
    chrome.beginDrag(window());
    chrome.beginDrag(window());
    main.runUntilIdle();
    ASSERT_EQ(starter->requests.size(), 1u);
    EXPECT_EQ(controller->dragState->clips.get(), std::vector{clip(2)});
    starter->requests.front().ended(true);
    main.runUntilIdle();
    EXPECT_TRUE(controller->dragState->clips.get().empty()) << "the drag's end resets the drag state";
}

TEST_F(ClipDragTest, LoadsMissingDetailsFirstAndStartsNothingOnceTheButtonIsUp)
{
    ASSERT_FALSE(controller->details.get().contains(clip(1)));
    chromeOf(1).beginDrag(window(/*buttonDown=*/false));
    main.runUntilIdle();
    EXPECT_TRUE(controller->details.get().contains(clip(1))) << "the detail was loaded";
    EXPECT_TRUE(starter->requests.empty()) << "released meanwhile: no drag";

    controller->dragState->reset();
    chromeOf(2).beginDrag(window());
    EXPECT_TRUE(starter->requests.empty()) << "waits for the detail";
    main.runUntilIdle();
    ASSERT_EQ(starter->requests.size(), 1u);
    const ui::DragContent& content = *starter->requests.front().content;
    EXPECT_EQ(content.publicTypes(), std::vector<std::string>{std::string(ClipDragPlan::plainTextMIME)});
    EXPECT_EQ(content.publicData(ClipDragPlan::plainTextMIME), "plainText: clip 2") << "the loaded text replaced the preview text";
    EXPECT_EQ(content.privateData(ClipDragReference::idLinesTypeName), clip(2).uuid().uuidString());
    EXPECT_EQ(ClipDragReference::decoded(*content.privateData(ClipDragReference::typeName)), ClipDragReference{{clip(2)}});
}

TEST_F(ClipDragTest, WhileLockedBothDragFormsCarryTheReferencesAlone)
{
    spawnDetached(main, controller->loadDetail(clip(2)));
    main.runUntilIdle();
    app->preferences->appLockEnabled.set(true);
    app->appLock->isLocked.set(true);
    const ClipChrome chrome = chromeOf(2);

    chrome.beginDrag(window());
    main.runUntilIdle();
    ASSERT_EQ(starter->requests.size(), 1u);
    const ui::DragContent& content = *starter->requests.front().content;
    EXPECT_TRUE(content.publicTypes().empty()) << "no preview text, no path";
    EXPECT_EQ(ClipDragReference::decoded(*content.privateData(ClipDragReference::typeName)), ClipDragReference{{clip(2)}});
    starter->requests.front().ended(false);
    main.runUntilIdle();

    const ui::ItemProvider provider = chrome.itemProvider(Mods());
    EXPECT_TRUE(provider.publicTypeNames().empty());
    EXPECT_TRUE(provider.hasType(ClipDragReference::typeName));
}

TEST(ClipDragPlanTest, CarriesOnlyClipsOfNoSensitivityButAlwaysTheReferences)
{
    ClipSummary secret = summary(1, "secret");
    secret.sensitivity = Sensitivity::sensitive;
    const std::unordered_map<ClipID, ClipSummary> summaries{{clip(1), secret}, {clip(2), summary(2, "two")}, {clip(3), summary(3, "three")}};
    const std::vector<ClipID> all{clip(1), clip(2), clip(3)};
    const std::vector<ClipDragPlan::Entry> plain = ClipDragPlan::entries(all, ClipDragPlan::Mode::plain, summaries, {});
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(ClipDragPlan::content(plain, all)->publicData(ClipDragPlan::plainTextMIME), "two\nthree");
    const std::vector<ClipDragPlan::Entry> merged = ClipDragPlan::entries(all, ClipDragPlan::Mode::merged, summaries, {});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged.front().clips, (std::vector{clip(2), clip(3)}));

    const std::vector<ClipDragPlan::Entry> none = ClipDragPlan::entries({clip(1)}, ClipDragPlan::Mode::plain, summaries, {});
    EXPECT_TRUE(none.empty());
    const std::shared_ptr<ui::DragContent> content = ClipDragPlan::content(none, {clip(1)});
    EXPECT_TRUE(content->publicTypes().empty()) << "nothing leaves the process";
    EXPECT_TRUE(content->hasPrivate(ClipDragReference::typeName)) << "the panel's own targets still take it";
}

Task<std::optional<std::string>> loadedText(std::shared_ptr<int> calls, ClipDragPlan::Entry entry)
{
    ++*calls;
    co_return "loaded " + entry.clips.front().uuid().uuidString().substr(0, 8);
}

TEST(ClipDragSessionTest, FillsTheFirst200EntriesOnly)
{
    ManualExecutor main;
    std::vector<ClipDragPlan::Entry> entries;
    std::vector<ClipID> ids;
    for (std::uint32_t number = 1; number <= 250; ++number) {
        ids.push_back(clip(number));
        entries.push_back(ClipDragPlan::Entry{.kind = ClipDragPlan::Entry::Kind::stored, .clips = {clip(number)}, .text = "p"});
    }
    auto session = std::make_shared<ClipDragSession>(std::weak_ptr<PanelController>(), entries, ids);
    const auto calls = std::make_shared<int>(0);
    session->startLoading(main, [calls](ClipDragPlan::Entry entry) { return loadedText(calls, std::move(entry)); });
    main.runUntilIdle();
    EXPECT_EQ(*calls, 200);
    const auto loaded = std::ranges::count_if(session->entries(), [](const ClipDragPlan::Entry& entry) { return entry.text != "p"; });
    EXPECT_EQ(loaded, 200);
    EXPECT_EQ(session->entries()[199].text.substr(0, 7), "loaded ");
    EXPECT_EQ(session->entries()[200].text, "p");
}

} // namespace
} // namespace tavlo::testing
