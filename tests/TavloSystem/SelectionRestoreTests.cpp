// Putting PRIMARY back after our pastes: when what it held comes back, what a run of pastes puts
// back, and when nothing is put back. On a virtual clock and a selection in memory.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "SystemFakes/FakePasteboard.h"
#include "TavloSystem/SelectionRestore.h"
#include "TestSupport/PendingTask.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

PasteboardItemSnapshot textItem(const std::string& text)
{
    return {{{"public.utf8-plain-text", std::vector<std::uint8_t>(text.begin(), text.end())}}};
}

class SelectionRestoreTest : public ::testing::Test {
protected:
    ~SelectionRestoreTest() override
    {
        primary->setWriteTaken(true);
        clock.advance(SelectionRestore::targetReadLimit, main);
    }

    // One paste of ours: the loan, the write of `text`, and the restore after it.
    void paste(const std::string& text)
    {
        testing::runToEnd(main, restore->lend());
        const std::int64_t changeCount =
            testing::runToEnd(main, primary->write(PasteboardPayload{{textItem(text)}}, OwnWriteMarker::standard));
        restore->giveBackLater(changeCount);
        main.runUntilIdle();
    }
    // The texts written back after our pastes, which are the writes after the first `pastes`.
    std::vector<std::string> putBack(std::size_t pastes) const
    {
        std::vector<std::string> texts;
        const std::vector<testing::FakePasteboard::Write> writes = primary->writes();
        for (std::size_t index = pastes; index < writes.size(); ++index) {
            const SharedBytes& data = writes[index].payload.items.at(0).representations.at(0).data;
            texts.emplace_back(data.begin(), data.end());
        }
        return texts;
    }

    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<testing::FakePasteboard> primary = std::make_shared<testing::FakePasteboard>();
    bool isWanted = true;
    std::shared_ptr<SelectionRestore> restore = SelectionRestore::make(
        primary, [this] { return isWanted; }, clock, main);
};

// A loaded desktop can take longer than half a second to handle the keystroke; put back before it
// read, PRIMARY would paste the user's selection in place of the entry.
TEST_F(SelectionRestoreTest, WhatItHeldComesBackOnceTheWindowHasReadThePasteAndHalfASecondHasPassed)
{
    primary->copy({textItem("the user's selection")});
    primary->setWriteTaken(false);
    paste("entry");
    clock.advance(SelectionRestore::restoreAfter, main);
    EXPECT_TRUE(putBack(1).empty()) << "the window has not read the entry yet";
    primary->setWriteTaken(true);
    clock.advance(SelectionRestore::targetReadPoll, main);
    EXPECT_EQ(putBack(1), std::vector<std::string>{"the user's selection"});
    EXPECT_EQ(primary->writes().back().marker, OwnWriteMarker::standard);

    primary->setWriteTaken(false);
    paste("a paste nothing reads");
    clock.advance(SelectionRestore::targetReadLimit - SelectionRestore::targetReadPoll, main);
    EXPECT_EQ(putBack(3).size(), 0u);
    clock.advance(SelectionRestore::targetReadPoll, main);
    EXPECT_EQ(putBack(3), std::vector<std::string>{"the user's selection"}) << "at most five seconds after the paste";
}

// Each paste of a queue run finds PRIMARY holding the entry before; it is not kept, or the run
// would end with an entry in place of the user's selection.
TEST_F(SelectionRestoreTest, ARunOfPastesPutsBackWhatWasThereBeforeTheFirst)
{
    primary->copy({textItem("the user's selection")});
    paste("one");
    paste("two");
    paste("three");
    EXPECT_EQ(primary->readPolicies(), std::vector<ReadPolicy>{SelectionRestore::savePolicy}) << "read once, before the first";
    clock.advance(SelectionRestore::restoreAfter, main);
    EXPECT_EQ(putBack(3), std::vector<std::string>{"the user's selection"}) << "once, after the last";
}

TEST_F(SelectionRestoreTest, NothingIsPutBackOverANewerSelectionNorWhenItCouldNotBeKeptWholeOrIsNotWanted)
{
    primary->copy({textItem("the user's selection")});
    paste("entry");
    primary->copy({textItem("selected after the paste")});
    clock.advance(SelectionRestore::restoreAfter, main);
    EXPECT_TRUE(putBack(1).empty());

    primary->setUnreadDeclaredTypes({"image/png"});
    paste("two");
    paste("three");
    primary->setUnreadDeclaredTypes({});
    clock.advance(SelectionRestore::restoreAfter, main);
    EXPECT_TRUE(putBack(3).empty()) << "neither a part nor an entry of the run";

    isWanted = false;
    const std::size_t reads = primary->readPolicies().size();
    paste("four");
    clock.advance(SelectionRestore::restoreAfter, main);
    EXPECT_TRUE(putBack(4).empty());
    EXPECT_EQ(primary->readPolicies().size(), reads) << "not even read";
}

} // namespace
} // namespace tavlo
