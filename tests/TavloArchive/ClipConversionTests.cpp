// Reading "clips.jsonl" line by line, and turning one clip record back into a clip: what refuses a
// record, and how everything else unknown is replaced or dropped.
#include "ArchiveTesting.h"

#include "TavloArchive/ArchiveImporter.h"
#include "TavloArchive/ArchivePackage.h"
#include "TavloArchive/LineReader.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <functional>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

// A line over the bound has no text to show, so such lines are only counted.
struct ReadLines {
    std::vector<std::string> lines;
    int oversized = 0;
};

// Collects the pieces the reader returns until it reports the end. The same string is passed to
// each call, so a kept line has to be copied out before the next one overwrites it.
ReadLines readLines(std::string_view contents, std::size_t limit)
{
    TemporaryDirectory folder;
    writeContents(folder / "lines", contents);
    LineReader reader(FileDescriptor::open(folder / "lines", O_RDONLY), limit);
    ReadLines read;
    std::string line;
    for (;;) {
        const LineReader::Result result = reader.next(line);
        if (result == LineReader::Result::end)
            return read;
        EXPECT_NE(result, LineReader::Result::readError);
        if (result == LineReader::Result::oversized)
            ++read.oversized;
        else
            read.lines.push_back(line);
    }
}

TEST(ClipLines, SplitAtLineFeedsDroppingEmptyPiecesOnly)
{
    struct Case {
        const char* name;
        std::string contents;
        std::vector<std::string> lines;
        int oversized;
    };
    // Only a piece of no bytes at all is dropped: "  \n\r\n" gives two spaces and a lone carriage
    // return, and both stay. The bound is inclusive, so with a limit of 10 the ten y's are kept
    // and the eleven x's are skipped, while the lines around the long one still arrive.
    const Case cases[] = {
        {"empty file", "", {}, 0},
        {"three line feeds between two lines", "{\"a\":1}\n\n\n{\"b\":2}\n", {"{\"a\":1}", "{\"b\":2}"}, 0},
        {"carriage returns stay", "one\r\ntwo\r\n", {"one\r", "two\r"}, 0},
        {"blank and lone carriage return lines stay", "  \n\r\n", {"  ", "\r"}, 0},
        {"last line without a line feed", "\nlast", {"last"}, 0},
        {"a line over the bound is skipped", "short\n" + std::string(11, 'x') + "\nafter", {"short", "after"}, 1},
        {"a line of exactly the bound is kept", std::string(10, 'y') + "\n", {std::string(10, 'y')}, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ReadLines read = readLines(testCase.contents, 10);
        EXPECT_EQ(read.lines, testCase.lines);
        EXPECT_EQ(read.oversized, testCase.oversized);
    }
    // Lines longer than the reader's buffer come whole.
    const std::string long_(3 << 20, 'z');
    // Each line is 3 << 20, or 3,145,728, bytes and the limit is exactly that. The second copy has
    // no line feed, so a long last line is covered as well.
    EXPECT_EQ(readLines(long_ + "\n" + long_, long_.size()).lines, (std::vector<std::string>{long_, long_}));
}

TEST(ClipLines, AMissingFileIsEmptyOnlyWhenNoClipIsAnnounced)
{
    TemporaryDirectory folder;
    // An empty folder can be opened here, which leaves openClipLines to judge the missing file.
    const ArchivePackage package = ArchivePackage::open(folder.path());
    // The argument is the number of clips announced. With none announced a missing file is a plain
    // absence; with three, the package has lost clips and is corrupt.
    EXPECT_EQ(package.openClipLines(0), std::nullopt);
    EXPECT_EQ(archiveErrorOf([&] { package.openClipLines(3); }), ArchiveError::corrupt("clips.jsonl", ArchiveRefusal::Reason::missing));
}

TEST(ClipConversion, RefusesWhatItCannotTrustAndDegradesTheRest)
{
    // The maps lead from identifiers in the package to those in the library. Their values differ
    // from their keys (50 to 51, 60 to 61), so a clip that shows 51 or 61 proves that the
    // reference was translated and not copied.
    const UUID knownTag = numberedUUID(50);
    const UUID knownBoard = numberedUUID(60);
    const ArchiveImporter::TagMap tags{{knownTag, TagID(numberedUUID(51))}};
    const ArchiveImporter::PinboardMap pinboards{{knownBoard, PinboardID(numberedUUID(61))}};
    const std::string blobbed = "held in a blob";
    const std::string sha = Digest::sha256(blobbed).hexString();

    struct Case {
        const char* name;
        std::function<void(ClipRecord&)> change;
        // None: the record is refused; else what the clip must show.
        std::optional<std::function<void(const ArchivedClip&)>> check;
    };
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char may have.
    const auto upper = [](std::string text) {
        for (char& character : text)
            character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
        return text;
    };
    // Replaces the representation with one that has a digest and no inline bytes, so the text can
    // come only from the blob. Its stated size of 0 is wrong on purpose and must not matter.
    const auto inBlob = [&](ClipRecord& record) {
        record.items[0][0] = ClipRecord::Representation{std::string(plainText), 0, sha, std::nullopt};
    };
    // Each case changes one thing in a record that would otherwise convert. Damage to the bytes,
    // their digest, the content hash or the sensitivity refuses the clip; a bad text hash, kind,
    // facet, event or reference costs only that detail.
    const Case cases[] = {
        {"inline bytes that do not match their digest, though the blob does",
         [&](ClipRecord& record) {
             // Inline bytes are checked against the digest and never replaced by the blob,
             // although a blob with this very digest lies in the package.
             record.items[0][0] = ClipRecord::Representation{std::string(plainText), 0, sha, bytes("other")};
         },
         std::nullopt},
        {"no inline bytes and no blob", [&](ClipRecord& record) { record.items[0][0].data.reset(); }, std::nullopt},
        {"bytes from the blob", inBlob,
         [&](const ArchivedClip& clip) { EXPECT_EQ(clip.items[0].representations[0].data, bytes(blobbed)); }},
        {"an upper-case digest finds the lower-case blob",
         [&](ClipRecord& record) {
             // The digest is changed after inBlob because inBlob replaces the whole representation
             // and would overwrite it.
             inBlob(record);
             record.items[0][0].sha256 = upper(sha);
         },
         [&](const ArchivedClip& clip) { EXPECT_EQ(clip.items[0].representations[0].data, bytes(blobbed)); }},
        {"a wrong byte size changes nothing", [](ClipRecord& record) { record.items[0][0].byteSize = 99; },
         [](const ArchivedClip& clip) { EXPECT_EQ(clip.items[0].representations[0].data, bytes("text")); }},
        {"a content hash of 63 digits", [](ClipRecord& record) { record.contentHash.pop_back(); }, std::nullopt},
        {"a content hash of 65 digits", [](ClipRecord& record) { record.contentHash += "0"; }, std::nullopt},
        {"a representation digest that is no digest", [](ClipRecord& record) { record.items[0][0].sha256 = "sha"; }, std::nullopt},
        {"a text hash of 63 digits", [](ClipRecord& record) { record.textHash->pop_back(); },
         [](const ArchivedClip& clip) { EXPECT_EQ(clip.textHash, std::nullopt); }},
        {"sensitivity 4", [](ClipRecord& record) { record.sensitivity = 4; }, std::nullopt},
        {"sensitivity -1", [](ClipRecord& record) { record.sensitivity = -1; }, std::nullopt},
        {"sensitivity 3", [](ClipRecord& record) { record.sensitivity = 3; },
         [](const ArchivedClip& clip) { EXPECT_EQ(clip.sensitivity, Sensitivity::oneTimeCode); }},
        {"a kind in another letter case", [](ClipRecord& record) { record.kind = "Text"; },
         [](const ArchivedClip& clip) { EXPECT_EQ(clip.kind, ContentKind::other); }},
        {"facets of unknown kinds",
         [](ClipRecord& record) {
             // Facet kinds are matched with their letter case, so "Link" is as unknown as
             // "gibberish" and only the middle facet remains.
             record.facets = {{{"Link", "a"}, {"link", "b"}, {"gibberish", "c"}}};
         },
         [](const ArchivedClip& clip) {
             EXPECT_EQ(clip.facets, (std::vector<Facet>{{FacetKind::link, "b"}}));
         }},
        {"events of unknown kinds and shapes",
         [](ClipRecord& record) {
             // Kind 3 is unknown, so the second event goes as a whole. The first stays although
             // its url and shape cannot be read; only those two fields become empty.
             record.history = {{{0, Timestamp(1), "org.example.App", std::nullopt, std::nullopt, "not a url", "Markdown"},
                                {3, Timestamp(2), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                                {1, Timestamp(3), std::nullopt, "Named only", std::nullopt, "https://example.com", "markdown"}}};
         },
         [](const ArchivedClip& clip) {
             // Has to stop the check here, as the lines below index both events.
             ASSERT_EQ(clip.history.size(), 2u);
             // The event has a bundle identifier without a name, and the identifier fills in for
             // it.
             EXPECT_EQ(clip.history[0].app, (AppIdentity{"org.example.App", "org.example.App"}));
             EXPECT_EQ(clip.history[0].url, std::nullopt);
             EXPECT_EQ(clip.history[0].shape, std::nullopt);
             EXPECT_EQ(clip.history[1].kind, ClipEvent::Kind::pasted);
             // A name without a bundle identifier makes no application.
             EXPECT_EQ(clip.history[1].app, std::nullopt);
             EXPECT_EQ(clip.history[1].url, URL::parse("https://example.com"));
             EXPECT_EQ(clip.history[1].shape, PasteShape::markdown);
         }},
        {"references the maps lack",
         [&](ClipRecord& record) {
             // The unknown tag comes first, so the conversion must pass over it and still reach
             // the known one.
             record.tags = {{numberedUUID(70), knownTag}};
             // The known board appears twice, with orders 1 and 2. A clip has one place on a board
             // and the later entry wins, so 2 remains, and the unknown board between them is
             // dropped.
             record.pinboards = {{{knownBoard, 1}, {numberedUUID(80), 5}, {knownBoard, 2}}};
         },
         [](const ArchivedClip& clip) {
             EXPECT_EQ(clip.tags, std::vector<TagID>{TagID(numberedUUID(51))});
             EXPECT_EQ(clip.pinboards, (std::unordered_map<PinboardID, double>{{PinboardID(numberedUUID(61)), 2}}));
         }},
        {"the lists, source and paste count absent",
         [](ClipRecord& record) {
             record.fileURLs.reset();
             record.source.reset();
             record.facets.reset();
             record.pasteCount.reset();
             record.tags.reset();
             record.pinboards.reset();
             record.history.reset();
         },
         [](const ArchivedClip& clip) {
             EXPECT_EQ(clip.pasteCount, 0);
             // Without a source the provenance is empty except for the capture time, which comes
             // from the clip's creation.
             EXPECT_EQ(clip.provenance, Provenance{.capturedAt = clip.createdAt});
             EXPECT_TRUE(clip.fileURLs.empty() && clip.facets.empty() && clip.tags.empty() && clip.pinboards.empty());
         }},
        {"a source with a name but no bundle, and a bad url",
         [](ClipRecord& record) {
             // "two words" is no URL and a name alone is no application, so both are dropped,
             // while the window, path, device and display are kept.
             record.source = ClipRecord::Source{std::nullopt, "Named", "Window", "two words", "/doc", "Phone", "Screen"};
             record.fileURLs = {{"file:///a%20b", "not a url"}};
         },
         [](const ArchivedClip& clip) {
             EXPECT_EQ(clip.provenance, (Provenance{std::nullopt, "Window", std::nullopt, "/doc", "Phone", "Screen", clip.createdAt}));
             EXPECT_EQ(clip.fileURLs, std::vector<URL>{*URL::parse("file:///a%20b")});
         }},
    };
    TemporaryDirectory folder;
    // blob() returns a reference to the temporary builder, so the result is copied into a value
    // before that temporary ends.
    const PackageBuilder written = PackageBuilder(folder.path()).blob(blobbed);
    const ArchivePackage package = ArchivePackage::open(written.path());
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A fresh record for each case keeps the changes from adding up. It starts with all its
        // lists, its source and its text hash set, which the changes that reach into them rely on.
        ClipRecord record = textRecord(numberedUUID(1), "text");
        testCase.change(record);
        const std::optional<ArchivedClip> clip = ArchiveImporter::makeArchivedClip(record, package, tags, pinboards);
        // Must be an assertion that stops: past it, a clip exists exactly when a check does, so
        // the call below may dereference both.
        ASSERT_EQ(clip.has_value(), testCase.check.has_value());
        if (clip)
            (*testCase.check)(*clip);
    }
}

} // namespace
} // namespace tavlo::testing
