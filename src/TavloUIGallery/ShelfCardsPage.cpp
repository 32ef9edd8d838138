/*
 * Draws sample clips as shelf cards backed by a real panel controller whose time is fixed. The
 * first use of the shared panel builds the samples, the model and the controller with its filled
 * preview cache; later uses get the same panel. The view then asks that controller for each card's
 * state, while the page hands the cache, the fixed moment and a fixed locale to the cards through
 * the environment. All times must come from the one constant, or ages would vary from run to run.
 */
#include "TavloUIGallery/ShelfCardsPage.h"

#include "TavloUIGallery/GallerySamples.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDomain/SecretDescription.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Controller/PanelTiming.h"
#include "TavloPanelUI/Shelf/ShelfCard.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloSupport/TimeSource.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::gallery {
namespace {

using namespace ui;

// 2024-05-06 09:00 UTC: every relative time and countdown of the page is seen from here.
constexpr Timestamp shelfNow{1'714'986'000'000};
constexpr double shelfSpacing = 12;

// Answers each request for the current time with the page's moment, so the controller agrees with
// the moment given to the previews.
class StillTime final : public TimeSource {
public:
    Timestamp now() const override { return shelfNow; }
};

// Declared ahead because the first member of ShelfPanel is initialised by calling it.
std::vector<ClipSummary> shelfSamples();

// The panel the cards ask for their cell state, with the samples analysed in its preview cache
// before any card asks (a snapshot runs no task). It lives as long as the program: a card's body
// may run whenever the gallery draws.
struct ShelfPanel {
    // Members are initialised in the order they are declared, and the later ones use the earlier:
    // the model takes the executors and the clock, the controller takes all of these and the
    // clips. Moving a member below one that uses it would hand out an object not yet constructed.
    std::vector<ClipSummary> clips = shelfSamples();
    // Nothing on this page runs the two executors or advances the clock, so work queued on them
    // stays queued.
    ManualExecutor main;
    VirtualClock clock;
    ManualExecutor background;
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::empty, AppModel::Runtime{main, clock, background});
    std::shared_ptr<PanelController> controller =
        PanelController::make(app, PanelTiming::standard(clock),
                              PanelPlatform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                                            .clock = clock,
                                            .time = std::make_shared<StillTime>(),
                                            .log = Logger("com.pemtar.Tavlo", "Gallery"),
                                            .main = main,
                                            .background = &background},
                              analysedCache(clips));

    static ShelfPanel& shared()
    {
        // Built on the first call and deliberately never deleted, so no destructor runs at exit
        // while views may still hold the controller.
        static ShelfPanel* const panel = new ShelfPanel();
        return *panel;
    }
};

std::vector<ClipSummary> shelfSamples()
{
    // Facet and sensitivity have defaults, so an ordinary sample gives only its kind and text.
    struct Sample {
        ContentKind kind;
        std::string text;
        std::optional<Facet> facet = std::nullopt;
        Sensitivity sensitivity = Sensitivity::none;
    };
    // The concealed sample sets both the password facet and the sensitivity; the text itself is
    // still passed on, so hiding it is left to the card.
    const std::vector<Sample> samples{
        {ContentKind::text, "Lunch at noon?"},
        {ContentKind::text,
         "The quarterly review moved to Thursday. Please bring the figures for the northern region and the draft of the partner "
         "agreement."},
        {ContentKind::code, "func greet(name: String) -> String {\n    return \"Hello, \\(name)\"\n}",
         Facet{FacetKind::codeLanguage, "swift"}},
        {ContentKind::link, "https://www.example.com/docs/getting-started"},
        {ContentKind::color, "#3A7BD5"},
        {ContentKind::email, "ada.lovelace@example.com", Facet{FacetKind::email, "ada.lovelace@example.com"}},
        {ContentKind::text, "hunter2-correct-horse-battery", SecretDescription{SecretDescription::Kind::password, std::nullopt}.facet(),
         Sensitivity::concealed},
        {ContentKind::file, "/home/ada/Documents/report.pdf"},
    };
    std::vector<ClipSummary> clips;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const Sample& sample = samples[index];
        // The index gives each sample a number of its own, and shelfNow is the same moment the
        // page treats as now.
        clips.push_back(gallerySummary(static_cast<int>(index), sample.kind, sample.text, sample.facet, sample.sensitivity, shelfNow));
    }
    return clips;
}

struct ShelfCardsView {
    View body(Context& context) const
    {
        const std::shared_ptr<PanelController>& controller = ShelfPanel::shared().controller;
        const std::vector<ClipSummary>& clips = ShelfPanel::shared().clips;
        std::vector<View> lines;
        // Each density adds two entries, its name as a heading and then its row of cards, so the
        // stack ends up with four.
        for (const ClipCardDensity density : {ClipCardDensity::compact, ClipCardDensity::comfortable}) {
            std::vector<View> cards;
            for (const ClipSummary& clip : clips)
                cards.push_back(ShelfCard{controller, clip, controller->cellState(clip), density});
            // Colours are resolved inside body because they depend on the context the view is
            // drawn in.
            lines.push_back(Text(std::string(rawValue(density)))
                                .modifier(tavloFont(TavloFont::sectionHeader))
                                .foregroundStyle(TavloColor::textSecondary().resolve(context)));
            lines.push_back(HStack({.alignment = VerticalAlignment::top, .spacing = shelfSpacing}, std::move(cards)));
        }
        // The frame without upper limits grows to the whole page and holds the lines in the top
        // leading corner. The background comes after it and so covers the page, not just the
        // cards.
        return VStack({.alignment = HorizontalAlignment::leading, .spacing = shelfSpacing}, std::move(lines))
            .padding(16)
            .frame(FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(),
                               .maxHeight = std::numeric_limits<double>::infinity(),
                               .alignment = Alignment::topLeading})
            .background(Rectangle().fill(TavloColor::surfaceWindow().resolve(context)));
    }

    // There are no fields to compare, so two of these views are equal at all times.
    bool operator==(const ShelfCardsView&) const = default;
};

} // namespace

GalleryPage shelfCardsPage()
{
    // Calling shared() here builds the panel if no one has yet. The fixed locale keeps the wording
    // independent of the machine's settings.
    return {"shelf-cards", {1800, 430}, [](OffscreenRenderer&) {
                return View(ShelfCardsView{})
                    .environment(previews::env::clipPreviewCache, ShelfPanel::shared().controller->previewCache)
                    .environment(previews::env::clipPreviewNow, std::optional(shelfNow))
                    .environment(ui::env::locale, Locale("en_US"));
            }};
}

} // namespace tavlo::gallery
