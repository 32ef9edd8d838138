// The clip descriptor's record and the facts it derives that are not texts: the masked facts, the
// refinement of file clips, colours, link hosts, file names, sizes and thumbnail kinds.
#include "DescriptorSamples.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavlo {
namespace {

using Kind = TavloSymbol::Kind;
using testing::detailOf;
using testing::fileReference;
using testing::sampleSummary;

// Feeds hand-made clip summaries through a ClipDescriptor and compares the facts it derives with
// expected values, mostly as tables whose rows are traced so that a failure names its case. Each
// descriptor here is built by this helper with no analysis, so what the tests see comes from the
// summary and the optional detail alone. Many rows turn on which of those two sources wins: file
// references and the page address live in the detail, while the preview text stands in until a
// detail is there.
ClipDescriptor described(const ClipSummary& summary, std::optional<ClipDetail> detail = std::nullopt)
{
    return ClipDescriptor(summary, std::move(detail), std::nullopt);
}

// Starts from the detail that detailOf makes for the same summary and replaces only its file
// references. An empty list is a valid input and is not the same as having no detail; the tests
// below cover both.
ClipDetail detailWithFiles(const ClipSummary& summary, std::vector<FileReference> files)
{
    ClipDetail detail = detailOf(summary);
    detail.fileReferences = std::move(files);
    return detail;
}

// Masking follows the sensitivity and not the text: the same six digits give an empty display and
// 0 lines when sensitive or concealed, but stay readable, as one line, in a one-time code.
TEST(ClipDescriptorTests, MaskedClipsGetTheFactsOfTheEmptyText)
{
    const std::vector<std::pair<Sensitivity, std::string>> cases{
        {Sensitivity::none, "123456"},
        {Sensitivity::sensitive, ""},
        {Sensitivity::concealed, ""},
        {Sensitivity::oneTimeCode, "123456"},
    };
    for (const auto& [sensitivity, display] : cases) {
        SCOPED_TRACE(static_cast<int>(sensitivity));
        const ClipDescriptor descriptor = described(sampleSummary(ContentKind::text, "123456", std::nullopt, sensitivity));
        EXPECT_EQ(descriptor.facts().display, display);
        // An empty text counts as 0 lines, whereas a text without any line break counts as 1.
        EXPECT_EQ(descriptor.facts().lineCount, display.empty() ? 0 : 1);
        EXPECT_EQ(descriptor.isSensitive(), display.empty());
    }
}

// The clip's kind is only a starting point for the symbol. One unreachable reference among several
// is enough for missingFile, two reachable ones make even a PDF clip files, and a single reachable
// one leaves the kind as it was. A filePath clip is not refined at all, even when both its
// references are gone.
TEST(ClipDescriptorTests, FileClipsAreRefinedByTheirFileReferences)
{
    const ClipSummary file = sampleSummary(ContentKind::file, "/a");
    const ClipSummary pdf = sampleSummary(ContentKind::pdf, "/a.pdf");
    const FileReference reachable = fileReference("/a", 1);
    const FileReference gone = fileReference("/b", 1, false);
    struct Case {
        std::string name;
        ClipSummary summary;
        // No value means that no detail has arrived; an empty vector means a detail that lists no
        // files. With a one-line preview both leave the symbol at Kind::file.
        std::optional<std::vector<FileReference>> files;
        Kind kind;
    };
    const std::vector<Case> cases{
        {"three files, the second gone", file, std::vector{reachable, gone, reachable}, Kind::missingFile},
        {"two reachable files", file, std::vector{reachable, reachable}, Kind::files},
        {"a PDF of two reachable files", pdf, std::vector{reachable, reachable}, Kind::files},
        {"one reachable file", pdf, std::vector{reachable}, Kind::pdf},
        {"no detail", file, std::nullopt, Kind::file},
        // Before the detail comes, the preview's names say there are two: the title is "2 files"
        // from the first, not the first file's name until the detail arrives.
        {"no detail, two names", sampleSummary(ContentKind::file, "img.png\nnotes.txt"), std::nullopt, Kind::files},
        {"two names, two references", sampleSummary(ContentKind::file, "img.png\nnotes.txt"), std::vector{reachable, reachable},
         Kind::files},
        {"no references", file, std::vector<FileReference>{}, Kind::file},
        {"not a file clip", sampleSummary(ContentKind::filePath, "/a"), std::vector{gone, gone}, Kind::filePath},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const ClipDescriptor descriptor =
            described(item.summary, item.files ? std::optional(detailWithFiles(item.summary, *item.files)) : std::nullopt);
        EXPECT_EQ(descriptor.symbol(), item.kind);
        // Must agree with the symbol in every row. The filePath row matters here: its references
        // are unreachable, yet it does not count as a missing file.
        EXPECT_EQ(descriptor.isMissingFile(), item.kind == Kind::missingFile);
        // Picks out two rows by the words "two names" in their names, so renaming either of them
        // drops its title check.
        if (item.name.find("two names") != std::string::npos) {
            EXPECT_EQ(descriptor.title(Locale("en_US")), "2 files");
        }
    }
}

// The two halves of a colour have different sources: the channels come from the facet when it
// parses, the notation from the clip's text. Text in rgb() form with an OKLCH facet therefore
// still reports the rgb notation.
TEST(ClipDescriptorTests, ColoursTakeTheFacetsChannelsAndTheTextsNotation)
{
    struct Case {
        std::string text;
        std::optional<std::string> facet;
        // Without a value the exact channels are not compared, only their range.
        std::optional<TavloRGBA> rgba;
        ColorValue::Notation notation;
    };
    const std::vector<Case> cases{
        // The facet's out-of-range channels are clamped; the text's notation is kept.
        {"rgb(255 0 0)", "oklch(0.9 0.4 30)", std::nullopt, ColorValue::Notation::rgb},
        // A facet that does not parse leaves the text's own parse.
        {"#FF000080", "not a colour", TavloRGBA{1, 0, 0, 128.0 / 255}, ColorValue::Notation::hex},
        {"#00FF00", std::nullopt, TavloRGBA{0, 1, 0, 1}, ColorValue::Notation::hex},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.text);
        const ClipSummary summary =
            sampleSummary(ContentKind::color, item.text, item.facet ? std::optional(Facet{FacetKind::color, *item.facet}) : std::nullopt);
        const std::optional<ColorValue> color = described(summary).parsedColor();
        // Has to be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(color);
        EXPECT_EQ(color->notation, item.notation);
        for (const double channel : {color->rgba.red, color->rgba.green, color->rgba.blue, color->rgba.alpha}) {
            EXPECT_GE(channel, 0.0);
            EXPECT_LE(channel, 1.0);
        }
        // In "#FF000080" the last pair, hex 80, is 128, so the expected alpha is 128/255, about
        // 0.502.
        if (item.rgba) {
            EXPECT_EQ(color->rgba, *item.rgba);
        }
        EXPECT_EQ(described(summary).color(), color->rgba);
    }
    // The content kind decides first: a text clip has no colour even when its text is a valid hex
    // value.
    EXPECT_FALSE(described(sampleSummary(ContentKind::text, "#FF0000")).parsedColor());
    // A colour clip whose text does not parse, and which has no facet to help, yields no value
    // instead of a default colour.
    EXPECT_FALSE(described(sampleSummary(ContentKind::color, "crimson-ish")).color());
}

