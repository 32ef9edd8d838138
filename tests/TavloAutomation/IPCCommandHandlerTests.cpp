// The command-line channel's handler on a real library: each request's name and access, what is
// recorded before any check, the bounds of every argument, the commands handed to the
// application, and how failures become answers.
#include "AutomationLibrary.h"

#include "Platform/Concurrency/OpeningGate.h"
#include "TavloAutomation/IPCCommandHandler.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <future>

namespace tavlo {
namespace {

using R = IPCRequest;
using C = AutomationCommand;

// Sends requests to an IPCCommandHandler as the command-line channel would and checks the answer
// together with the traces it leaves. There are three: the ledger, which holds the recorded
// accesses; the commands the host received; and the captured log. Comparing them shows how far a
// request came, since a refused one appears in the ledger but hands no command to the host. Taking
// the commands also empties the list, so each check sees only what came since the last one.
class IPCCommandHandlerTest : public ::testing::Test {
protected:
    IPCResponse handle(IPCRequest request) { return syncWait(handler.handle(std::move(request))); }

    // The code of an error answer, "ok" for success, or the case name of another answer.
    std::string outcome(IPCRequest request)
    {
        const IPCResponse response = handle(std::move(request));
        if (const auto* error = std::get_if<IPCResponse::Error>(&response.value))
            return error->code;
        return std::string(response.caseName());
    }

