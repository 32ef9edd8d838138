// The entry view on manual executors with an analyser that records its calls: what the first
// evaluation shows, when the analysis arrives, who finds it in the cache, which clips are never
// analysed, an edit that keeps the key, and the one labelled element of each style.
#include "TavloPreviews/CardTesting.h"

#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/ClipPreviewCache.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::sampleSummary;

struct PreviewFixture {
    static inline const ui::FixedAdvanceMeasurer measurer;
    ManualExecutor main;
    ManualExecutor background;
    std::vector<std::string> analysed; // the preview previewTexts the analyser was given, in order
    std::shared_ptr<ClipPreviewCache> cache = ClipPreviewCache::make(ClipPreviewCache::Options{
        .background = &background,
        .analyser =
            [this](const ClipSummary& summary) {
                analysed.push_back(summary.previewText);
                return ClipAnalysis::analyze(summary);
            },
    });
    std::vector<std::unique_ptr<ui::ViewTree>> trees;

    // Tasks still queued end with the trees, not with the executors.
    ~PreviewFixture()
    {
        trees.clear();
        while (main.runUntilIdle() + background.runUntilIdle() > 0) { }
    }

    ui::ViewTree& show(ClipPreview preview)
    {
        trees.push_back(std::make_unique<ui::ViewTree>(ui::View(std::move(preview)).testTag("preview"), main, measurer,
                                                       testing::cardEnvironment().with(previews::env::clipPreviewCache, cache)));
        trees.back()->layout({400, 400});
        return *trees.back();
    }

    void settle()
    {
        while (main.runUntilIdle() + background.runUntilIdle() > 0) { }
        for (auto& tree : trees)
            tree->layout({400, 400});
    }
};

std::vector<std::string> previewTexts(const ui::ViewTree& tree)
{
    return testing::textsOf(tree.dump());
}

std::string previewLabel(const ui::ViewTree& tree)
{
    const ui::AccessibilityElement root = tree.accessibility();
    return root.children.size() == 1 ? root.children.front().label : "";
}

const ClipSummary jsonClip = sampleSummary(ContentKind::json, "{\"a\": 1, \"b\": 2, \"c\": 3}");

TEST(ClipPreview, AJSONCardIsCodeUntilTheAnalysisArrivesThenTheOutline)
{
    PreviewFixture fixture;
    ui::ViewTree& first = fixture.show(ClipPreview{jsonClip, std::nullopt, PreviewStyle::card});
    EXPECT_EQ(previewTexts(first), (std::vector<std::string>{jsonClip.previewText}));
    EXPECT_TRUE(previewLabel(first).starts_with("JSON, ")) << previewLabel(first);
    fixture.settle();
    EXPECT_EQ(fixture.analysed, (std::vector<std::string>{jsonClip.previewText}));
    EXPECT_EQ(previewTexts(first), (std::vector<std::string>{"Object \u00b7 3 keys", "a: 1", "b: 2", "c: 3"}));
    EXPECT_TRUE(previewLabel(first).starts_with("Object \u00b7 3 keys, ")) << previewLabel(first);

    // A second view finds it in the cache at once, and its task computes nothing.
    ui::ViewTree& second = fixture.show(ClipPreview{jsonClip, std::nullopt, PreviewStyle::row});
    EXPECT_TRUE(previewLabel(second).starts_with("Object \u00b7 3 keys, ")) << previewLabel(second);
    fixture.settle();
    EXPECT_EQ(fixture.analysed.size(), 1U);

    // An analysis the view computed itself outlives the cache; one it only found there leaves
    // with the cache's entry, and no task computes it again while the view stays.
    fixture.cache->removeAll();
    second.setRoot(ui::View(ClipPreview{jsonClip, std::nullopt, PreviewStyle::card}).testTag("preview"));
    fixture.settle();
    EXPECT_EQ(previewTexts(first).front(), "Object \u00b7 3 keys");
    EXPECT_TRUE(previewLabel(second).starts_with("JSON, ")) << previewLabel(second);
    EXPECT_EQ(fixture.analysed.size(), 1U);
}

