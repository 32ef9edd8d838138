// JSON forms and equality of the clip records: summaries, provenance, representation references
// and event kinds.
#include "JSONTesting.h"

#include "TavloDomain/ClipEvent.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Provenance.h"
#include "TavloDomain/RepresentationRef.h"

namespace tavlo {
namespace {

using testing::decoded;
using testing::decodingError;
using testing::encoded;
using testing::expectGoldenRoundTrip;
using testing::sampleClip;
using Kind = JSONDecodingError::Kind;

// A plain text clip without title, facet, thumbnail or expiry, copied once from an application.
ClipSummary plainTextSummary()
{
    return ClipSummary{
        .id = sampleClip,
        .kind = ContentKind::text,
        .title = std::nullopt,
        .previewText = "Hello",
        .primaryFacet = std::nullopt,
        .sourceApp = AppIdentity{"org.gnome.TextEditor", "Text Editor"},
        .createdAt = Timestamp(1700000000000),
        .lastUsedAt = Timestamp(1700000000500),
        .copyCount = 1,
        .isPinned = false,
        .sensitivity = Sensitivity::none,
        .byteSize = 5,
        .thumbnailKey = std::nullopt,
        .expiresAt = std::nullopt,
        .hasRecognizedText = false,
        .isLocked = false,
        .isEdited = false,
    };
}

const char* const plainTextSummaryJSON = R"({
    "id": {"uuid": "017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},
    "kind": "text",
    "previewText": "Hello",
    "sourceApp": {"bundleID": "org.gnome.TextEditor", "displayName": "Text Editor"},
    "createdAt": 1700000000000,
    "lastUsedAt": 1700000000500,
    "copyCount": 1,
    "isPinned": false,
    "sensitivity": 0,
    "byteSize": 5,
    "hasRecognizedText": false,
    "isLocked": false,
    "isEdited": false
})";

TEST(ClipSummaryJSON, PlainTextClipHasItsGoldenFormAndNullReadsAsAbsent)
{
    expectGoldenRoundTrip(plainTextSummary(), plainTextSummaryJSON);

    nlohmann::json withNullTitle = parseJSONText(plainTextSummaryJSON);
    withNullTitle["title"] = nullptr;
    withNullTitle["expiresAt"] = nullptr;
    EXPECT_EQ(decodeJSON<ClipSummary>(withNullTitle), plainTextSummary());
}

TEST(ClipSummaryJSON, EveryOptionalRoundTripsAndAbsentOnesAreLeftOut)
{
    ClipSummary full = plainTextSummary();
    full.kind = ContentKind::link;
    full.title = "Docs";
    full.primaryFacet = Facet{FacetKind::link, "https://example.com"};
    full.sensitivity = Sensitivity::oneTimeCode;
    full.thumbnailKey = "thumb-1";
    full.expiresAt = Timestamp(1700000600000);
    full.isPinned = full.hasRecognizedText = full.isLocked = full.isEdited = true;
    EXPECT_EQ(decodeJSON<ClipSummary>(encoded(full)), full);

    ClipSummary bare = plainTextSummary();
    bare.sourceApp = std::nullopt;
    nlohmann::json json = encoded(bare);
    EXPECT_EQ(json.size(), 12u) << formatJSONText(json);
    for (const char* key : {"title", "primaryFacet", "sourceApp", "thumbnailKey", "expiresAt"})
        EXPECT_FALSE(json.contains(key)) << key;
}

TEST(ClipSummaryJSON, EveryRequiredKeyMustBePresentAndNotNull)
{
    const nlohmann::json complete = parseJSONText(plainTextSummaryJSON);
    for (const char* key : {"id", "kind", "previewText", "createdAt", "lastUsedAt", "copyCount", "isPinned", "sensitivity", "byteSize",
                            "hasRecognizedText", "isLocked", "isEdited"}) {
        SCOPED_TRACE(key);
        nlohmann::json missing = complete;
        missing.erase(key);
        try {
            decodeJSON<ClipSummary>(missing);
            ADD_FAILURE() << "decoded without " << key;
        } catch (const JSONDecodingError& error) {
            EXPECT_EQ(error.kind(), Kind::keyNotFound);
            EXPECT_EQ(error.codingPath(), key);
        }
        nlohmann::json null = complete;
        null[key] = nullptr;
        EXPECT_THROW(decodeJSON<ClipSummary>(null), JSONDecodingError);
    }
}

TEST(ClipSummaryJSON, NestedFailuresNameTheirPath)
{
    nlohmann::json json = parseJSONText(plainTextSummaryJSON);
    json["primaryFacet"] = {{"kind", "Link"}, {"value", "x"}};
    json["sourceApp"].erase("displayName");
    try {
        decodeJSON<ClipSummary>(json);
        ADD_FAILURE() << "decoded a facet of unknown kind";
    } catch (const JSONDecodingError& error) {
        // Fields are read in order, so the facet fails before the application.
        EXPECT_EQ(error.codingPath(), "primaryFacet.kind");
        EXPECT_EQ(error.kind(), Kind::dataCorrupted);
    }
    json["primaryFacet"]["kind"] = "link";
    auto error = [&] {
        try {
            decodeJSON<ClipSummary>(json);
        } catch (const JSONDecodingError& error) {
            return std::optional(error);
        }
        return std::optional<JSONDecodingError>();
    }();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->codingPath(), "sourceApp.displayName");
}

