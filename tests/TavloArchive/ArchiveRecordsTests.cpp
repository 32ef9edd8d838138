// The package's records: which keys they write and leave out, what their readers accept, and the
// conversions that belong to the records (profiles, sources).
#include "ArchiveTesting.h"

#include "TavloArchive/ArchiveManifest.h"
#include "TavloArchive/OrganizationRecord.h"
#include "TavloArchive/ProfilesRecord.h"
#include "TavloArchive/SnippetRecord.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

using archivejson::decode;
using archivejson::encode;

TEST(ArchiveRecords, ReadersTakeMissingCountsAsZeroAndIgnoreUnknownKeys)
{
    // The counts object names one known count and the unknown "later", and an unknown object
    // stands beside it. Comparing all counts at once shows that the seven unnamed ones became zero
    // and that neither unknown key stopped the reader.
    const ArchiveManifest manifest = decode<ArchiveManifest>(
        R"({"appVersion":"9","counts":{"clips":2,"later":1},"createdAt":5,"format":"f","formatVersion":"1.3","includesSensitive":true,"addedLater":{}})");
    EXPECT_EQ(manifest.counts, (ArchiveManifest::Counts{.clips = 2}));
    // A missing flag stays absent and does not become false, so "not said" and "no settings"
    // remain two different answers.
    EXPECT_EQ(manifest.includesSettings, std::nullopt);
    // Writing is stricter than reading: zero counts are written too, with the keys in alphabetical
    // order.
    EXPECT_EQ(encode(ArchiveManifest::Counts{}),
              R"({"blobs":0,"chains":0,"clips":0,"hotkeys":0,"pinboards":0,"profiles":0,"snippets":0,"tags":0})");

    // An explicit null for the rule reads the same as a missing key.
    const OrganizationRecord organization = decode<OrganizationRecord>(
        R"({"pinboards":[{"id":"00000000-0000-4000-8000-000000000001","name":"B","sortOrder":1,"rule":null}],"tags":[]})");
    EXPECT_EQ(organization.pinboards[0].rule, std::nullopt);
}

TEST(ArchiveRecords, ADamagedRecordMakesTheWholeFileUnreadable)
{
    // This prefix holds one valid hotkey and leaves its list open. The cases that append to it
    // therefore fail for their second hotkey alone, which shows that a good entry does not save a
    // file with a bad one.
    const std::string hotkey = R"({"profiles":[],"chains":[],"hotkeys":[{"action":{"togglePanel":{}},"keyCode":1,"modifiers":0},)";
    // In order: a negative key code, modifiers of 4294967296 (one more than 32 unsigned bits
    // hold), an action no reader knows, a chain reference that is no UUID, and a file that lacks
    // its list of hotkeys.
    const std::string cases[] = {
        hotkey + R"({"action":{"togglePanel":{}},"keyCode":-1,"modifiers":0}]})",
        hotkey + R"({"action":{"togglePanel":{}},"keyCode":1,"modifiers":4294967296}]})",
        hotkey + R"({"action":{"flyAway":{}},"keyCode":1,"modifiers":0}]})",
        R"({"profiles":[{"bundleID":"a","captureExcluded":false,"chain":"no UUID"}],"chains":[],"hotkeys":[]})",
        R"({"profiles":[],"chains":[]})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(decode<ProfilesRecord>(text), JSONDecodingError);
    }
    // The first snippet is complete and the second lacks only "modifiedAt", so the error must come
    // from the second element and must discard the first with it.
    EXPECT_THROW(decode<std::vector<SnippetRecord>>(
                     R"([{"id":"00000000-0000-4000-8000-000000000001","title":"t","body":"b","useCount":0,"modifiedAt":0},)"
                     R"({"id":"00000000-0000-4000-8000-000000000002","title":"t","body":"b","useCount":0}])"),
                 JSONDecodingError);
    // An unknown rule is refused, unlike the null rule that reads as none. Dropping it silently
    // would turn a board with a rule into one without.
    EXPECT_THROW(
        decode<OrganizationRecord>(
            R"({"pinboards":[{"id":"00000000-0000-4000-8000-000000000001","name":"B","sortOrder":1,"rule":{"sparkle":{}}}],"tags":[]})"),
        JSONDecodingError);
}

TEST(ArchiveRecords, AClipLineNeedsItsItemsButNotItsLists)
{
    // The fragment has no braces and no "items", so each case below can close the object with its
    // own ending.
    const std::string required =
        R"("contentHash":"h","copyCount":1,"createdAt":1,"id":"00000000-0000-4000-8000-000000000001","isPinned":false,"kind":"text","lastUsedAt":1,"sensitivity":0)";
    // The list of items may be empty, but its key must be there.
    const ClipRecord record = decode<ClipRecord>("{" + required + R"(,"items":[]})");
    EXPECT_EQ(record.history, std::nullopt);
    EXPECT_EQ(record.pasteCount, std::nullopt);
    EXPECT_EQ(record.source, std::nullopt);
    EXPECT_THROW(decode<ClipRecord>("{" + required + "}"), JSONDecodingError);
    // The fragment already holds a sensitivity of 0, so this text has the key twice, the second
    // time as a string, and must be refused.
    EXPECT_THROW(decode<ClipRecord>("{" + required + R"(,"items":[],"sensitivity":"none"})"), JSONDecodingError);
}

