// The panel's short texts: relative copy times measured from the given now, countdowns, separator
// names, scope titles and the status line, including the count of 0 read as plural.
#include "TavloPanelUI/Strings/PanelLabels.h"

#include "DomainFakes/SampleSummaries.h"

#include "TavloAppCore/PanelScope.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/SplitRule.h"
#include "TavloSupport/Timestamp.h"
#include "TavloSystem/PasteKeystroke.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::numberedUUID;

// Fixed, so that the expected English texts do not depend on the machine's own locale.
const Locale labelsLocale("en_US");

TEST(PanelLabelsTest, RelativeTimesReadNowUnderFortyFiveSecondsThenCountFromTheGivenNow)
{
    // A fixed moment in milliseconds, passed in as now, so the labels do not depend on the clock.
    const Timestamp now(1'773'502'200'000);
    struct Case {
        const char* name;
        // Counted in tenths of a second, which lets a case sit just under the limit: 449 is 44.9
        // s. A negative value lies after now.
        std::int64_t secondsBefore10;
        std::string expected;
    };
    // The limit belongs to the counted side: 449 still reads now, 450 reads 45 sec. A day is
    // 864,000 tenths, so twice that is two days. A copy time 60 s in the future also reads now,
    // not a negative age.
    const Case cases[] = {
        {"44.9 s before", 449, "now"},
        {"in the future", -600, "now"},
        {"exactly 45 s before", 450, "45 sec. ago"},
        {"five minutes before", 3000, "5 min. ago"},
        {"two days before", 2 * 864'000, "2 days ago"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Times 100 turns tenths into milliseconds: 450 becomes 45,000 ms before now.
        EXPECT_EQ(relativeTimeLabel(Timestamp(now.milliseconds - testCase.secondsBefore10 * 100), now, labelsLocale), testCase.expected);
    }
}

TEST(PanelLabelsTest, DurationsAreMinutesAndSecondsUnderAnHourAndNeverNegative)
{
    // The hour appears only from 3600 on, and the minutes are then padded to two digits: 3725 is 1
    // hour, 2 minutes and 5 seconds, so 1:02:05, while 75 stays 1:15. A negative length is shown
    // as zero.
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {3599, "59:59"}, {3600, "1:00:00"}, {-5, "0:00"}, {0, "0:00"}, {75, "1:15"}, {3725, "1:02:05"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(durationLabel(seconds), expected) << seconds;
}

TEST(PanelLabelsTest, SplitSeparatorsAreNamedOnlyForTheirExactTexts)
{
    // The comma followed by a space is not the plain comma, so it is shown as typed. Trimming the
    // text before the lookup would break this.
    EXPECT_EQ(separatorLabel(SplitRule::separator(", "), labelsLocale), ", ");
    EXPECT_EQ(separatorLabel(SplitRule::separator(","), labelsLocale), "Comma");
    EXPECT_EQ(separatorLabel(SplitRule::separator("\t"), labelsLocale), "Tab");
    EXPECT_EQ(separatorLabel(SplitRule::separator("\n\n"), labelsLocale), "Blank Line");
    // These two rules are given by case, without a separator text, and still get a name.
    EXPECT_EQ(separatorLabel(SplitRule(SplitRule::Case::nonEmptyLines), labelsLocale), "New Line");
    EXPECT_EQ(separatorLabel(SplitRule(SplitRule::Case::csvColumns), labelsLocale), "Comma");
    // A custom merge separator is shown as it stands, outer spaces included.
    EXPECT_EQ(separatorName(MergeOptions::Separator::custom(" | "), labelsLocale), " | ");
    EXPECT_EQ(separatorName(MergeOptions::Separator(MergeOptions::Separator::Case::markdownTableRow), labelsLocale), "Markdown Table Row");
}

TEST(PanelLabelsTest, ScopeTitlesNameAPinboardScopeByThePinboardPassed)
{
    const Pinboard work{.id = PinboardID(numberedUUID(1)), .name = "Work"};
    EXPECT_EQ(scopeTitle(PanelScope::history(), nullptr, labelsLocale), "History");
    // The scope holds id 9 and the pinboard passed has id 1, yet the title is Work: the name comes
    // from the pointer, and the ids are not compared. Finding the right pinboard is up to the
    // caller.
    EXPECT_EQ(scopeTitle(PanelScope::pinboard(PinboardID(numberedUUID(9))), &work, labelsLocale), "Work");
    // A null pinboard gives the default name, even though the scope has a valid id.
    EXPECT_EQ(scopeTitle(PanelScope::pinboard(work.id), nullptr, labelsLocale), "New Pinboard");
    EXPECT_EQ(kindName(ContentKind::filePath, labelsLocale), "Path");
}

TEST(PanelLabelsTest, StatusTextsCountZeroAsPluralAndNameMissingPinboardsByDefault)
{
    const Pinboard work{.id = PinboardID(numberedUUID(1)), .name = "Work"};
    // Unlike scopeTitle, statusText gets the whole list and finds the pinboard by id. Id 1 gives
    // Work; id 9 is not in the list and gives New Pinboard.
    const std::vector<Pinboard> pinboards{work};
    const AppIdentity notes{.bundleID = "org.gnome.Notes", .displayName = "Notes"};
    const AppIdentity xterm{.bundleID = "xterm", .displayName = "XTerm"};
    struct Case {
        const char* name;
        PanelStatus status;
        std::string expected;
    };
    // Some values must stay out of the text: the app's name while secure input is on, and the
    // detail x of an unknown failure. In the remembered shape the kind is written in lower case
    // within the sentence, but the shape keeps its capitals. A copy without an app names neither
    // app nor keys.
    const Case cases[] = {
        {"deleted 0", {PanelStatus::Deleted{0}}, "Deleted 0 clips"},
        {"deleted 1", {PanelStatus::Deleted{1}}, "Deleted 1 clip"},
        {"queued 0", {PanelStatus::AddedToQueue{0}}, "Added 0 clips to the queue"},
        {"added to a known pinboard", {PanelStatus::AddedToPinboard{work.id}}, "Added to Work"},
        {"added to a missing pinboard", {PanelStatus::AddedToPinboard{PinboardID(numberedUUID(9))}}, "Added to New Pinboard"},
        {"copied for an app", {PanelStatus::Copied{notes, pasteCombo(PasteKeystroke::controlV)}}, "Copied. Press Ctrl+V in Notes."},
        {"copied for a terminal", {PanelStatus::Copied{xterm, shiftInsertCombo()}}, "Copied. Press Shift+Insert in XTerm."},
        {"copied without one", {PanelStatus::Copied{std::nullopt}}, "Copied."},
        {"secure input hides the app", {PanelStatus::CopiedSecureInput{notes}}, "Copied · secure input is on"},
        {"remembered shape, kind in lower case",
         {PanelStatus::ShapeRemembered{ContentKind::richText, notes, PasteShape::plainText}},
         "Tavlo will paste rich text into Notes as Plain Text."},
        {"failed without detail", {PanelStatus::Failed{{UserFacingIssue::Code::unknown, "x"}}}, "That didn't work."},
        {"failed, file missing",
         {PanelStatus::Failed{{UserFacingIssue::Code::fileMissing, std::nullopt}}},
         "The file was moved or deleted."},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(statusText(testCase.status, pinboards, labelsLocale), testCase.expected);
    }
}

} // namespace
} // namespace tavlo
