// Samples are analysed before the page is built, into a cache of the page's own, so a snapshot
// shows them analysed; a window's previews find them there too. Rich text converts on the asking
// thread, so nothing resumes after a snapshot's tree is gone.
#include "TavloUIGallery/DetailsPage.h"

#include "TavloUIGallery/GalleryLibrary.h"
#include "TavloUIGallery/GallerySamples.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/SecretDescription.h"
#include "TavloPreviews/ClipPreview.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/RichTextDetail.h"
#include "TavloPreviews/URISchemeHandlerQuery.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Controls/OpenURLAction.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <QDesktopServices>
#include <QUrl>

#include <limits>
#include <string>
#include <vector>

namespace tavlo::gallery {
namespace {

using namespace ui;

// 2024-05-06 09:00 UTC: every relative time of the page is seen from here.
constexpr Timestamp detailsNow{1'714'986'000'000};
constexpr double detailsSpacing = 12;
constexpr Size detailSize{400, 240};
constexpr int detailsPerLine = 3;

struct DetailsSample {
    std::string name;
    ContentKind kind;
    std::string text;
    std::optional<Facet> facet = std::nullopt;
    Sensitivity sensitivity = Sensitivity::none;
    bool revealed = false;
    std::optional<FormattedText> formatted = std::nullopt;
    std::vector<std::string> searchTerms = {};
};

struct DetailsClip {
    std::string name;
    ClipSummary summary;
    std::optional<ClipDetail> detail;
    bool revealed = false;
    std::vector<std::string> searchTerms;

