// One row of the summary columns becomes a clip summary and its recency_seq: identifiers as bytes
// or text, unknown kinds as other, odd sensitivities as concealed, and a bad row as an error.
#include "SearchLibrary.h"

#include "Platform/Database/DatabaseError.h"
#include "TavloStorage/ClipRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

// Feeds rows to ClipRows::decodeSummary in two ways. The first test binds twenty values to a
// SELECT without a table, so that it can hand the decoder NULLs, wrong lengths and unknown words
// at will. The second plants a real clip and reads it through ClipRows::summarySelect, which ties
// the order of the selected columns to the order the decoder expects. A wrong order could pass the
// first test, where the row is laid out by hand, but not the second.
const UUID clipUUID = *UUID::parse("6F1C2E3A-9B7D-4E21-8C55-0123456789AB");

std::vector<std::uint8_t> bytesOf(const UUID& uuid)
{
    return {uuid.bytes().begin(), uuid.bytes().end()};
}

// The twenty columns of an ordinary row, in the order of ClipRows::summaryColumns.
StatementArguments ordinaryRow()
{
    // The cases below change these values by position, counted from zero: 0 is the identifier, 3
    // the preview, 4 and 5 the facet, 6 and 7 the application, 12 the sensitivity and 17 the
    // recency_seq. A new column in between shifts them all.
    return {bytesOf(clipUUID),
            std::string("link"),
            nullptr,
            std::string("https://example.com"),
            std::string("email"),
            std::string("a@example.com"),
            std::string("org.example.Browser"),
            std::string("Browser"),
            std::int64_t(1000),
            std::int64_t(2000),
            std::int64_t(3),
            std::int64_t(1),
            std::int64_t(1),
            std::int64_t(42),
            nullptr,
            nullptr,
            std::int64_t(0),
            std::int64_t(77),
            std::int64_t(0),
            std::int64_t(1)};
}

// One departure from the ordinary row and its outcome. Each case starts from a fresh row, so
// changes never add up.
struct DecodeCase {
    const char* name;
    std::function<void(StatementArguments&)> change;
    // What the decoded summary must show; not called when decoding must fail.
    std::function<void(const ClipSummary&)> check;
};