TEST(ClipPreview, MaskedOneTimeAndUnanalysedKindsAreNeverAnalysed)
{
    const struct {
        std::string name;
        ClipSummary summary;
    } cases[] = {
        {"sensitive JSON", sampleSummary(ContentKind::json, "{\"key\": 1}", std::nullopt, Sensitivity::sensitive)},
        {"concealed JSON", sampleSummary(ContentKind::json, "{\"key\": 1}", std::nullopt, Sensitivity::concealed)},
        {"a one-time code", sampleSummary(ContentKind::text, "482913", std::nullopt, Sensitivity::oneTimeCode)},
        {"plain text that parses as JSON", sampleSummary(ContentKind::text, "{\"key\": 1}")},
        {"an identifier", sampleSummary(ContentKind::text, "123e4567-e89b-12d3-a456-426614174000", Facet{FacetKind::uuid, ""})},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_FALSE(ClipPreview::needsAnalysis(test.summary));
        PreviewFixture fixture;
        // Even an analysis already in the cache is not shown.
        ClipSummary unmasked = test.summary;
        unmasked.sensitivity = Sensitivity::none;
        spawnDetached(fixture.main, [](std::shared_ptr<ClipPreviewCache> cache, ClipSummary summary) -> Task<void> {
            co_await cache->computeAnalysis(std::move(summary));
        }(fixture.cache, unmasked));
        fixture.settle();
        ASSERT_EQ(fixture.analysed.size(), 1U);
        fixture.analysed.clear();
        ui::ViewTree& tree = fixture.show(ClipPreview{test.summary, std::nullopt, PreviewStyle::card});
        fixture.settle();
        EXPECT_TRUE(fixture.analysed.empty());
        for (const std::string& text : previewTexts(tree))
            EXPECT_EQ(text.find("key: 1"), std::string::npos) << text;
    }
}

TEST(ClipPreview, AnEditOfTheSameSizeKeepsTheKeySoItsAnalysisWaitsForTheViewToAppearAgain)
{
    PreviewFixture fixture;
    ui::ViewTree& tree = fixture.show(ClipPreview{jsonClip, std::nullopt, PreviewStyle::card});
    fixture.settle();
    ClipSummary edited = jsonClip;
    edited.previewText = "{\"x\": 1, \"y\": 2, \"z\": 3}";
    EXPECT_EQ(ClipPreview::analysisKey(edited), ClipPreview::analysisKey(jsonClip));
    tree.setRoot(ui::View(ClipPreview{edited, std::nullopt, PreviewStyle::card}).testTag("preview"));
    tree.layout({400, 400});
    EXPECT_EQ(previewTexts(tree), (std::vector<std::string>{edited.previewText}));
    // The key did not change, so the task does not run again while the view stays.
    fixture.settle();
    EXPECT_EQ(fixture.analysed, std::vector<std::string>{jsonClip.previewText});
    EXPECT_EQ(previewTexts(tree), (std::vector<std::string>{edited.previewText}));

    // Shown again, the view analyses the edited text.
    ui::ViewTree& again = fixture.show(ClipPreview{edited, std::nullopt, PreviewStyle::card});
    fixture.settle();
    EXPECT_EQ(fixture.analysed, (std::vector<std::string>{jsonClip.previewText, edited.previewText}));
    EXPECT_EQ(previewTexts(again).front(), "Object \u00b7 3 keys");
    EXPECT_EQ(previewTexts(again).back(), "z: 3");
}

TEST(ClipPreview, EachStyleIsOneElementLabelledWithTheSpokenLabelAtTheFixedNow)
{
    const ClipSummary note = sampleSummary(ContentKind::text, "Buy milk");
    const std::string spoken =
        ClipDescriptor(note, std::nullopt, std::optional<ClipAnalysis>()).accessibilityLabel(Locale("en_US"), testing::sampleNow);
    for (const PreviewStyle style : {PreviewStyle::row, PreviewStyle::card, PreviewStyle::detail}) {
        SCOPED_TRACE(static_cast<int>(style));
        PreviewFixture fixture;
        const ui::AccessibilityElement root = fixture.show(ClipPreview{note, std::nullopt, style}).accessibility();
        ASSERT_EQ(root.children.size(), 1U);
        EXPECT_EQ(root.children.front().label, spoken);
        // The row and the card speak as one; the detail keeps its previewTexts inside.
        EXPECT_EQ(root.children.front().children.empty(), style != PreviewStyle::detail);
    }
    EXPECT_NE(spoken.find("2 hours ago"), std::string::npos) << spoken;
}

} // namespace
} // namespace tavlo
