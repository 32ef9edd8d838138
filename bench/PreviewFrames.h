// What the clip row and clip card benchmarks share: sixty clips of mixed kinds (every sample of the
// previews' tests, in turn), a preview cache that already holds their analyses and answers every
// icon with a picture, a thumbnail loader that answers every thumbnail at once, and one frame of a
// view tree: laid out, its spoken labels built, drawn and painted at 2x into an image.
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/OffscreenRenderer.h"
#include "Platform/UI/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/ClipThumbnailLoader.h"

#include <QColor>
#include <memory>
#include <vector>

namespace tavlo::bench {

inline constexpr std::size_t previewCount = 60;
inline constexpr double previewScale = 2;

// The sixty clips. A page of another `variant` differs in every clip's use count, which no preview
// shows: every preview is evaluated anew and every text stays as it was.
std::vector<ClipSummary> mixedClips(int variant);

// A cache with the clips' analyses made, whose icons are one picture of 64 pixels; what it makes
// runs in the frames.
std::shared_ptr<ClipPreviewCache> preparedCache(const std::vector<ClipSummary>& clips);
// Every thumbnail at once: a picture of 256 × 160 pixels.
ClipThumbnailLoader readyThumbnails();

// What frames after the first share: an executor, and a measurer and renderer that keep what earlier
// frames shaped and cached. Made before the tree: the tasks its views started end on the executor
// once the tree is gone.
struct PreviewPainting {
    PreviewPainting() = default;
    PreviewPainting(const PreviewPainting&) = delete;
    PreviewPainting& operator=(const PreviewPainting&) = delete;
    ~PreviewPainting() { executor.runUntilIdle(); }

    ManualExecutor executor;
    ui::QtTextMeasurer measurer;
    ui::OffscreenRenderer renderer{measurer};
};

// One frame of the tree at `size`: the layout, the accessibility tree with the spoken labels, the
// display list, and the painting at 2x. Work the views started (thumbnails) runs before it paints.
ui::RasterImage paintFrame(ui::ViewTree& tree, PreviewPainting& painting, ui::Size size);

// The clips' kinds drawn by hand in the direct-painting baselines: a tint per clip.
QColor baselineTint(std::size_t index);

} // namespace tavlo::bench
