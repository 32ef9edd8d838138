/*
 * Pins the text of the exported activity ledger, from the quoting of one field up to a whole file
 * compared with a stored golden. The first tests call LedgerExport directly with fields and
 * entries made by hand. The last one sends entries through a real library: ActivityLedger and
 * direct appends write them, LedgerModel loads them, and the export turns them into CSV.
 * Timestamps hang on exportStart, which the golden's times depend on, so neither can change alone.
 */
#include "DomainFakes/SampleSummaries.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/ActivityLedger.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/LedgerExport.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tavlo {
namespace {

using Kind = LedgerEntry::Kind;

// 2026-03-05T14:07:09Z.
constexpr std::int64_t exportStart = 1'772'719'629'000;

std::string golden(const std::string& name)
{
    return testing::readFixture(name);
}

TEST(LedgerExportTest, FieldsAreQuotedByCodePointAndFormulaStartsAreDefused)
{
    // Two rules meet here. A comma, a quote or a line break puts the field in quotes, with inner
    // quotes doubled; a leading =, +, -, @, tab or carriage return gets an apostrophe so that a
    // spreadsheet reads text. The apostrophe goes inside the quotes, as "=A1,B1" shows. A comma or
    // quote followed by the combining accent U+0301 still counts, since matching goes by code
    // point and not by visible character. In "a=b" the sign is not at the start, so nothing
    // changes.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"plain", "plain"},
        {"  spaced  ", "  spaced  "},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"one\ntwo", "\"one\ntwo\""},
        {"one\r\ntwo", "\"one\r\ntwo\""},
        {"one\vtwo", "\"one\vtwo\""},
        {"one\u0085two", "\"one\u0085two\""},
        {"one\u2028two", "\"one\u2028two\""},
        {"one\u2029two", "\"one\u2029two\""},
        {",\u0301", "\",\u0301\""},
        {"\"\u0301", "\"\"\"\u0301\""},
        {"=1+1", "'=1+1"},
        {"+49 30", "'+49 30"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcell", "'\tcell"},
        {"\rcell", "\"'\rcell\""},
        {"=A1,B1", "\"'=A1,B1\""},
        {"a=b", "a=b"},
    };
    for (const auto& [field, written] : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(LedgerExport::escapeField(field), written);
    }
}

TEST(LedgerExportTest, WritesTheHeaderAloneForAnEmptyLedgerAndOrdersOldestFirst)
{
    EXPECT_EQ(LedgerExport::csv({}), "time,kind,app,clip,detail\n");
    // The later entry is passed first, so the expected order can only come from the export's own
    // sorting. Milliseconds are cut, not rounded: one millisecond before 14:07:09 is written as
    // 14:07:08.
    const LedgerEntry later{Kind::captured, Timestamp(exportStart + 60'000), std::nullopt, std::nullopt, std::nullopt};
    const LedgerEntry earlier{Kind::expired, Timestamp(exportStart - 1), std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(LedgerExport::csv({later, earlier}),
              "time,kind,app,clip,detail\n2026-03-05T14:07:08Z,expired,,,\n2026-03-05T14:08:09Z,captured,,,\n");
}

class LedgerExportLibraryTest : public testing::AppCoreTest { };

TEST_F(LedgerExportLibraryTest, ALedgerWrittenToALibraryExportsAsTheGolden)
{
    testing::LibraryFixture library;
    const auto ledger = std::make_shared<LedgerRepository>(library.database);
    // Set before recordStart(), because ActivityLedger takes its entry times from this clock.
    time->set(Timestamp(exportStart));
    const ActivityLedger activity(ledger, std::make_shared<testing::FakePermissionChecker>(), time);
    run(activity.recordStart());
    time->advance(Duration::milliseconds(999)); // the same second
    run(activity.record(std::string("org.example.Editor")));

    // Appends past ActivityLedger, at whole seconds after exportStart. The parameters name the app
    // before the clip, while LedgerEntry takes the clip before the app, so the two must not be
    // swapped in the braces below.
    const auto append = [&](Kind kind, std::int64_t second, std::optional<std::string> app, std::optional<ClipID> clip,
                            std::string detail) {
        run(ledger->append(LedgerEntry{kind, Timestamp(exportStart + second * 1000), std::move(clip), std::move(app), std::move(detail)}));
    };
    append(Kind::masked, 1, std::nullopt, testing::clip(7), "mask: \"card\" number");
    append(Kind::deleted, 2, std::nullopt, std::nullopt, "forget:900,3");
    append(Kind::automation, 3, std::nullopt, std::nullopt, "line one\nline two");
    // One row covers two hazards: an app name that starts like a formula and also holds quotes and
    // commas, and a detail whose comma carries a combining accent.
    append(Kind::skippedExcludedApp, 4, "=HYPERLINK(\"http://example.com\",\"open\")", std::nullopt, ",\u0301");
    // Two entries of one millisecond: the store gives the later append first, and the export keeps
    // the order it is given.
    append(Kind::paused, 5, std::nullopt, std::nullopt, "  spaced  ");
    append(Kind::resumed, 5, std::nullopt, std::nullopt, "-5 minutes");

    LedgerModel model(ledger);
    // Loading from time zero takes in every entry appended above.
    run(model.load(Timestamp(0)));
    EXPECT_EQ(LedgerExport::csv(model.entries.get()), golden("ledger-export.csv"));
}

} // namespace
} // namespace tavlo
