// What the clip row and clip card benchmarks share: sixty clips of mixed kinds (every sample of the
// previews' tests, in turn), a preview cache that already holds their analyses and answers every
// icon with a picture, a thumbnail loader that answers every thumbnail at once, and the measured
// work on a page of previews of those clips: its frames (laid out, its spoken labels built, drawn
// and painted at 2x into an image), its memory, and the direct QPainter baseline's frames.
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipPreviewCache.h"

#include <QColor>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace tavlo::bench {

inline constexpr std::size_t previewCount = 60;
inline constexpr double previewScale = 2;

// The density a benchmark's argument names: 0 compact, 1 comfortable.
ClipCardDensity densityOf(const benchmark::State& state);

// A page of previews at a density: its size, and the previews of the clips laid out as it shows
// them. Its frames show them under the environment every preview of the page reads (the density, a
// cache holding the analyses, thumbnails at once, a fixed now, English).
struct PreviewPage {
    ClipCardDensity density;
    ui::Size size;
    std::function<ui::View(const std::vector<ClipSummary>& clips)> previews;
};

// The sixty clips. A page of another `variant` differs in every clip's use count, which no preview
// shows: every preview is evaluated anew and every text stays as it was.
std::vector<ClipSummary> mixedClips(int variant);

// The first frame of the page, with no evaluated tree, shaped text or painting caches.
void coldFirstFrames(benchmark::State& state, const PreviewPage& page);
// Frames of the page, each evaluating every preview anew; `change`, when given, changes the clips
// before each frame instead (the frame number is its second argument). Reports the frames' median
// and 95th percentile as the counters `p50_ms` and `p95_ms`.
void frames(benchmark::State& state, const PreviewPage& page, const std::function<void(std::vector<ClipSummary>&, int)>& change = {});
// The heap the page holds once painted (tree, placed elements, text layouts, display list), as the
// counter `counter` in kilobytes.
void pageMemory(benchmark::State& state, const PreviewPage& page, const char* counter);
// Frames of the baseline: `draw` paints the page in points onto a white image at 2x.
void directPaintingFrames(benchmark::State& state, ui::Size size,
                          const std::function<void(QPainter&, const std::vector<ClipSummary>&)>& draw);

// The clips' kinds drawn by hand in the direct-painting baselines: a tint per clip.
QColor baselineTint(std::size_t index);

} // namespace tavlo::bench