    bool operator==(const DetailsClip&) const = default;
};

ClipDetail loadedDetail(const ClipSummary& summary, std::optional<FormattedText> formatted)
{
    return ClipDetail{
        .summary = summary,
        .note = std::nullopt,
        .facets = {},
        .provenance = Provenance{.capturedAt = summary.createdAt},
        .history = {},
        .representations = {},
        .fileReferences = {},
        .recognizedText = std::nullopt,
        .tags = {},
        .pinboards = {},
        .formattedText = std::move(formatted),
        .pasteCount = 0,
        .parts = {},
    };
}

FormattedText rtfOf(std::string_view text)
{
    return FormattedText{"public.rtf", std::vector<std::uint8_t>(text.begin(), text.end())};
}

std::string longText()
{
    std::string text;
    while (text.size() < 5000)
        text += "Every paragraph of this long note repeats, so that the preview shows only its first part. ";
    return text;
}

std::string codeText()
{
    return "func greet(name: String) -> String {\n    let message = \"Hello, \\(name)\"\n    // friendly, and long enough to scroll "
           "sideways in its well\n"
           "    return message\n}\n\nlet names = [\"Ada\", \"Alan\", \"Grace\"]\nfor name in names {\n    print(greet(name: name))\n}";
}

std::string jsonText()
{
    return R"({"name": "Tavlo", "version": 3, "tags": ["clipboard", "linux"], "owner": {"name": "Ada", "email": "ada@example.com"}, "stable": true, "notes": null})";
}

// The colour, date and contact details, whose golden image is kept.
std::vector<DetailsSample> richSamples()
{
    return {
        {"colour", ContentKind::color, "#FF800080", Facet{FacetKind::color, "#FF800080"}},
        {"date", ContentKind::date, "Due 2024-05-07 14:30", Facet{FacetKind::date, "2024-05-07 14:30"}},
        {"phone number", ContentKind::phone, "+49 30 123", Facet{FacetKind::phone, "+49 30 123"}},
    };
}

enum class DetailsSet { code, rich, all };

std::vector<DetailsClip> detailsSamples(DetailsSet set)
{
    std::vector<DetailsSample> samples;
    if (set == DetailsSet::rich)
        samples = richSamples();
    else
        samples = {
            {"code", ContentKind::code, codeText(), Facet{FacetKind::codeLanguage, "swift"}},
            {"JSON outline", ContentKind::json, jsonText()},
        };
    if (set == DetailsSet::all) {
        const std::vector<DetailsSample> more{
            {"text with a search term",
             ContentKind::text,
             "The quarterly review moved to Thursday. Please bring the figures for the northern region and the draft of the partner "
             "agreement.",
             std::nullopt,
             Sensitivity::none,
             false,
             std::nullopt,
             {"figures"}},
            {"text in columns", ContentKind::text,
             "name  role  city\nAda  engineer  London\nAlan  scientist  Wilmslow\nGrace  admiral  Arlington"},
            {"long text", ContentKind::text, longText()},
            {"right-to-left text", ContentKind::text,
             "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd, \u05d6\u05d4\u05d5 \u05d8\u05e7\u05e1\u05d8 "
             "\u05d1\u05e2\u05d1\u05e8\u05d9\u05ea"},
            {"Markdown", ContentKind::text,
             "# Release notes\nThe **search** is faster and *quieter*.\n- Fixed `paste` in terminals\n- See [the "
             "notes](https://example.com/notes)",
             Facet{FacetKind::markdown, ""}},
            {"rich text", ContentKind::richText, "Bold and italic words", std::nullopt, Sensitivity::none, false,
             rtfOf("{\\rtf1\\ansi {\\b Bold} and {\\i italic} words}")},
            {"shell command", ContentKind::code, "git log --oneline --graph | head -n 20", Facet{FacetKind::shellCommand, ""}},
            {"YAML", ContentKind::code, "server:\n  port: 8080\n  hosts:\n    - alpha\n    - beta", Facet{FacetKind::yaml, ""}},
            {"JSON that does not parse", ContentKind::json, "{\n  \"name\": \"Tavlo\",\n  \"version\" 3\n}"},
            {"CSV table", ContentKind::text,
             "city,country,population\nIstanbul,Turkey,15655924\nLondon,United "
             "Kingdom,8866180\nTokyo,Japan,13988129\nLagos,Nigeria,15388000",
             Facet{FacetKind::csv, ""}},
            {"masked card number", ContentKind::text, "4242 4242 4242 4242",
             SecretDescription{SecretDescription::Kind::creditCard, "4242"}.facet(), Sensitivity::sensitive},
            {"revealed secret", ContentKind::text, "hunter2-correct-horse-battery",
             SecretDescription{SecretDescription::Kind::password, std::nullopt}.facet(), Sensitivity::concealed, true},
            {"link", ContentKind::link, "https://www.example.com/docs/getting-started"},
            {"token", ContentKind::text,
             "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJpc3MiOiJhdXRoLmV4YW1wbGUuY29tIiwic3ViIjoiYWRhIiwiZXhwIjoxNzAwMDAwMDAwfQ.c2lnbmF0dXJl",
             Facet{FacetKind::jwt, ""}},
            {"address", ContentKind::address, "1 Main Street, Springfield, IL 62701"},
            {"e-mail address", ContentKind::email, "ada@example.com", Facet{FacetKind::email, "ada@example.com"}},
            {"emoji", ContentKind::emoji, "\U0001F44D\U0001F3FD"},
            {"identifier", ContentKind::text, "123e4567-e89b-42d3-a456-426614174000", Facet{FacetKind::uuid, ""}},
            {"one-time code", ContentKind::text, "482913", std::nullopt, Sensitivity::oneTimeCode},
            {"file path", ContentKind::filePath, "/usr/local/bin/tavlo"},
            {"picture without a thumbnail", ContentKind::image, ""},
        };
        samples.insert(samples.end(), more.begin(), more.end());
        const std::vector<DetailsSample> rich = richSamples();
        samples.insert(samples.end(), rich.begin(), rich.end());
    }
    std::vector<DetailsClip> clips;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const DetailsSample& sample = samples[index];
        ClipSummary summary =
            gallerySummary(static_cast<int>(index), sample.kind, sample.text, sample.facet, sample.sensitivity, detailsNow);
        if (sample.sensitivity == Sensitivity::oneTimeCode) {
            // Issued two minutes ago with five minutes to live.
            summary.createdAt = Timestamp(detailsNow.milliseconds - 120'000);
            summary.expiresAt = Timestamp(detailsNow.milliseconds + 180'000);
        }
        std::optional<ClipDetail> detail;
        if (sample.formatted)
            detail = loadedDetail(summary, sample.formatted);
        clips.push_back({sample.name, std::move(summary), std::move(detail), sample.revealed, sample.searchTerms});
    }
    return clips;
}

struct DetailsPageView {
    std::vector<DetailsClip> clips;

    View body(Context& context) const
    {
        std::vector<View> lines;
        for (std::size_t start = 0; start < clips.size(); start += detailsPerLine) {
            std::vector<View> details;
            for (std::size_t index = start; index < std::min(start + detailsPerLine, clips.size()); ++index) {
                const DetailsClip& clip = clips[index];
                details.push_back(VStack({.alignment = HorizontalAlignment::leading, .spacing = 4},
                                         {
                                             Text(clip.name)
                                                 .modifier(tavloFont(TavloFont::sectionHeader))
                                                 .foregroundStyle(TavloColor::textSecondary().resolve(context)),
                                             View(ClipPreview{clip.summary, clip.detail, PreviewStyle::detail})
                                                 .environment(previews::env::clipPreviewRevealsSensitive, clip.revealed)
                                                 .environment(previews::env::clipPreviewMatchTerms, clip.searchTerms)
                                                 .frame(FixedFrame{.width = detailSize.width, .height = detailSize.height}),
                                         }));
            }
            lines.push_back(HStack({.alignment = VerticalAlignment::top, .spacing = detailsSpacing}, std::move(details)));
        }
        return VStack({.alignment = HorizontalAlignment::leading, .spacing = detailsSpacing}, std::move(lines))
            .padding(16)
            .frame(FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(),
                               .maxHeight = std::numeric_limits<double>::infinity(),
                               .alignment = Alignment::topLeading})
            .background(Rectangle().fill(TavloColor::surfaceWindow().resolve(context)))
            .environment(ui::env::colorScheme, ColorScheme::light)
            .environment(ui::env::locale, Locale("en_US"));
    }

    bool operator==(const DetailsPageView&) const = default;
};

View analysedDetails(std::vector<DetailsClip> clips)
{
    std::vector<ClipSummary> summaries;
    for (const DetailsClip& clip : clips)
        summaries.push_back(clip.summary);
    return View(DetailsPageView{std::move(clips)})
        .environment(previews::env::clipPreviewCache, analysedCache(std::move(summaries)))
        .environment(previews::env::richTextConversion, RichTextConversion(inlineWork(), FormattedTextConverter::convert))
        .environment(previews::env::uriSchemeHandlers, URISchemeHandlerQuery::answering({"geo", "mailto", "sms", "tel"}))
        .environment(previews::env::clipPreviewNow, std::optional(detailsNow));
}

} // namespace

GalleryPage detailsPage()
{
    return GalleryPage{
        .name = "details",
        .size = {1256, 2420},
        .build = [](OffscreenRenderer&) { return analysedDetails(detailsSamples(DetailsSet::all)); },
        // The library's clips as they are, analysed by the shared cache as they come on screen, its
        // sensitive clips revealed.
        .buildWithLibrary =
            [](OffscreenRenderer&, const GalleryLibrary& library) {
                std::vector<DetailsClip> clips;
                for (const ClipSummary& summary : library.clips())
                    clips.push_back({std::string(rawValue(summary.kind)), summary, std::nullopt, true, {}});
                // Buttons hand their addresses to the desktop, as in the application.
                const OpenURLAction desktop([](const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); });
                return View(DetailsPageView{std::move(clips)})
                    .environment(previews::env::clipThumbnailLoader, library.thumbnailLoader())
                    .environment(ui::env::openURL, desktop);
            },
    };
}

GalleryPage codeDetailsPage()
{
    return GalleryPage{
        .name = "details-code",
        .size = {864, 300},
        .build = [](OffscreenRenderer&) { return analysedDetails(detailsSamples(DetailsSet::code)); },
    };
}

GalleryPage richDetailsPage()
{
    return GalleryPage{
        .name = "details-rich",
        .size = {1256, 300},
        .build = [](OffscreenRenderer&) { return analysedDetails(detailsSamples(DetailsSet::rich)); },
    };
}

} // namespace tavlo::gallery
