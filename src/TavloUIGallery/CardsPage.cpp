// Samples are analysed before the page is built, into a cache of the page's own, so a snapshot
// (which runs no task) shows them analysed; a window's previews find them there too.
#include "TavloUIGallery/CardsPage.h"

#include "TavloUIGallery/GalleryLibrary.h"
#include "TavloUIGallery/GallerySamples.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/SecretDescription.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Text/Text.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::gallery {
namespace {

using namespace ui;

// 2024-05-06 09:00 UTC: every relative time and countdown of the page is seen from here.
constexpr Timestamp cardsNow{1'714'986'000'000};
constexpr std::int64_t cardsMinute = 60'000;
constexpr int cardsPerLine = 7;
constexpr double cardsSpacing = 12;
constexpr double cardsRowWidth = 420;

struct CardsSample {
    ContentKind kind;
    std::string text;
    std::optional<Facet> facet = std::nullopt;
    Sensitivity sensitivity = Sensitivity::none;
    std::optional<std::int64_t> expiresInMinutes = std::nullopt;
    // Shown as the panel shows it while Alt is held.
    bool revealed = false;
};

struct CardsClip {
    ClipSummary summary;
    bool revealed = false;

    bool operator==(const CardsClip&) const = default;
};

ClipSummary cardsSummary(int number, const CardsSample& sample)
{
    ClipSummary summary = gallerySummary(number, sample.kind, sample.text, sample.facet, sample.sensitivity, cardsNow);
    if (sample.expiresInMinutes)
        summary.expiresAt = Timestamp(cardsNow.milliseconds + *sample.expiresInMinutes * cardsMinute / 2);
    return summary;
}

std::vector<CardsClip> cardsSamples()
{
    const std::vector<CardsSample> samples{
        {ContentKind::text, "Lunch at noon?"},
        {ContentKind::text,
         "The quarterly review moved to Thursday. Please bring the figures for the northern region and the draft of the "
         "partner agreement, and send the slides to everyone by Wednesday evening so we can read them before the meeting."},
        {ContentKind::text, "name  role  city\nAda  engineer  London\nAlan  scientist  Wilmslow\nGrace  admiral  Arlington"},
        {ContentKind::text,
         "# Release notes\nThe **search** is faster and *quieter*.\n- Fixed `paste` in terminals\n- ~~Old menu~~ removed",
         Facet{FacetKind::markdown, ""}},
        {ContentKind::code,
         "func greet(name: String) -> String {\n    let message = \"Hello, \\(name)\"\n    return message // friendly\n}",
         Facet{FacetKind::codeLanguage, "swift"}},
        {ContentKind::code, "git log --oneline --graph | head -n 20", Facet{FacetKind::shellCommand, ""}},
        {ContentKind::json,
         "{\"name\": \"Tavlo\", \"version\": 3, \"tags\": [\"clipboard\", \"linux\"], \"stable\": true, \"notes\": null}"},
        {ContentKind::json, "{\n  \"name\": \"Tavlo\",\n  \"version\" 3\n}"},
        {ContentKind::text, "city,country,population\nIstanbul,Turkey,15655924\nLondon,United Kingdom,8866180\nTokyo,Japan,13988129",
         Facet{FacetKind::csv, ""}},
        {ContentKind::text, "123e4567-e89b-12d3-a456-426614174000", Facet{FacetKind::uuid, ""}},
        {ContentKind::text, "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", Facet{FacetKind::hash, ""}},
        {ContentKind::text, "4242 4242 4242 4242", SecretDescription{SecretDescription::Kind::creditCard, "4242"}.facet(),
         Sensitivity::sensitive},
        {ContentKind::text, "hunter2-correct-horse-battery", SecretDescription{SecretDescription::Kind::password, std::nullopt}.facet(),
         Sensitivity::concealed},
        {ContentKind::text, "hunter2-correct-horse-battery", SecretDescription{SecretDescription::Kind::password, std::nullopt}.facet(),
         Sensitivity::concealed, std::nullopt, true},
        {ContentKind::text, "482913", std::nullopt, Sensitivity::oneTimeCode, 1},
        {ContentKind::link, "https://www.example.com/docs/getting-started"},
        {ContentKind::email, "ada.lovelace@example.com", Facet{FacetKind::email, "ada.lovelace@example.com"}},
        {ContentKind::phone, "+44 20 7946 0018", Facet{FacetKind::phone, "+44 20 7946 0018"}},
        {ContentKind::address, "221B Baker Street, Marylebone, London NW1 6XE, United Kingdom", Facet{FacetKind::address, ""}},
        {ContentKind::color, "#3A7BD5"},
        {ContentKind::color, "rgba(214, 48, 49, 0.5)"},
        {ContentKind::date, "2024-05-06", Facet{FacetKind::date, "2024-05-06"}},
        {ContentKind::date, "2024-05-07T14:30", Facet{FacetKind::date, "2024-05-07T14:30"}},
        {ContentKind::text, "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiJhZGFAZXhhbXBsZS5jb20iLCJleHAiOjE3MTUwNDAwMDB9.c2lnbmF0dXJl",
         Facet{FacetKind::jwt, ""}},
        {ContentKind::emoji, "\U0001F680"},
        {ContentKind::image, ""},
        {ContentKind::file, "/home/ada/Documents/report.pdf"},
        {ContentKind::filePath, "/home/ada/Documents/Projects/Tavlo/src/notes.md", Facet{FacetKind::filePath, ""}},
    };
    std::vector<CardsClip> clips;
    for (std::size_t index = 0; index < samples.size(); ++index)
        clips.push_back({cardsSummary(static_cast<int>(index), samples[index]), samples[index].revealed});
    return clips;
}

// A card on its surface, with the count of the clicks it received under it.
struct CountedCard {
    CardsClip clip;