TEST(ClipDescriptorTests, HostsOfLinksDropOnlyALowerCaseWWW)
{
    const ClipSummary notAURL = sampleSummary(ContentKind::link, "see the page");
    ClipDetail fromPage = detailOf(notAURL);
    fromPage.provenance.url = URL::parse("https://www.docs.example.org/a");
    struct Case {
        std::string name;
        ClipSummary summary;
        std::optional<ClipDetail> detail;
        std::optional<std::string> host;
    };
    const std::vector<Case> cases{
        {"www.", sampleSummary(ContentKind::link, "https://www.example.com/a"), std::nullopt, "example.com"},
        {"WWW.", sampleSummary(ContentKind::link, "https://WWW.example.com/a"), std::nullopt, "WWW.example.com"},
        {"www2.", sampleSummary(ContentKind::link, "https://www2.example.com"), std::nullopt, "www2.example.com"},
        {"first line not a URL", notAURL, fromPage, "docs.example.org"},
        {"no URL at all", notAURL, std::nullopt, std::nullopt},
        {"no host", sampleSummary(ContentKind::link, "mailto:ada@example.com"), std::nullopt, std::nullopt},
        {"not a link", sampleSummary(ContentKind::text, "https://www.example.com"), std::nullopt, std::nullopt},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(described(item.summary, item.detail).host(), item.host);
    }
}

TEST(ClipDescriptorTests, FileNamesComeFromTheFirstFileElseTheFirstLine)
{
    const ClipSummary withPath = sampleSummary(ContentKind::file, "\n  /home/ada/Report 2024.pdf\n/home/ada/b");
    // The blank first line is skipped and the indentation trimmed, then the last path component is
    // taken. The space inside the name stays.
    EXPECT_EQ(described(withPath).fileName(), "Report 2024.pdf");
    // A trailing slash does not produce an empty name; the folder's own name is used.
    EXPECT_EQ(described(sampleSummary(ContentKind::file, "/home/ada/Photos/")).fileName(), "Photos");
    EXPECT_EQ(described(sampleSummary(ContentKind::file, "notes.txt")).fileName(), "notes.txt");
    EXPECT_EQ(described(sampleSummary(ContentKind::file, "")).fileName(), "");
    // A file reference wins over the preview text, and its percent escapes are decoded, so %20
    // reads as a space.
    EXPECT_EQ(described(withPath, detailWithFiles(withPath, {fileReference("/tmp/My%20File.mov", 1)})).fileName(), "My File.mov");
}