TEST(ArchiveRecords, ProfilesConvertToAndFromTheirRecords)
{
    struct Case {
        const char* name;
        AppProfile profile;
        std::string json;
        AppProfile readBack; // the profile after a round trip
    };
    // Fills in only the fields the cases vary; the bundle identifier, the capture flag and the two
    // empty optionals are the same in each case.
    const auto profile = [](std::optional<Duration> delay, std::optional<Duration> expiry, std::set<CaptureContentType> ignored) {
        return AppProfile{"org.example.App", false, std::nullopt, std::nullopt, delay, expiry, std::move(ignored)};
    };
    using enum CaptureContentType;
    // Expiry is written in whole seconds, so 90,900 ms becomes 90 and reads back as 90,000 ms. The
    // paste delay is written in milliseconds, so 1,500 survives unchanged. That loss is why each
    // case states the profile it expects to read back.
    const Case cases[] = {
        {"nothing optional", profile(std::nullopt, std::nullopt, {}), R"({"bundleID":"org.example.App","captureExcluded":false})",
         profile(std::nullopt, std::nullopt, {})},
        {"fractions truncated", profile(Duration::milliseconds(1500), Duration::milliseconds(90'900), {images, text}),
         R"({"bundleID":"org.example.App","captureExcluded":false,"expiresAfterSeconds":90,"ignoredContent":["images","text"],"pasteDelayMilliseconds":1500})",
         profile(Duration::milliseconds(1500), Duration::seconds(90), {images, text})},
        {"every content type, sorted", profile(std::nullopt, std::nullopt, {text, images, files}),
         R"({"bundleID":"org.example.App","captureExcluded":false,"ignoredContent":["files","images","text"]})",
         profile(std::nullopt, std::nullopt, {text, images, files})},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ProfilesRecord::Profile record = ProfilesRecord::Profile::from(testCase.profile);
        // Comparing the exact text also pins the order of the keys and the absence of keys for
        // empty optionals and an empty set.
        EXPECT_EQ(encode(record), testCase.json);
        // Reads the literal text and not the record just encoded, so a mistake made alike in
        // writing and reading cannot cancel itself out.
        EXPECT_EQ(decode<ProfilesRecord::Profile>(testCase.json).appProfile(), testCase.readBack);
    }
    // Unknown values inside a valid profile are dropped, not refused: "Markdown" with a capital
    // names no shape, "video" names no content type, and the repeated "text" collapses in the set.
    const AppProfile unknown =
        decode<ProfilesRecord::Profile>(
            R"({"bundleID":"a","captureExcluded":true,"defaultShape":"Markdown","ignoredContent":["text","video","text"]})")
            .appProfile();
    EXPECT_EQ(unknown, (AppProfile{"a", true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {text}}));
}

TEST(ArchiveRecords, ASourceCarriesTheProvenanceButItsCaptureTime)
{
    // Every field has a value of its own, so two fields swapped in the conversion would show in
    // the text below.
    const Provenance provenance{
        AppIdentity{"org.example.App", "App"}, "Window", URL::parse("https://example.com/a/b"), "/doc", "Phone", "Screen", Timestamp(5)};
    const ClipRecord::Source source = ClipRecord::Source::from(provenance);
    EXPECT_EQ(
        encode(source),
        R"({"appName":"App","bundleID":"org.example.App","display":"Screen","documentPath":"/doc","remoteDevice":"Phone","url":"https://example.com/a/b","windowTitle":"Window"})");
    // The source has no capture time, so the caller passes one when converting back. With 9 in
    // place of 5, everything else must equal the original.
    Provenance later = provenance;
    later.capturedAt = Timestamp(9);
    EXPECT_EQ(source.provenance(Timestamp(9)), later);
    // Absent fields write no keys, and the capture time is dropped even when it is the only thing
    // set.
    EXPECT_EQ(encode(ClipRecord::Source::from(Provenance{.capturedAt = Timestamp(5)})), "{}");
    // With a bundle identifier but no name, the identifier serves as the name as well.
    EXPECT_EQ(ClipRecord::Source{.bundleID = "org.example.App"}.provenance(Timestamp(1)).app,
              (AppIdentity{"org.example.App", "org.example.App"}));
}

} // namespace
} // namespace tavlo::testing