    View body(Context& context) const
    {
        const State<int> taps = context.state<int>(0);
        const CardMetrics metrics(context.environment(previews::env::clipPreviewDensity), TavloTextScale::medium, std::nullopt);
        const double radius = metrics.preset().radius;
        return VStack({.spacing = 4},
                      {
                          View(ClipPreview{clip.summary, std::nullopt, PreviewStyle::card})
                              .environment(previews::env::clipPreviewRevealsSensitive, clip.revealed)
                              .background(RoundedRectangle(radius).fill(TavloColor::surfaceCard().resolve(context)))
                              .overlay(RoundedRectangle(radius).strokeBorder(TavloColor::lineCard().resolve(context), 1))
                              .onTap([taps](int, EventModifiers) { taps.set(*taps + 1); }),
                          Text("Taps: " + std::to_string(*taps))
                              .modifier(tavloFont(TavloFont::meta))
                              .foregroundStyle(TavloColor::textTertiary().resolve(context)),
                      });
    }

    bool operator==(const CountedCard&) const = default;
};

View cardsGrid(const std::vector<CardsClip>& clips, ClipCardDensity density)
{
    std::vector<View> lines;
    for (std::size_t start = 0; start < clips.size(); start += cardsPerLine) {
        std::vector<View> cards;
        for (std::size_t index = start; index < std::min(start + cardsPerLine, clips.size()); ++index)
            cards.push_back(CountedCard{clips[index]});
        lines.push_back(HStack({.alignment = VerticalAlignment::top, .spacing = cardsSpacing}, std::move(cards)));
    }
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = cardsSpacing}, std::move(lines))
        .environment(previews::env::clipPreviewDensity, density);
}

