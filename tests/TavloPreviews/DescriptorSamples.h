// One clip of every presentation kind a descriptor can have, as the application stores it, for the
// tests of titles, meta lines and spoken labels: all seen from one fixed moment in Istanbul.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloPreviews/ClipAnalysis.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/PreviewsTesting.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

inline constexpr std::int64_t minute = 60'000;
inline constexpr std::int64_t hour = 60 * minute;
// 2024-05-06T09:00 in Istanbul (UTC+3 all year).
inline constexpr Timestamp sampleNow{1'714'975'200'000};

struct DescriptorSample {
    std::string name;
    ClipSummary summary;
    std::optional<ClipDetail> detail;
    bool analysed = false;

    ClipDescriptor descriptor() const
    {
        return ClipDescriptor(summary, detail, analysed ? std::optional(ClipAnalysis::analyze(summary)) : std::nullopt);
    }
};

inline ClipDetail detailOf(const ClipSummary& summary)
{
    return ClipDetail{
        .summary = summary,
        .note = std::nullopt,
        .facets = {},
        .provenance = Provenance{.app = summary.sourceApp,
                                 .windowTitle = std::nullopt,
                                 .url = std::nullopt,
                                 .documentPath = std::nullopt,
                                 .remoteDevice = std::nullopt,
                                 .display = std::nullopt,
                                 .capturedAt = summary.createdAt},
        .history = {},
        .representations = {},
        .fileReferences = {},
        .recognizedText = std::nullopt,
        .tags = {},
        .pinboards = {},
        .formattedText = std::nullopt,
        .pasteCount = 0,
        .parts = {},
    };
}

inline FileReference fileReference(const std::string& path, std::optional<std::int64_t> byteSize, bool isReachable = true)
{
    return FileReference{
        .url = *URL::parse("file://" + path),
        .bookmark = std::nullopt,
        .contentType = std::nullopt,
        .byteSize = byteSize,
        .snapshotAvailable = false,
        .isReachable = isReachable,
    };
}

// A clip copied two hours before `sampleNow` from Firefox.
inline ClipSummary sampleSummary(ContentKind kind, std::string text, std::optional<Facet> facet = std::nullopt,
                                 Sensitivity sensitivity = Sensitivity::none)
{
    ClipSummary result = classifiedSummary(kind, std::move(facet), std::move(text), sensitivity);
    result.createdAt = Timestamp(sampleNow.milliseconds - 2 * hour);
    result.sourceApp = AppIdentity{"firefox.desktop", "Firefox"};
    return result;
}