    // Declared first so that it is built before the library and the handler and outlives both,
    // which lets it capture what they log. The handler in turn needs the library's host.
    testing::CapturedLog log;
    testing::AutomationLibrary library;
    IPCCommandHandler handler{library.host};
};

TEST(IPCCommandHandlerNames, EveryRequestHasItsNameAndAccess)
{
    const ClipID clip = testing::clip(1);
    struct Case {
        IPCRequest request;
        const char* name;
        std::optional<std::int64_t> count;
        std::optional<bool> requiresUnlocked; // none: no access at all
    };
    // The count is taken from the request as it arrived, before its arguments are checked: the
    // queue request counts its empty entry and gives 3. Deleting counts distinct clips, so the
    // same one twice gives 1. A history request counts its limit, and is a "search" as soon as a
    // text is present, even an empty one; without a text it is a "list".
    const Case cases[] = {
        {{R::Ping{}}, "ping", std::nullopt, std::nullopt},
        {{R::Paste{.index = 1}}, "paste", 1, true},
        {{R::Push{"x"}}, "push", 1, false},
        {{R::Pop{}}, "pop", 1, true},
        {{R::QueueAdd{{"", "a", "b"}}}, "queueAdd", 3, false},
        {{R::QueueNext{}}, "queueNext", std::nullopt, true},
        {{R::QueueClear{}}, "queueClear", std::nullopt, false},
        {{R::Pause{}}, "pause", std::nullopt, false},
        {{R::Resume{}}, "resume", std::nullopt, false},
        {{R::OpenPanel{}}, "openPanel", std::nullopt, false},
        {{R::Delete{{clip, clip}}}, "delete", 1, true},
        {{R::ClearHistory{}}, "clearHistory", std::nullopt, true},
        {{R::History{{.limit = 25}}}, "list", 25, true},
        {{R::History{{.text = "", .limit = 7}}}, "search", 7, true},
        {{R::Clip{.index = 1}}, "getClip", 1, true},
        {{R::Content{clip}}, "getContent", 1, true},
        {{R::Pinboards{}}, "boards", std::nullopt, true},
        {{R::Doctor{}}, "doctor", std::nullopt, std::nullopt},
        {{R::Shortcut{"skipInQueue"}}, "shortcut", std::nullopt, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(IPCCommandHandler::logName(testCase.request), testCase.name);
        // Ping and doctor have no access at all, so there is nothing to record or to check against
        // the lock.
        if (testCase.requiresUnlocked)
            EXPECT_EQ(IPCCommandHandler::access(testCase.request),
                      (AutomationAccess{AutomationClient::cli, testCase.name, testCase.count, *testCase.requiresUnlocked}));
        else
            EXPECT_EQ(IPCCommandHandler::access(testCase.request), std::nullopt);
    }
}

TEST_F(IPCCommandHandlerTest, EveryCheckedRequestIsRecordedEvenWhenRefused)
{
    library.host->setLocked(true);
    // Both are answered while the library is locked, because neither has an access to be refused.
    EXPECT_EQ(handle({R::Ping{}}), (IPCResponse{IPCResponse::Ok{}}));
    EXPECT_EQ(handle({R::Doctor{}}), (IPCResponse{IPCResponse::Text{"Library: healthy\n"}}));
    // Pushing does not need an unlocked library, so this request gets past the lock and fails on
    // its empty text instead.
    EXPECT_EQ(outcome({R::Push{""}}), "automation.invalid_argument");
    EXPECT_EQ(outcome({R::Delete{{}}}), "automation.locked") << "the lock is checked before the arguments";
    EXPECT_EQ(outcome({R::QueueNext{}}), "automation.locked");
    library.host->setLocked(false);
    EXPECT_EQ(outcome({R::Delete{{}}}), "automation.invalid_argument");
    // Four entries for the four requests with an access, in order of arrival, though every one of
    // them was refused. The delete appears twice, once stopped by the lock and once by its empty
    // list. A request without a count has no count in its entry.
    EXPECT_EQ(library.ledgerDetails(),
              (std::vector<std::string>{"cli:push count:1", "cli:delete count:0", "cli:queueNext", "cli:delete count:0"}));
    EXPECT_TRUE(library.host->takeCommands().empty()) << "nothing refused reached the application";

    const std::vector<std::string> messages = log.messages("automation");
    // The log covers more than the ledger: doctor is logged here although it has no access to
    // record. A failure is logged with the request's name and the error code.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "IPC request: doctor"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "IPC request queueNext failed: automation.locked"), messages.end());
}

TEST_F(IPCCommandHandlerTest, ArgumentsAreBoundedAndCommandsCarryThem)
{
    struct Case {
        const char* name;
        IPCRequest request;
        std::optional<AutomationCommand> command; // none: refused as an invalid argument
    };
    // Exactly as many entries as one queue request may carry; the copy below goes one over.
    const std::vector<std::string> thousand(1000, "entry");
    std::vector<std::string> tooMany = thousand;
    tooMany.push_back("one more");
    // Pauses arrive in seconds and leave in minutes, rounded up: 60 seconds give 1 minute, 61 give
    // 2, and 1 second still gives 1. Zero is refused, and so is anything above 86'400 seconds,
    // which is 1440 minutes; a pause without a length stays without one. Queue entries that are
    // empty are dropped first, and a queue with nothing left is refused. Pushed spaces are kept as
    // they are. Shortcut names must match in case, and one that needs a target is refused.
    const Case cases[] = {
        {"push spaces", {R::Push{"  "}}, C{C::CreateClip{"  "}}},
        {"queue drops empties", {R::QueueAdd{{"", "a", "b"}}}, C{C::Enqueue{{"a", "b"}}}},
        {"queue of empties", {R::QueueAdd{{"", ""}}}, std::nullopt},
        {"queue of 1000", {R::QueueAdd{thousand}}, C{C::Enqueue{thousand}}},
        {"queue of 1001", {R::QueueAdd{tooMany}}, std::nullopt},
        {"pause 0 s", {R::Pause{0}}, std::nullopt},
        {"pause 1 s", {R::Pause{1}}, C{C::Pause{1}}},
        {"pause 60 s", {R::Pause{60}}, C{C::Pause{1}}},
        {"pause 61 s", {R::Pause{61}}, C{C::Pause{2}}},
        {"pause a day", {R::Pause{86'400}}, C{C::Pause{1440}}},
        {"pause a day and a second", {R::Pause{86'401}}, std::nullopt},
        {"pause without end", {R::Pause{std::nullopt}}, C{C::Pause{std::nullopt}}},
        {"open without query", {R::OpenPanel{}}, C{C::Search{""}}},
        {"a global shortcut", {R::Shortcut{"skipInQueue"}}, C{C::Shortcut{HotkeyAction(HotkeyAction::Case::skipInQueue)}}},
        {"a shortcut nobody has", {R::Shortcut{"launchRockets"}}, std::nullopt},
        {"a shortcut's name in another case", {R::Shortcut{"SkipInQueue"}}, std::nullopt},
        {"a shortcut that needs a target", {R::Shortcut{"pasteRecent"}}, std::nullopt},
        {"open with a tab", {R::OpenPanel{"a\tb"}}, C{C::Search{"a\tb"}}},
        {"open with a line feed", {R::OpenPanel{"a\nb"}}, std::nullopt},
        {"open with 1001 characters", {R::OpenPanel{std::string(1001, 'q')}}, std::nullopt},
        {"queue next", {R::QueueNext{}}, C{C::PasteNext{}}},
        {"queue clear", {R::QueueClear{}}, C{C::ClearQueue{}}},
        {"resume", {R::Resume{}}, C{C::Resume{}}},
        {"clear history", {R::ClearHistory{}}, C{C::ClearHistory{}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(outcome(testCase.request), testCase.command ? "ok" : "automation.invalid_argument");
        // Taken after every case, including the refused ones, so that no command is left over to
        // be counted for the next.
        const std::vector<AutomationCommand> commands = library.host->takeCommands();
        if (testCase.command)
            EXPECT_EQ(commands, std::vector{*testCase.command});
        else
            EXPECT_TRUE(commands.empty());
    }
}

TEST_F(IPCCommandHandlerTest, DeletingChecksEveryClipFirstAndCountsEachOnce)
{
    const ClipID kept = library.addText("kept");
    const ClipID gone = library.addText("gone", Sensitivity::none, 1);
    // One unknown clip fails the whole request. The known clip comes first in the list and must
    // still be live, so all clips are looked up before any is deleted.
    EXPECT_EQ(outcome({R::Delete{{kept, testing::clip(404)}}}), "automation.not_found");
    EXPECT_TRUE(library.isLive(kept));
    EXPECT_EQ(outcome({R::Delete{{gone, gone}}}), "ok");
    EXPECT_FALSE(library.isLive(gone));
    // The clip named twice is handed over once, and the failed request before it handed over
    // nothing.
    EXPECT_EQ(library.host->takeCommands(), std::vector{C{C::DeleteClips{{gone}}}});
    // The first request is recorded with its two distinct clips although it failed; the second
    // names one clip twice and counts 1.
    EXPECT_EQ(library.ledgerDetails(), (std::vector<std::string>{"cli:delete count:2", "cli:delete count:1"}));
}

TEST_F(IPCCommandHandlerTest, PastePositionsCountOnlyClipsThatAreNotSensitive)
{
    const ClipID third = library.addText("third newest", Sensitivity::none, 0);
    library.addText("second newest", Sensitivity::none, 1);
    library.addText("newest secret", Sensitivity::sensitive, 2);

    // The newest clip is sensitive and takes no position, so "second newest" is 1 and "third
    // newest" is 2. Counting every clip would paste "second newest" here.
    EXPECT_EQ(outcome({R::Paste{.index = 2}}), "ok");
    ASSERT_EQ(library.host->pasteService().requests().size(), 1u);
    EXPECT_EQ(library.host->pasteService().requests().front().clip, third);

    // Three clips are stored but only two have a position, so 3 is within bounds and finds
    // nothing.
    EXPECT_EQ(outcome({R::Paste{.index = 3}}), "automation.not_found");
    // A paste names either a clip or a position: both together or neither is invalid, and so is a
    // position of 0 or above 1000.
    for (const IPCRequest& request : {IPCRequest{R::Paste{.clip = third, .index = 1}}, IPCRequest{R::Paste{}},
                                      IPCRequest{R::Paste{.index = 1001}}, IPCRequest{R::Paste{.index = 0}}})
        EXPECT_EQ(outcome(request), "automation.invalid_argument");
    // When the paste service reports that the clip was only copied, for lack of the accessibility
    // permission, the request is answered with an error and not as a success.
    library.host->pasteService().setOutcome(PasteOutcome::copiedOnly(CopyOnlyReason::accessibilityNotGranted));
    EXPECT_EQ(outcome({R::Paste{.clip = third}}), "automation.permission_required");
}

TEST_F(IPCCommandHandlerTest, ReadsAnswerWithClipsTextsAndPinboards)
{
    library.addText("first plain", Sensitivity::none, 0);
    library.addText("second plain", Sensitivity::none, 1);
    // The newest clip of the three, pinned so that popping has to pass over it.
    library.pin(library.addText("pinned", Sensitivity::none, 2));

    // Each pop takes its clip away, newest first, so the second one reaches the older text. The
    // third finds nothing, although the pinned clip is still there.
    EXPECT_EQ(handle({R::Pop{}}), (IPCResponse{IPCResponse::Text{"second plain"}}));
    EXPECT_EQ(handle({R::Pop{}}), (IPCResponse{IPCResponse::Text{"first plain"}}));
    EXPECT_EQ(outcome({R::Pop{}}), "automation.not_found");

    // The pops left only the pinned clip, which is now at position 1.
    const IPCResponse one = handle({R::Clip{.index = 1}});
    ASSERT_TRUE(std::holds_alternative<IPCResponse::Clips>(one.value));
    EXPECT_EQ(std::get<IPCResponse::Clips>(one.value).clips.size(), 1u);
    EXPECT_EQ(outcome({R::History{{.text = "", .limit = 5}}}), "clips");
    EXPECT_EQ(outcome({R::Pinboards{}}), "pinboards");
    const std::vector<std::string> messages = log.messages("automation");
    for (const char* name : {"IPC request: search", "IPC request: getClip", "IPC request: boards"})
        EXPECT_NE(std::find(messages.begin(), messages.end(), name), messages.end()) << name;
}

// While the launch builds its windows the reads are answered; the rest, recorded on arrival, wait
// until the windows exist and then answer as they would have.
TEST_F(IPCCommandHandlerTest, BeforeTheWindowsExistOnlyReadsAreAnswered)
{
    library.addText("plain", Sensitivity::none, 0);
    const auto windowsBuilt = std::make_shared<OpeningGate>();
    // A second handler on the same host, given a gate that is still closed; the fixture's own
    // handler has none.
    const IPCCommandHandler launching{library.host, windowsBuilt};
    // Starts a request without waiting for it and returns a future for its answer. Waiting with
    // syncWait would block this thread on the closed gate, and the line that opens it would never
    // run.
    const auto started = [&launching](IPCRequest request) {
        auto answer = std::make_shared<std::promise<IPCResponse>>();
        std::future<IPCResponse> answered = answer->get_future();
        // The task and the promise are passed as parameters, not captured. A coroutine keeps its
        // parameters in its own frame, while captures belong to the lambda object, which is gone
        // at the end of this statement, when the request may still be waiting.
        startDetached([](Task<IPCResponse> handling, std::shared_ptr<std::promise<IPCResponse>> answer) -> Task<void> {
            answer->set_value(co_await std::move(handling));
        }(launching.handle(std::move(request)), answer));
        return answered;
    };
    // These two stay pending behind the gate while the reads below are sent and answered.
    std::future<IPCResponse> push = started({R::Push{"early"}});
    std::future<IPCResponse> open = started({R::OpenPanel{"q"}});

    for (IPCRequest read :
         {IPCRequest{R::Ping{}}, IPCRequest{R::History{{.limit = 5}}}, IPCRequest{R::Clip{.index = 1}}, IPCRequest{R::Pinboards{}}}) {
        // The name is read before the request is moved into the handler.
        SCOPED_TRACE(IPCCommandHandler::logName(read));
        std::future<IPCResponse> answer = started(std::move(read));
        // The time limit turns a read that is stuck at the gate into a failed test instead of one
        // that hangs.
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "a read waited for the windows";
        const IPCResponse response = answer.get();
        EXPECT_FALSE(std::holds_alternative<IPCResponse::Error>(response.value));
    }
    EXPECT_TRUE(library.host->takeCommands().empty()) << "nothing that needs a window ran before the windows";

    windowsBuilt->open();
    // Waits until the released request has finished, so the commands can be taken once both
    // answers are in.
    EXPECT_EQ(push.get(), (IPCResponse{IPCResponse::Ok{}}));
    EXPECT_EQ(open.get(), (IPCResponse{IPCResponse::Ok{}}));
    const std::vector<AutomationCommand> commands = library.host->takeCommands();
    const C pushed{C::CreateClip{"early"}};
    const C searched{C::Search{"q"}};
    // Both requests are released by the same opening, and neither has to run first, so either
    // order is right.
    EXPECT_TRUE(commands == (std::vector{pushed, searched}) || commands == (std::vector{searched, pushed}));
    const std::vector<std::string> recorded = library.ledgerDetails();
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "cli:push count:1"), recorded.end());
    // The five are the push, the panel, the history list, the single clip and the pinboards.
    EXPECT_EQ(recorded.size(), 5u) << "each request recorded once, the unchecked ping not at all";
}

TEST_F(IPCCommandHandlerTest, FailuresOtherThanAutomationErrorsAnswerFailed)
{
    // Makes the store's clip reads fail with an error that is not an AutomationError.
    library.clips->setFailing(true);
    // The whole answer is compared, so it must carry the general code and this fixed sentence,
    // with nothing of the underlying error. The paste below looks up its position in the same
    // store and ends with the same code.
    EXPECT_EQ(handle({R::History{{.limit = 5}}}), IPCResponse::error(IPCErrorCode::failed, "Tavlo could not complete the request."));
    EXPECT_EQ(outcome({R::Paste{.index = 1}}), "automation.failed");
}

} // namespace
} // namespace tavlo
