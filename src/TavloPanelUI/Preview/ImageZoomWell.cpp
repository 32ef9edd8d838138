#include "TavloPanelUI/Preview/ImageZoomWell.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"
#include "Platform/UI/Drawing/ZoomableImage.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDomain/ImageAnalyzing.h"
#include "TavloPanelUI/Clips/ClipImageLoader.h"
#include "TavloPanelUI/Preview/LiveTextImageText.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelDetailStrings.h"
#include "TavloPanelUI/Preview/ZoomingImageCoordinator.h"
#include "TavloPreviews/ClipPreview.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>

namespace tavlo {
namespace {

constexpr double cornerRadius = 8;
constexpr double barInset = 12;
constexpr double barHeight = 28;
constexpr double barSpacing = 4;
constexpr double barMargin = 6;
constexpr double itemSize = 24;
constexpr double levelWidth = 40;
// The panel's zoom chords, named as the desktop's keys are (Ctrl for the command modifier).
constexpr const char* zoomOutSuffix = " Ctrl+\u2212";
constexpr const char* zoomInSuffix = " Ctrl++";

// What the coordinator hears of the well after an evaluation: a new image, a fit request, or the
// magnification the bar or the panel's keys set.
struct ZoomInputs {
    const void* image = nullptr;
    int fitRequest = 0;
    double magnification = 1;
    bool operator==(const ZoomInputs&) const = default;
};

void applyMagnification(const std::optional<double>& magnification, const ui::State<double>& bound)
{
    if (magnification && std::abs(*magnification - bound.get()) > ZoomingImageCoordinator::tolerance)
        bound.set(*magnification);
}

// The Live Text found in an image, with the image it was found in, so that it never lies over
// another.
struct FoundText {
    const void* image = nullptr;
    ui::ImageText text;
    bool operator==(const FoundText&) const = default;
};

// One analysis per shown image: the task is the zoomed image's, so a new image or the image
// leaving cancels it and a late result is dropped. Whether images are analysed is read as the
// image shows; failures leave the image without Live Text.
Task<void> analyzeImage(PanelController* controller, SharedBitmap image, ui::State<FoundText> found)
{
    found.set(FoundText{});
    const PanelPlatform& platform = controller->platform();
    ImageAnalyzing* analyzer = platform.imageAnalyzer.get();
    if (!controller->analyzesImages.get() || analyzer == nullptr || !analyzer->isSupported())
        co_return;
    const void* identity = image.image.get();
    std::optional<ImageAnalysis> analysis;
    try {
        analysis = co_await analyzer->analyze(std::move(image));
    } catch (const CancellationError&) {
        throw;
    } catch (const std::exception&) {
    }
    // Decided before the hop back: once the application has ended, the main thread runs nothing,
    // and a task left waiting for it is never freed (recognition refused at quit ends here).
    co_await checkCancellation();
    if (!analysis)
        co_return;
    co_await platform.main.schedule();
    co_await checkCancellation();
    found.set(FoundText{identity, liveTextImageText(*analysis)});
}

// The image in the layer's zoomable image, its magnification bound to the well's: the coordinator
// fits it to the visible area, follows the well's steps about the view's middle and hears the
// user's pinches and Ctrl+wheel steps. Live Text found in it lies over it, inert while switched off.
ui::View zoomedImage(PanelController* controller, const SharedBitmap& box, const ui::State<double>& magnification, int fitRequest,
                     const std::shared_ptr<ZoomingImageCoordinator>& coordinator, const ui::State<FoundText>& found, bool liveText)
{
    const ui::Image picture = ui::Image::fromBitmap(box.image);
    const ui::Size pixels = picture.pixelSize();
    const FoundText& text = found.get();
    const auto identity = reinterpret_cast<std::uintptr_t>(box.image.get());
    return ui::ZoomableImage(
               {.image = picture,
                .accessibilityLabel = "",
                .magnification = magnification.get(),
                .onMagnifyEnded =
                    [coordinator, magnification](double reached) {
                        coordinator->magnifyEnded(reached);
                        applyMagnification(reached, magnification);
                    },
                .onFrameChanged = [coordinator, magnification](
                                      ui::Size visible) { applyMagnification(coordinator->frameChanged(visible), magnification); },
                .text = text.image == box.image.get() ? text.text : ui::ImageText{},
                .textInteractive = liveText})
        .accessibilityHidden()
        .task(ui::ViewID("liveText:" + std::to_string(identity)), [controller, box, found] { return analyzeImage(controller, box, found); })
        .onChange(
            // The bitmap, not the handle made above for this evaluation: a new handle is no new picture,
            // and taking it for one would fit the picture again after every step.
            ZoomInputs{box.image.get(), fitRequest, magnification.get()},
            [coordinator, magnification, pixels](const ZoomInputs& old, const ZoomInputs& now) {
                if (now.image != coordinator->image())
                    applyMagnification(coordinator->show(now.image, pixels), magnification);
                else if (now.fitRequest != old.fitRequest)
                    applyMagnification(coordinator->requestFit(now.fitRequest), magnification);
                else
                    coordinator->bindingChanged(now.magnification);
            },
            true)
        .testTag("zoomWell.image");
}

ui::View barButton(std::string_view symbol, std::string label, std::string tooltip, std::function<void()> action, std::string tag)
{
    return ui::Button(std::move(action),
                      ui::Symbol(std::string(symbol), 12, ui::Font::Weight::medium)
                          .foregroundStyle(TavloColor::textOnMedia())
                          .frame(ui::FixedFrame{.width = itemSize, .height = itemSize})
                          .contentShape(ui::Rectangle()))
        .buttonStyle(ui::plainButtonStyle())
        .help(std::move(tooltip))
        .accessibilityLabel(std::move(label))
        .testTag(std::move(tag));
}

ui::View controlBar(const ui::State<double>& magnification, const ui::State<int>& fitRequest, const ui::State<bool>& liveText,
                    const Locale& locale)
{
    const std::string zoomOut = PanelUIStrings::detailImageZoomOut(locale);
    const std::string zoomIn = PanelUIStrings::detailImageZoomIn(locale);
    const std::string live = PanelUIStrings::detailImageLiveText(locale);
    ui::View liveButton = barButton(
        TavloSymbol::liveText, live, live, [liveText] { liveText.set(!liveText.get()); }, "zoomWell.liveText");
    if (liveText.get())
        liveButton = liveButton.accessibilityAddTraits(ui::AccessibilityTraits::selected);
    const ui::View row = ui::HStack(
        ui::HStackLayout{.spacing = barSpacing},
        {barButton(
             TavloSymbol::zoomOut, zoomOut, zoomOut + zoomOutSuffix,
             [magnification] { magnification.set(ImageZoomWell::steppedMagnification(false, magnification.get())); }, "zoomWell.zoomOut"),
         ui::Text(ImageZoomWell::zoomLevelText(magnification.get(), locale))
             .modifier(tavloFont(TavloFont::meta))
             .foregroundStyle(TavloColor::textOnMedia())
             .frame(ui::FrameLimits{.minWidth = levelWidth})
             .testTag("zoomWell.level"),
         barButton(
             TavloSymbol::zoomIn, zoomIn, zoomIn + zoomInSuffix,
             [magnification] { magnification.set(ImageZoomWell::steppedMagnification(true, magnification.get())); }, "zoomWell.zoomIn"),
         barButton(
             TavloSymbol::zoomToFit, PanelUIStrings::detailImageZoomToFit(locale), PanelUIStrings::detailImageZoomToFit(locale),
             [fitRequest] { fitRequest.set(fitRequest.get() + 1); }, "zoomWell.fit"),
         std::move(liveButton)});
    // Clear glass over a picture dims what lies under it, so that the white glyphs read over light
    // and dark pictures alike: over the panel's light glass they vanished on a white picture.
    return row.padding(ui::EdgeInsets{.leading = barMargin, .trailing = barMargin})
        .frame(ui::FixedFrame{.height = barHeight})
        .background(ui::Capsule().fill(TavloColor::mediaControlSolid()))
        .testTag("zoomWell.bar");
}

Task<void> loadImage(PanelController* controller, ClipSummary clip, ui::State<std::optional<SharedBitmap>> image)
{
    image.set(std::nullopt);
    std::optional<SharedBitmap> loaded =
        co_await ClipImageLoader::load(std::move(clip), controller->app->panel, controller->platform().mediaDecoding);
    if (loaded && loaded->image && loaded->image->width > 0 && loaded->image->height > 0)
        image.set(std::move(loaded));
}

} // namespace

bool ImageZoomWell::canShow(const ClipSummary& summary)
{
    return summary.kind == ContentKind::image && summary.sensitivity == Sensitivity::none;
}

double ImageZoomWell::steppedMagnification(bool zoomIn, double from)
{
    if (zoomIn) {
        const double above = from + ZoomingImageCoordinator::tolerance;
        for (auto step = zoomSteps.begin() + 1; step != zoomSteps.end() - 1; ++step) {
            if (*step > above)
                return *step;
        }
        return zoomSteps.back();
    }
    const double below = from - ZoomingImageCoordinator::tolerance;
    for (auto step = zoomSteps.rbegin(); step != zoomSteps.rend() - 1; ++step) {
        if (*step < below)
            return *step;
    }
    return zoomSteps.front();
}

std::string ImageZoomWell::zoomLevelText(double magnification, const Locale& locale)
{
    return PanelUIStrings::detailImageZoomLevel(std::llround(magnification * 100), locale);
}

ui::View ImageZoomWell::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    context.observe(controller->details.entry(clip.id));
    context.observe(controller->zoomRequest);
    const ui::State<std::optional<SharedBitmap>> image = context.state(std::optional<SharedBitmap>());
    const ui::State<double> magnification = context.state(1.0);
    const ui::State<int> fitRequest = context.state(0);
    const ui::State<bool> liveText = context.state(true);
    const ui::State<std::shared_ptr<ZoomingImageCoordinator>> coordinator = context.state(std::make_shared<ZoomingImageCoordinator>());
    const ui::State<FoundText> found = context.state(FoundText{});

