// Script commands over a real library: what each builds from its arguments, and how failures
// become event error numbers with the automation code as their text.
#include "FakeScriptingShell.h"

#include "TavloAutomation/ScriptError.h"
#include "TavloAutomation/ScriptingCommands.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using C = AutomationCommand;
using Number = ScriptError::Number;

class ScriptingCommandsTest : public ::testing::Test {
protected:
    // The tests below use nullopt as their sign of success. The task's result is dropped, and an
    // exception other than ScriptError escapes and fails the test.
    template <typename T> std::optional<ScriptError> failureOf(Task<T> task)
    {
        try {
            syncWait(std::move(task));
        } catch (const ScriptError& error) {
            return error;
        }
        return std::nullopt;
    }

    // Expected both for an argument that is absent and for one outside its range.
    static ScriptError missing() { return ScriptError::missingParameter(); }
    static ScriptError failed(AutomationError error) { return ScriptError::ofWork(error); }

    // Declared before the shell and the commands, which are built from it in turn.
    testing::AutomationLibrary library;
    std::shared_ptr<testing::FakeScriptingShell> shell = std::make_shared<testing::FakeScriptingShell>(library);
    ScriptingCommands commands{shell};
};

TEST_F(ScriptingCommandsTest, SimpleCommandsBuildTheirCommandOrNone)
{
    const std::string longest(1000, 'q');
    // A search without a text is allowed and arrives as a search for the empty text.
    EXPECT_EQ(failureOf(commands.search(std::nullopt)), std::nullopt);
    EXPECT_EQ(failureOf(commands.search(longest)), std::nullopt);
    // 1,001 characters are one too many; the 1,000 above still pass.
    EXPECT_EQ(failureOf(commands.search(longest + "q")), missing());
    EXPECT_EQ(failureOf(commands.pause(std::nullopt)), std::nullopt);
    EXPECT_EQ(failureOf(commands.pause(1)), std::nullopt);
    EXPECT_EQ(failureOf(commands.pause(1440)), std::nullopt);
    EXPECT_EQ(failureOf(commands.pause(0)), missing());
    EXPECT_EQ(failureOf(commands.pause(1441)), missing());
    EXPECT_EQ(failureOf(commands.pasteClipboard()), std::nullopt);
    EXPECT_EQ(failureOf(commands.resume()), std::nullopt);
    // Seven of the ten calls appear. The overlong search and the pauses of 0 and 1441 failed
    // before they became commands.
    EXPECT_EQ(library.host->takeCommands(),
              (std::vector<C>{C{C::Search{""}}, C{C::Search{longest}}, C{C::Pause{std::nullopt}}, C{C::Pause{1}}, C{C::Pause{1440}},
                              C{C::PasteClipboard{}}, C{C::Resume{}}}));
    EXPECT_EQ(library.ledgerDetails().back(), "applescript:resume");
}

TEST_F(ScriptingCommandsTest, FailuresCarryTheirNumberAndCode)
{
    library.host->setCommandFailure(AutomationError::notFound());
    // An error the host reports while running the command is passed on inside the script error.
    EXPECT_EQ(failureOf(commands.resume()), failed(AutomationError::notFound()));

    shell->setEnabled(false);
    EXPECT_EQ(failureOf(commands.resume()), failed(AutomationError::disabled()));
    EXPECT_EQ(failureOf(commands.listBoards()), failed(AutomationError::disabled()));

    // The shell is still disabled at this point, so a stopped application is reported before a
    // disabled one.
    shell->setRunning(false);
    EXPECT_EQ(failureOf(commands.resume()), ScriptError::notRunning());
    EXPECT_EQ(failureOf(commands.recentClips(std::nullopt)), ScriptError::notRunning());
    // The same error as with a running application: the argument is checked before the shell's
    // state.
    EXPECT_EQ(failureOf(commands.pause(0)), missing());
    // No automation error lies behind this one, so there is none to return.
    EXPECT_FALSE(ScriptError::notRunning().error());
}

TEST_F(ScriptingCommandsTest, RequestsAnswerElementsWithoutTextAndAreRemembered)
{
    std::vector<ClipID> clips;
    // Twelve clips, two more than the default count, so the answer of ten shows that the default
    // applies.
    for (int number = 0; number < 12; ++number)
        clips.push_back(library.addText("clip " + std::to_string(number)));
    const std::vector<ScriptingCatalog::Clip> recent = syncWait(commands.recentClips(std::nullopt));
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front().record.id, clips.back().uuid().uuidString());
    // The text is held back, and hasMoreText tells the script that it can be fetched.
    EXPECT_EQ(recent.front().record.text, std::nullopt);
    EXPECT_TRUE(recent.front().hasMoreText);
    // The shell has been given each of the ten answered elements.
    EXPECT_EQ(shell->remembered().size(), 10u);

    EXPECT_EQ(failureOf(commands.recentClips(0)), ScriptError::ofRequest(AutomationError::invalidArgument()));
    EXPECT_EQ(ScriptError::ofRequest(AutomationError::invalidArgument()).number(), Number::missingParameter);
    // Of "clip 0" to "clip 11" only one contains "clip 3". The ledger below shows the limit of 5
    // that was asked for, not the one clip found.
    EXPECT_EQ(syncWait(commands.findClips("clip 3", 5)).size(), 1u);
    EXPECT_EQ(
        library.ledgerDetails(),
        (std::vector<std::string>{"applescript:recentClips count:10", "applescript:recentClips count:0", "applescript:findClips count:5"}));
}

TEST_F(ScriptingCommandsTest, RequiredArgumentsAndClipRequests)
{
    const ClipID plain = library.addText("plain");
    const ClipID secret = library.addText("secret", Sensitivity::sensitive);
    // The three commands share one signature, so a pointer to member runs the same check on each.
    for (Task<void> (ScriptingCommands::*command)(std::optional<std::string>) const :
         {&ScriptingCommands::createClip, &ScriptingCommands::copyClip, &ScriptingCommands::pasteClip})
        EXPECT_EQ(failureOf((commands.*command)(std::nullopt)), missing());
    EXPECT_EQ(failureOf(commands.findClips(std::nullopt, 5)), missing());
    // An absent argument ends the command before any request is made. A count of 0 is different:
    // it reaches the request and is recorded.
    EXPECT_TRUE(library.ledgerDetails().empty());

    EXPECT_EQ(failureOf(commands.copyClip(plain.uuid().uuidString())), std::nullopt);
    EXPECT_EQ(failureOf(commands.copyClip(secret.uuid().uuidString())), failed(AutomationError::sensitiveClip()));
    EXPECT_EQ(failureOf(commands.createClip("new")), std::nullopt);
    // The copies go to the paste service, so the new clip is the only command.
    EXPECT_EQ(library.host->takeCommands(), (std::vector<C>{C{C::CreateClip{"new"}}}));
}

} // namespace
} // namespace tavlo