TEST(ClipRows, DecodeASummaryRowColumnByColumn)
{
    testing::LibraryFixture library;
    // An empty function tests as false, which is how the loop below tells that decoding must
    // throw.
    const auto expectFailure = std::function<void(const ClipSummary&)>();
    // Doubtful values fall to the careful side: sensitivities 7 and -1 both lie outside the known
    // range and become concealed, not none. Kinds are matched by case, so "Link" is other. Only a
    // malformed identifier, a missing preview or a missing recency_seq makes the whole row an
    // error.
    const DecodeCase cases[] = {
        {"ordinary row", [](StatementArguments&) {},
         [](const ClipSummary& summary) {
             EXPECT_EQ(summary.id, ClipID(clipUUID));
             EXPECT_EQ(summary.kind, ContentKind::link);
             EXPECT_EQ(summary.primaryFacet, (Facet{FacetKind::email, "a@example.com"}));
             EXPECT_EQ(summary.sourceApp, (AppIdentity{"org.example.Browser", "Browser"}));
             // The ordinary row holds 1 in this column.
             EXPECT_EQ(summary.sensitivity, Sensitivity::sensitive);
             EXPECT_TRUE(summary.isEdited);
             EXPECT_FALSE(summary.isLocked);
         }},
        {"uuid as text", [](StatementArguments& row) { row[0] = std::string("6f1c2e3a-9b7d-4e21-8c55-0123456789ab"); },
         [](const ClipSummary& summary) { EXPECT_EQ(summary.id, ClipID(clipUUID)); }},
        {"uuid of 15 bytes", [](StatementArguments& row) { row[0] = std::vector<std::uint8_t>(15, 1); }, expectFailure},
        {"unknown kind", [](StatementArguments& row) { row[1] = std::string("Link"); },
         [](const ClipSummary& summary) { EXPECT_EQ(summary.kind, ContentKind::other); }},
        {"facet without value", [](StatementArguments& row) { row[5] = nullptr; },
         [](const ClipSummary& summary) { EXPECT_EQ(summary.primaryFacet, std::nullopt); }},
        {"unknown facet kind", [](StatementArguments& row) { row[4] = std::string("postcode"); },
         [](const ClipSummary& summary) { EXPECT_EQ(summary.primaryFacet, std::nullopt); }},
        {"application without name", [](StatementArguments& row) { row[7] = nullptr; },
         [](const ClipSummary& summary) {
             // The identifier stands in for the missing name, so the application is still shown as
             // a source.
             EXPECT_EQ(summary.sourceApp, (AppIdentity{"org.example.Browser", "org.example.Browser"}));
         }},
        {"sensitivity 7", [](StatementArguments& row) { row[12] = std::int64_t(7); },
         [](const ClipSummary& summary) { EXPECT_EQ(summary.sensitivity, Sensitivity::concealed); }},
        {"sensitivity -1", [](StatementArguments& row) { row[12] = std::int64_t(-1); },
         [](const ClipSummary& summary) { EXPECT_EQ(summary.sensitivity, Sensitivity::concealed); }},
        {"is_pinned 2", [](StatementArguments& row) { row[11] = std::int64_t(2); },
         [](const ClipSummary& summary) { EXPECT_TRUE(summary.isPinned); }},
        {"preview NULL", [](StatementArguments& row) { row[3] = nullptr; }, expectFailure},
        {"recency_seq NULL", [](StatementArguments& row) { row[17] = nullptr; }, expectFailure},
    };
    library.read([&](Connection& connection) {
        for (const DecodeCase& decodeCase : cases) {
            SCOPED_TRACE(decodeCase.name);
            StatementArguments row = ordinaryRow();
            decodeCase.change(row);
            // A bare parameter has no column affinity, so SQLite returns each value with the type
            // it was bound as. The number of placeholders must equal the number of values in the
            // row.
            Statement statement = connection.query("SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?", row);
            // A failed ASSERT returns from the lambda, so it would end the remaining cases too.
            ASSERT_TRUE(statement.step());
            if (!decodeCase.check) {
                EXPECT_THROW(ClipRows::decodeSummary(statement), DatabaseError);
                continue;
            }
            const ClipRows::DecodedSummary decoded = ClipRows::decodeSummary(statement);
            // Holds for every case that decodes, since the only one that touches recency_seq is
            // expected to throw.
            EXPECT_EQ(decoded.recencySeq, 77);
            decodeCase.check(decoded.summary);
        }
    });
}

TEST(ClipRows, TheSummaryColumnsReadAStoredClip)
{
    testing::SearchLibrary library;
    // Sets the title, the application and all three flags, so that a column read from a
    // neighbour's place shows up as a wrong value.
    const testing::PlantedClip planted = library.plant({.text = "hello",
                                                        .kind = "code",
                                                        .title = "Greeting",
                                                        .app = AppIdentity{"org.example.Editor", "Editor"},
                                                        .locked = true,
                                                        .ocrText = "seen",
                                                        .edited = true});
    const ClipRows::DecodedSummary decoded = library.inRead([&](Connection& connection) {
        // summarySelect names the clip table c, so a condition added to it has to use that alias.
        Statement row = connection.query(ClipRows::summarySelect + " WHERE c.id = ?", planted.rowID);
        // EXPECT rather than ASSERT, because the lambda returns a value and ASSERT needs a void
        // function.
        EXPECT_TRUE(row.step());
        // Decoded inside the read, as the statement and its current row end with the lambda.
        return ClipRows::decodeSummary(row);
    });
    EXPECT_EQ(decoded.recencySeq, planted.recencySeq);
    EXPECT_EQ(decoded.summary.id, planted.id);
    EXPECT_EQ(decoded.summary.kind, ContentKind::code);
    EXPECT_EQ(decoded.summary.title, "Greeting");
    EXPECT_EQ(decoded.summary.previewText, "hello");
    EXPECT_EQ(decoded.summary.sourceApp, (AppIdentity{"org.example.Editor", "Editor"}));
    EXPECT_TRUE(decoded.summary.isLocked);
    // No flag was planted for this one; it follows from the recognized text "seen".
    EXPECT_TRUE(decoded.summary.hasRecognizedText);
    EXPECT_TRUE(decoded.summary.isEdited);
}

} // namespace
} // namespace tavlo