TEST(ClipSummary, EqualityComparesEveryFieldWhileTheIdentityIsTheID)
{
    ClipSummary recognized = plainTextSummary();
    recognized.hasRecognizedText = true;
    EXPECT_NE(recognized, plainTextSummary());
    EXPECT_EQ(recognized.id, plainTextSummary().id);
}

TEST(ProvenanceJSON, OnlyCaptureTimeIsRequired)
{
    expectGoldenRoundTrip(Provenance{.capturedAt = Timestamp(42)}, R"({"capturedAt":42})");
    expectGoldenRoundTrip(
        Provenance{
            .app = AppIdentity{"firefox", "Firefox"},
            .windowTitle = "Docs — Firefox",
            .url = *URL::parse("https://example.com/docs?page=2"),
            .documentPath = "/home/user/notes.txt",
            .remoteDevice = "Phone",
            .display = "DP-1",
            .capturedAt = Timestamp(42),
        },
        R"({"app":{"bundleID":"firefox","displayName":"Firefox"},"windowTitle":"Docs — Firefox",
            "url":"https://example.com/docs?page=2","documentPath":"/home/user/notes.txt",
            "remoteDevice":"Phone","display":"DP-1","capturedAt":42})");

    auto error = decodingError<Provenance>(R"({"windowTitle":"x"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->codingPath(), "capturedAt");
    EXPECT_TRUE(decodingError<Provenance>(R"({"url":"not a url","capturedAt":1})"));
}

TEST(RepresentationRefJSON, AllKeysAreRequired)
{
    RepresentationRef reference{sampleClip, 2, "public.html", 1024};
    expectGoldenRoundTrip(reference, R"({"clip":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},
                                         "itemIndex":2,"type":"public.html","byteSize":1024})");
    EXPECT_TRUE(decodingError<RepresentationRef>(R"({"clip":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},
                                                     "itemIndex":2,"type":"public.html"})"));
}

TEST(ClipEventKind, OnlyItsThreeIntegersNameAKind)
{
    expectGoldenRoundTrip(ClipEvent::Kind::pasted, "1");
    EXPECT_EQ(fromRawValue<ClipEvent::Kind>(2), ClipEvent::Kind::edited);
    EXPECT_FALSE(fromRawValue<ClipEvent::Kind>(3));
    EXPECT_FALSE(fromRawValue<ClipEvent::Kind>(-1));
    EXPECT_TRUE(decodingError<ClipEvent::Kind>("3"));
}

} // namespace
} // namespace tavlo