// The clip's own byteSize is used when no reference has a known size. Otherwise the known sizes
// are added and the unknown ones skipped, as in 10 + unknown + 32 = 42.
TEST(ClipDescriptorTests, TotalFileSizeAddsTheKnownSizesWithoutOverflowing)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    ClipSummary summary = sampleSummary(ContentKind::file, "/a");
    // No row's sizes add up to 77, so a result of 77 can only be the fallback.
    summary.byteSize = 77;
    const auto sized = [](std::optional<std::int64_t> size) { return fileReference("/a", size); };
    // The sum is held at the limits of the type after each addition, not once at the end. In the
    // last row largest + 1 stays at largest, and adding -5 then gives largest - 5, where an exact
    // sum would give largest - 4.
    const std::vector<std::pair<std::optional<std::vector<FileReference>>, std::int64_t>> cases{
        {std::nullopt, 77},
        {std::vector<FileReference>{}, 77},
        {std::vector{sized(std::nullopt), sized(std::nullopt)}, 77},
        {std::vector{sized(10), sized(std::nullopt), sized(32)}, 42},
        {std::vector{sized(largest), sized(largest)}, largest},
        {std::vector{sized(smallest), sized(-1)}, smallest},
        {std::vector{sized(largest), sized(1), sized(-5)}, largest - 5},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(index);
        const auto& [files, total] = cases[index];
        EXPECT_EQ(described(summary, files ? std::optional(detailWithFiles(summary, *files)) : std::nullopt).totalFileSize(), total);
    }
}

// A kind needs a thumbnail key, an unmasked clip of kind file or pdf, and a single path. The
// extension then decides without regard to case, so photo.PNG is an image, except that a pdf clip
// is a PDF whatever its name. U+2028 separates paths just as a newline does.
TEST(ClipDescriptorTests, ThumbnailKindsComeFromTheFileType)
{
    struct Case {
        std::string name;
        ContentKind kind;
        std::string text;
        std::optional<std::string> thumbnailKey;
        Sensitivity sensitivity;
        std::optional<Kind> thumbnail;
    };
    const std::vector<Case> cases{
        {"movie", ContentKind::file, "/a/holiday.mov", "k", Sensitivity::none, Kind::video},
        {"picture", ContentKind::file, "/a/photo.PNG", "k", Sensitivity::none, Kind::image},
        {"PDF by its name", ContentKind::file, "/a/report.pdf", "k", Sensitivity::none, Kind::pdf},
        {"PDF clip whatever its name", ContentKind::pdf, "/a/report.bin", "k", Sensitivity::none, Kind::pdf},
        {"document", ContentKind::file, "/a/notes.txt", "k", Sensitivity::none, std::nullopt},
        {"no extension", ContentKind::file, "/a/notes", "k", Sensitivity::none, std::nullopt},
        {"no thumbnail", ContentKind::file, "/a/holiday.mov", std::nullopt, Sensitivity::none, std::nullopt},
        {"sensitive", ContentKind::file, "/a/holiday.mov", "k", Sensitivity::sensitive, std::nullopt},
        {"two paths", ContentKind::file, "/a/one.mov\n/a/two.mov", "k", Sensitivity::none, std::nullopt},
        {"two paths, split by U+2028", ContentKind::pdf, "/a/one.pdf\u2028/a/two.pdf", "k", Sensitivity::none, std::nullopt},
        {"not a file clip", ContentKind::filePath, "/a/holiday.mov", "k", Sensitivity::none, std::nullopt},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        ClipSummary summary = sampleSummary(item.kind, item.text, std::nullopt, item.sensitivity);
        summary.thumbnailKey = item.thumbnailKey;
        EXPECT_EQ(described(summary).thumbnailKind(), item.thumbnail);
    }
    // With a detail the preview text's lines do not matter: the first file's name does.
    ClipSummary listed = sampleSummary(ContentKind::file, "/a/one.txt\n/a/two.txt");
    listed.thumbnailKey = "k";
    EXPECT_EQ(described(listed, detailWithFiles(listed, {fileReference("/a/clip.mp4", 1)})).thumbnailKind(), Kind::video);
}

// A middle cut keeps both ends of a path or an address readable, such as the host and the last
// component, where a cut at the tail would lose the file name.
TEST(ClipDescriptorTests, TitlesOfPathsAndLinksAreCutInTheMiddle)
{
    EXPECT_EQ(described(sampleSummary(ContentKind::link, "https://a.example")).titleTruncation(), ui::TruncationMode::middle);
    EXPECT_EQ(described(sampleSummary(ContentKind::filePath, "/a/b")).titleTruncation(), ui::TruncationMode::middle);
    EXPECT_EQ(described(sampleSummary(ContentKind::text, "words")).titleTruncation(), ui::TruncationMode::tail);
    EXPECT_EQ(described(sampleSummary(ContentKind::code, "let a")).titleTruncation(), ui::TruncationMode::tail);
}

} // namespace
} // namespace tavlo