    const std::optional<SharedBitmap>& shown = preloaded ? preloaded : image.get();
    ui::View content;
    if (shown && shown->image) {
        content = ui::ZStack(ui::Alignment::bottomTrailing,
                             {zoomedImage(controller, *shown, magnification, fitRequest.get(), coordinator.get(), found, liveText.get()),
                              controlBar(magnification, fitRequest, liveText, locale)
                                  .environment(ui::env::floatsOverHostedWidgets, true)
                                  .padding(barInset)});
    } else {
        content = ui::View(ClipPreview{clip, controller->details.get(clip.id), PreviewStyle::detail});
    }
    PanelController* owner = controller;
    const ClipSummary summary = clip;
    const bool followsKeys = followsPanelKeys;
    ui::View well =
        content.frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
            .background(ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceCard()))
            .clipShape(ui::RoundedRectangle(cornerRadius))
            .modifier(tavloBorder(TavloColor::lineCard(), cornerRadius))
            .onChange(controller->zoomRequest.get(),
                      [owner, followsKeys, magnification](const auto&, const std::optional<PanelController::ImageZoomRequest>& now) {
                          if (!followsKeys || !now)
                              return;
                          owner->zoomRequest.set(std::nullopt);
                          magnification.set(steppedMagnification(*now == PanelController::ImageZoomRequest::zoomIn, magnification.get()));
                      });
    if (!preloaded)
        well = well.task(ui::ViewID("zoomWell:" + clip.id.uuid().uuidString()),
                         [owner, summary, image] { return loadImage(owner, summary, image); });
    return well.testTag("zoomWell");
}

} // namespace tavlo