inline const std::vector<DescriptorSample>& descriptorSamples()
{
    static const std::vector<DescriptorSample> samples = [] {
        std::vector<DescriptorSample> list;
        const auto add = [&](std::string name, ClipSummary summary, std::optional<ClipDetail> detail = std::nullopt,
                             bool analysed = false) {
            list.push_back(DescriptorSample{std::move(name), std::move(summary), std::move(detail), analysed});
        };
        add("plain text", sampleSummary(ContentKind::text, "Hello, world"));
        {
            ClipSummary titled = sampleSummary(ContentKind::text, "first line\nsecond line\nthird line");
            titled.title = "  Meeting\tnotes \n for Monday ";
            add("plain text with a title", titled);
        }
        add("markdown", sampleSummary(ContentKind::text, "## Release notes\n\n- Faster search", Facet{FacetKind::markdown, ""}),
            std::nullopt, true);
        add("rich text", sampleSummary(ContentKind::richText, "Bold and italic"));
        add("link", sampleSummary(ContentKind::link, "https://www.example.com/docs/start?lang=en"));
        {
            const ClipSummary link = sampleSummary(ContentKind::link, "https://www.example.com/docs/start");
            ClipDetail detail = detailOf(link);
            detail.provenance.windowTitle = "Getting started \u2014 Example";
            add("link with a window title", link, detail);
        }
        add("address", sampleSummary(ContentKind::address, "1 Infinite Loop\nCupertino, CA 95014"));
        add("email", sampleSummary(ContentKind::email, "ada@example.com", Facet{FacetKind::email, "ada@example.com"}));
        add("phone", sampleSummary(ContentKind::phone, "+90 212 555 12 34", Facet{FacetKind::phone, "+90 212 555 12 34"}));
        add("date", sampleSummary(ContentKind::date, "2024-05-01", Facet{FacetKind::date, "2024-05-01"}));
        {
            ClipSummary image = sampleSummary(ContentKind::image, "");
            image.byteSize = 204'800;
            image.hasRecognizedText = true;
            ClipDetail detail = detailOf(image);
            detail.recognizedText = "\n   \n  Invoice 42  \nTotal: 12 EUR";
            add("image", image);
            add("image with its detail", image, detail);
        }
        add("emoji", sampleSummary(ContentKind::emoji, "\U0001F600\U0001F44D\U0001F3FD"));
        {
            ClipSummary movie = sampleSummary(ContentKind::file, "/home/ada/Movies/holiday.mov");
            movie.byteSize = 5'000'000;
            movie.thumbnailKey = "ab12";
            add("file", movie);
            ClipSummary several = sampleSummary(ContentKind::file, "/home/ada/a.txt\n/home/ada/b.txt");
            several.byteSize = 900;
            ClipDetail five = detailOf(several);
            for (const char* name : {"a.txt", "b.txt", "c%20d.txt", "e.txt", "f.txt"})
                five.fileReferences.push_back(fileReference(std::string("/home/ada/") + name, 1'500));
            add("files", several, five);
            ClipDetail gone = detailOf(movie);
            gone.fileReferences = {fileReference("/home/ada/Movies/holiday.mov", std::nullopt, false)};
            add("missing file", movie, gone);
        }
        add("file path", sampleSummary(ContentKind::filePath, "/usr/local/bin/tavlo"));
        {
            ClipSummary pdf = sampleSummary(ContentKind::pdf, "/home/ada/Report.pdf");
            pdf.byteSize = 1'234'567;
            add("pdf", pdf);
        }
        const std::string python = "#!/usr/bin/env python3\ndef greet(name):\n    return f\"Hello, {name}\"\n";
        add("code", sampleSummary(ContentKind::code, python, Facet{FacetKind::codeLanguage, "python"}), std::nullopt, true);
        add("code of no language", sampleSummary(ContentKind::code, "{\n  do_it();\n}"));
        add("shell command", sampleSummary(ContentKind::code, "sudo apt-get install ripgrep", Facet{FacetKind::shellCommand, ""}));
        add("identifier", sampleSummary(ContentKind::text, "123e4567-e89b-42d3-a456-426614174000", Facet{FacetKind::uuid, ""}));
        const std::string token =
            "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJpc3MiOiJhdXRoLmV4YW1wbGUuY29tIiwic3ViIjoiYWRhIiwiZXhwIjoxNzAwMDAwMDAwfQ.c2lnbmF0dXJl";
        add("token", sampleSummary(ContentKind::text, token, Facet{FacetKind::jwt, ""}), std::nullopt, true);
        add("token not analysed", sampleSummary(ContentKind::text, token, Facet{FacetKind::jwt, ""}));
        add("json", sampleSummary(ContentKind::json, "{\"name\": \"Tavlo\", \"tags\": [1, 2]}"), std::nullopt, true);
        add("json not analysed", sampleSummary(ContentKind::json, "{\"name\": \"Tavlo\", \"tags\": [1, 2]}"));
        add("yaml", sampleSummary(ContentKind::code, "server:\n  port: 8080\n", Facet{FacetKind::yaml, ""}));
        add("xml", sampleSummary(ContentKind::code, "<?xml version=\"1.0\"?>\n<note/>", Facet{FacetKind::xml, ""}));
        add("csv", sampleSummary(ContentKind::text, "name,age\nAda,36\nAlan,41\n", Facet{FacetKind::csv, ""}), std::nullopt, true);
        add("csv not analysed", sampleSummary(ContentKind::text, "name,age\nAda,36\nAlan,41\n", Facet{FacetKind::csv, ""}));
        add("color", sampleSummary(ContentKind::color, "#1E3A8A", Facet{FacetKind::color, "#1E3A8A"}));
        add("color that does not parse", sampleSummary(ContentKind::color, "navy-ish"));
        add("sensitive",
            sampleSummary(ContentKind::text, "4242 4242 4242 4242", Facet{FacetKind::secret, "creditCard:4242"}, Sensitivity::sensitive));
        {
            ClipSummary concealed = sampleSummary(ContentKind::text, "hunter2", std::nullopt, Sensitivity::concealed);
            concealed.sourceApp = AppIdentity{"org.keepassxc.KeePassXC.desktop", "KeePassXC"};
            concealed.expiresAt = Timestamp(sampleNow.milliseconds + 90 * 1000);
            add("concealed", concealed);
        }
        {
            ClipSummary code = sampleSummary(ContentKind::text, "123 456", std::nullopt, Sensitivity::oneTimeCode);
            code.title = "Bank";
            code.expiresAt = Timestamp(sampleNow.milliseconds + 5 * minute);
            add("one-time code", code);
        }
        return list;
    }();
    return samples;
}

} // namespace tavlo::testing