View cardsRows(const std::vector<CardsClip>& clips, ClipCardDensity density)
{
    std::vector<View> columns;
    const std::size_t half = (clips.size() + 1) / 2;
    for (std::size_t start = 0; start < clips.size(); start += half) {
        std::vector<View> rows;
        for (std::size_t index = start; index < std::min(start + half, clips.size()); ++index)
            rows.push_back(ClipPreview{clips[index].summary, std::nullopt, PreviewStyle::row});
        columns.push_back(
            VStack({.alignment = HorizontalAlignment::leading, .spacing = 0}, std::move(rows)).frame(FixedFrame{.width = cardsRowWidth}));
    }
    return HStack({.alignment = VerticalAlignment::top, .spacing = cardsSpacing}, std::move(columns))
        .environment(previews::env::clipPreviewDensity, density);
}

// One appearance: the cards of one density above the rows of the other.
struct CardsAppearance {
    std::vector<CardsClip> clips;
    ClipCardDensity cardDensity;
    ClipCardDensity rowDensity;

    View body(Context& context) const
    {
        const auto heading = [&](std::string text) {
            return Text(std::move(text))
                .modifier(tavloFont(TavloFont::sectionHeader))
                .foregroundStyle(TavloColor::textSecondary().resolve(context));
        };
        return VStack({.alignment = HorizontalAlignment::leading, .spacing = cardsSpacing},
                      {
                          heading(std::string(rawValue(cardDensity)) + " cards"),
                          cardsGrid(clips, cardDensity),
                          heading(std::string(rawValue(rowDensity)) + " rows"),
                          cardsRows(clips, rowDensity),
                      })
            .padding(16)
            .frame(FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = Alignment::topLeading})
            .background(Rectangle().fill(TavloColor::surfaceWindow().resolve(context)));
    }

    bool operator==(const CardsAppearance&) const = default;
};

// Both appearances; D swaps the densities of the cards and the rows.
struct CardsPageView {
    std::vector<CardsClip> clips;

    View body(Context& context) const
    {
        const State<bool> compactCards = context.state<bool>(false);
        const ClipCardDensity cards = *compactCards ? ClipCardDensity::compact : ClipCardDensity::comfortable;
        const ClipCardDensity rows = *compactCards ? ClipCardDensity::comfortable : ClipCardDensity::compact;
        return VStack({.alignment = HorizontalAlignment::leading, .spacing = 0},
                      {
                          View(CardsAppearance{clips, cards, rows}).environment(ui::env::colorScheme, ColorScheme::light),
                          View(CardsAppearance{clips, rows, cards}).environment(ui::env::colorScheme, ColorScheme::dark),
                      })
            .environment(ui::env::locale, Locale("en_US"))
            .onKeyMonitor([compactCards](const KeyPress& press) {
                if (press.character != "d" || press.modifiers != EventModifiers())
                    return false;
                compactCards.set(!*compactCards);
                return true;
            });
    }

    bool operator==(const CardsPageView&) const = default;
};

View cardsView(const std::vector<CardsClip>& clips)
{
    return CardsPageView{clips};
}

} // namespace

GalleryPage cardsPage()
{
    return GalleryPage{
        .name = "cards",
        .size = {1560, 2240},
        .build =
            [](OffscreenRenderer&) {
                const std::vector<CardsClip> clips = cardsSamples();
                std::vector<ClipSummary> summaries;
                for (const CardsClip& clip : clips)
                    summaries.push_back(clip.summary);
                return cardsView(clips)
                    .environment(previews::env::clipPreviewCache, analysedCache(std::move(summaries)))
                    .environment(previews::env::clipPreviewNow, std::optional(cardsNow));
            },
        // The library's clips as they are, analysed by the shared cache as they come on screen, its
        // sensitive clips revealed.
        .buildWithLibrary =
            [](OffscreenRenderer&, const GalleryLibrary& library) {
                std::vector<CardsClip> clips;
                for (const ClipSummary& summary : library.clips())
                    clips.push_back({summary, true});
                return cardsView(clips).environment(previews::env::clipThumbnailLoader, library.thumbnailLoader());
            },
    };
}

} // namespace tavlo::gallery
