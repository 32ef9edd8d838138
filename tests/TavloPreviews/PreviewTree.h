// A preview laid out as a host shows it, for tests: on a manual executor with the fixed-advance
// measurer, a preview cache of its own whose icons are made on the same executor (each key asked
// is recorded, and every icon is a blank square), a thumbnail loader that answers none, and a
// fixed now and locale. Tasks the views started run when `settle` is called and end with the tree.
#pragma once

#include "DescriptorSamples.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/ViewTree.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

class PreviewTree {
public:
    explicit PreviewTree(ui::View view, ui::Proposal proposal = {1000, 1000}, ui::EnvironmentValues environment = {})
        : tree_(std::make_unique<ui::ViewTree>(std::move(view), executor_, measurer_,
                                               std::move(environment)
                                                   .with(previews::env::clipPreviewCache, cache_)
                                                   .with(previews::env::clipPreviewNow, std::optional<Timestamp>(sampleNow)))),
          proposal_(proposal)
    {
        tree_->layout(proposal_);
    }

    ~PreviewTree()
    {
        tree_.reset();
        executor_.runUntilIdle();
    }

    // Runs what the views started, then lays the tree out again.
    void settle()
    {
        executor_.runUntilIdle();
        tree_->layout(proposal_);
    }

    // A click at a point in the root's coordinates, routed as a window routes it.
    void click(ui::Point point)
    {
        ui::EventRouter router(*tree_);
        router.pointerPressed(point, 1, {});
        router.pointerReleased(point, {});
        settle();
    }

    ui::LayoutDump dump() const { return tree_->dump(); }
    ui::DisplayList displayList() const { return tree_->displayList(); }
    ui::AccessibilityElement accessibility() const { return tree_->accessibility(); }
    const std::vector<std::string>& iconsAsked() const { return *iconsAsked_; }

private:
    static inline const ui::FixedAdvanceMeasurer measurer_;
    ManualExecutor executor_;
    std::shared_ptr<std::vector<std::string>> iconsAsked_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ClipPreviewCache> cache_ = ClipPreviewCache::make(ClipPreviewCache::Options{
        .background = &executor_,
        .iconMaker = [asked = iconsAsked_](const ClipPreviewCache::IconKey& key) -> std::optional<SharedBitmap> {
            asked->push_back(key.cacheKey());
            const auto side = static_cast<std::int32_t>(key.pixels);
            return SharedBitmap{std::make_shared<const RGBABitmap>(RGBABitmap{
                side, side, static_cast<std::size_t>(side) * 4, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side) * 4)})};
        },
    });
    std::unique_ptr<ui::ViewTree> tree_;
    ui::Proposal proposal_;
};

inline const CardMetrics regularCard{ClipCardDensity::comfortable, TavloTextScale::medium, std::nullopt};
inline const CardMetrics compactCard{ClipCardDensity::compact, TavloTextScale::medium, std::nullopt};

// A descriptor as the cards get it, without an analysis.
inline ClipDescriptor plainDescriptor(ClipSummary summary, std::optional<ClipDetail> detail = std::nullopt)
{
    return ClipDescriptor(std::move(summary), std::move(detail), std::optional<ClipAnalysis>());
}

// The texts a display list draws, in drawing order.
inline std::vector<std::string> textsOf(const ui::DisplayList& list)
{
    std::vector<std::string> texts;
    for (const ui::TextItem* item : list.all<ui::TextItem>())
        texts.push_back(item->text);
    return texts;
}

} // namespace tavlo::testing
