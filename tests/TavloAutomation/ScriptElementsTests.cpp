// The elements scripts read from the application over a real library: the once-a-minute ledger
// records of reads and of refused reads, lookups by identifier, and texts fetched on demand.
#include "FakeScriptingShell.h"

#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Text/CaseMapping.h"
#include "TavloAutomation/ScriptError.h"
#include "TavloAutomation/ScriptElements.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class ScriptElementsTest : public ::testing::Test {
protected:
    // Runs the task to its end and drops its result, so nullopt means success. An exception of
    // another type is not caught and fails the test.
    template <typename T> std::optional<ScriptError> failureOf(Task<T> task)
    {
        try {
            syncWait(std::move(task));
        } catch (const ScriptError& error) {
            return error;
        }
        return std::nullopt;
    }

    // The declaration order matters: the shell is built from the library, and the elements from
    // the shell and the clock.
    testing::AutomationLibrary library;
    std::shared_ptr<testing::FakeScriptingShell> shell = std::make_shared<testing::FakeScriptingShell>(library);
    VirtualClock clock;
    ScriptElements elements{shell, clock};
};

TEST_F(ScriptElementsTest, ReadsAreRecordedOnceAMinuteAndRefusalsToo)
{
    library.addText("one");
    library.addText("two");
    EXPECT_EQ(syncWait(elements.clips()).size(), 2u);
    library.addText("three");
    // The second read sees the new clip, so answers are not kept from the first one. Only the
    // record is held back, and it still shows the first read's count of 2.
    EXPECT_EQ(syncWait(elements.clips()).size(), 3u);
    EXPECT_EQ(library.ledgerDetails(), (std::vector<std::string>{"applescript:clips count:2"}));

    shell->setLocked(true);
    EXPECT_EQ(failureOf(elements.clips()), ScriptError::ofWork(AutomationError::locked()));
    // The first refusal is recorded although a successful read was recorded within the same
    // minute, so refusals have a window of their own. The one after 30 seconds is not recorded,
    // the one after 60 is.
    clock.advance(Duration::seconds(30));
    EXPECT_EQ(failureOf(elements.clips()), ScriptError::ofWork(AutomationError::locked()));
    clock.advance(Duration::seconds(30));
    EXPECT_EQ(failureOf(elements.clips()), ScriptError::ofWork(AutomationError::locked()));
    EXPECT_EQ(library.ledgerDetails(), (std::vector<std::string>{"applescript:clips count:2", "applescript:clips", "applescript:clips"}));

    shell->setLocked(false);
    shell->setEnabled(false);
    EXPECT_EQ(failureOf(elements.boards()), ScriptError::ofWork(AutomationError::disabled()));
    shell->setRunning(false);
    EXPECT_EQ(failureOf(elements.clips()), ScriptError::ofWork(AutomationError::failed()));
    // Neither the disabled nor the stopped application added a record; the three are the read and
    // the two refusals.
    EXPECT_EQ(library.ledgerDetails().size(), 3u);
}

TEST_F(ScriptElementsTest, LookupsFindByIdentifierInEitherCase)
{
    const Pinboard work = library.addPinboard("Work", 1);
    library.addPinboard("Home", 2);
    const ClipID plain = library.addText("plain");
    const ClipID secret = library.addText("secret", Sensitivity::sensitive);

    const std::optional<ScriptingRequests::Board> found = syncWait(elements.board(lowercased(work.id.uuid().uuidString())));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Work");
    // An identifier that names nothing gives an empty answer, not a failure.
    EXPECT_EQ(syncWait(elements.board(testing::numberedUUID(9).uuidString())), std::nullopt);
    EXPECT_TRUE(syncWait(elements.clip(plain.uuid().uuidString())));
    // A sensitive clip is answered as if it did not exist.
    EXPECT_EQ(syncWait(elements.clip(secret.uuid().uuidString())), std::nullopt);
    // Two lookups of each sort leave one record each. The clip count is 1 because the sensitive
    // clip is left out of it.
    EXPECT_EQ(library.ledgerDetails(), (std::vector<std::string>{"applescript:boards count:2", "applescript:clips count:1"}));
}

TEST_F(ScriptElementsTest, ContentIsFetchedOnlyForElementsWithoutTheirText)
{
    const ClipID shortClip = library.addText("short");
    // Too long to travel with its element, so its text has to be requested.
    const ClipID longClip = library.addText(std::string(5000, 'l'));
    const ClipID picture = library.addItems({PasteboardItemSnapshot{{{"public.png", testing::bytes("png")}}}}, ContentKind::image);
    const std::vector<ScriptingCatalog::Clip> all = syncWait(elements.clips());
    ASSERT_EQ(all.size(), 3u);
    // Newest first: all[0] is the picture, all[1] the long text and all[2] the short one.
    EXPECT_EQ(all[0].record.id, picture.uuid().uuidString());

    // Every element carries what it has: no request, no record.
    EXPECT_EQ(syncWait(elements.content({all[2]})), (std::vector<std::optional<std::string>>{"short"}));
    // The single record is that of the clips() call above.
    EXPECT_EQ(library.ledgerDetails().size(), 1u);

    // A copy of the long clip's element under an unknown identifier: it still promises more text,
    // so it is requested and comes back empty.
    ScriptingCatalog::Clip gone = all[1];
    gone.record.id = testing::clip(77).uuid().uuidString();
    // Answers keep the order of the elements. Only the long clip and the unknown one are
    // requested, hence count:2; the picture has no text to fetch and the short clip carries its
    // own.
    EXPECT_EQ(syncWait(elements.content({all[0], all[1], all[2], gone})),
              (std::vector<std::optional<std::string>>{std::nullopt, std::string(5000, 'l'), "short", std::nullopt}));
    EXPECT_EQ(library.ledgerDetails().back(), "applescript:clipContent count:2");
    EXPECT_EQ(longClip, ClipID(*UUID::parse(all[1].record.id)));
    EXPECT_EQ(shortClip, ClipID(*UUID::parse(all[2].record.id)));

    shell->setLocked(true);
    EXPECT_EQ(failureOf(elements.content({all[1]})), ScriptError::ofWork(AutomationError::locked()));
    // The shell is still locked here, so a stopped application is reported ahead of the lock.
    shell->setRunning(false);
    EXPECT_EQ(failureOf(elements.content({all[1]})), ScriptError::notRunning());
}

} // namespace
} // namespace tavlo
