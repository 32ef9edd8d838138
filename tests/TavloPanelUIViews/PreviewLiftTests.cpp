// The Preview Lift's content over the real panel controller: the clip content well's two faces
// (shape text, always left to right; the clip's own preview), revealing only when all three
// conditions hold, and a revealed text cut to 4,096 characters.
#include "TavloPanelUI/ClipContentWell.h"

#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloPanelUIViews/DrawnText.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/FixedAdvanceMeasurer.h"
#include "Platform/UI/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/PanelController.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class PreviewLiftTest : public testing::PanelControllerTest {
protected:
    PreviewLiftTest() { controller = make(); }

    ui::LayoutDump show(ui::View view, ui::EnvironmentValues environment = {})
    {
        tree.emplace(std::move(view), main, measurer, environment.with(ui::env::locale, Locale("en_US")));
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            tree->layout({600, 400});
        }
        return tree->dump();
    }

    void chooseShapeText(const ClipSummary& clip, PasteShape shape, std::string text)
    {
        panel().focused.set(clip.id);
        panel().activeShape.set(shape);
        auto previews = controller->shapePreviews.get();
        previews[clip.id] = {shape, std::move(text)};
        controller->shapePreviews.set(std::move(previews));
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(PreviewLiftTest, TheWellShowsTheChosenShapeTextLeftToRightElseTheClipsOwnPreview)
{
    ClipSummary clip = testing::summary(1, "# Title");
    panel().results.set({clip});
    ui::LayoutDump dump = show(ClipContentWell{controller, clip});
    EXPECT_NO_THROW(dump.find("well.preview"));
    EXPECT_THROW(dump.find("well.shapeText"), std::out_of_range);

    chooseShapeText(clip, PasteShape::codeBlock, "```\n# Title\n```");
    dump = show(ClipContentWell{controller, clip}, ui::EnvironmentValues().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft));
    const ui::LayoutDump::Node& text = dump.find("well.shapeText");
    EXPECT_EQ(testing::drawnText(text), "```\n# Title\n```");
    EXPECT_THROW(dump.find("well.preview"), std::out_of_range);
    const ui::Point origin = text.children.at(0).children.at(0).children.at(0).frame.origin;
    EXPECT_EQ(origin, (ui::Point{12, 12})) << "top left, 12 in, even right to left\n" << dump.text();

    panel().activeShape.set(PasteShape::original);
    EXPECT_NO_THROW(show(ClipContentWell{controller, clip}).find("well.preview")) << "Original shows the clip itself again";
}

TEST_F(PreviewLiftTest, RevealingNeedsAllThreeConditionsAndCutsTheTextTo4096Characters)
{
    ClipSummary secret = testing::summary(1, "••••");
    secret.sensitivity = Sensitivity::sensitive;
    ClipSummary code = testing::summary(2, "123456");
    code.sensitivity = Sensitivity::oneTimeCode;
    std::string longText;
    for (int index = 0; index < 10'000; ++index)
        longText += "é";

    struct Case {
        const char* name;
        ClipSummary clip;
        bool controllerReveals;
        bool textLoaded;
        bool revealed;
    };
    for (const Case& check : {Case{"all three", secret, true, true, true}, Case{"not revealed by the controller", secret, false, true, false},
                              Case{"no revealed text", secret, true, false, false}, Case{"a one-time code never needs it", code, true, true, false}}) {
        panel().focused.set(check.clip.id);
        controller->revealsSensitive.set(check.controllerReveals);
        controller->revealedTexts.set(check.textLoaded ? std::unordered_map<ClipID, std::string>{{check.clip.id, longText}}
                                                       : std::unordered_map<ClipID, std::string>{});
        const ClipContentWell::Shown shown = ClipContentWell::shown(*controller, check.clip);
        EXPECT_EQ(shown.revealed, check.revealed) << check.name;
        if (check.revealed)
            EXPECT_EQ(shown.summary.previewText.size(), 4096U * 2) << "4,096 characters, not bytes";
        else
            EXPECT_EQ(shown.summary, check.clip) << check.name << ": the summary stays as it is";
    }
}

} // namespace
} // namespace tavlo
