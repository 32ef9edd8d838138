// The built `tavlo` tool against a server running in the test over a real library: every command,
// every error code and exit status, the ledger entries the requests leave, and that nothing of a
// sensitive clip ever leaves the application.
#include "TavloAutomation/AutomationLibrary.h"

#include "TavloAutomation/IPCCommandHandler.h"
#include "TavloIPC/IPCServer.h"
#include "TavloIPC/IPCTesting.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/RandomBytes.h"
#include "TestSupport/RunProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <thread>

namespace tavlo {
namespace {

using C = AutomationCommand;
using testing::bytes;

// Runs the server inside the test process and the tool as a child process, so a request crosses
// the real socket. Both sides meet through the library's folder: the server listens on its socket
// path and the tool is given the folder as --data-dir. A test then checks the tool's output and
// exit status on one side and the library, the host's recorded requests and the ledger on the
// other.
class ToolTest : public ::testing::Test {
protected:
    // Starts in the constructor's body, when the library and the handler that requests need are
    // already built.
    ToolTest() { server.start(); }

    // Puts --data-dir ahead of the arguments, so it reads as a global option before the command.
    // An empty argument list therefore still passes an option, which is not the same as running
    // the tool bare. The input becomes the child's standard input.
    testing::ProcessResult tavlo(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        std::vector<std::string> command{testing::programs::tool().string(), "--data-dir", library.folder.path().string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return testing::runProcess(command, {.input = input});
    }

    // The first field of each printed line.
    static std::vector<std::string> identifiers(const std::string& output)
    {
        std::vector<std::string> found;
        // For "A\ttext\tx\nB\timage\t\n" this yields A and B. Each line must hold a tab, as the
        // search for it does not stop at the line's end. A last line without a newline sets start
        // to the size and ends the loop; empty output gives an empty list.
        for (std::size_t start = 0; start < output.size();) {
            const std::size_t end = output.find('\n', start);
            found.push_back(output.substr(start, output.find('\t', start) - start));
            start = end == std::string::npos ? output.size() : end + 1;
        }
        return found;
    }

    static std::string idText(const ClipID& clip) { return clip.uuid().uuidString(); }

    // The order of these members matters: the library exists before the handler built on its host,
    // and the server, declared last, is destroyed first, before anything its requests use. The
    // server's callback keeps its own copy of the handler.
    testing::CapturedLog log;
    testing::AutomationLibrary library;
    IPCCommandHandler handler{library.host};
    IPCServer server{library.paths.ipcSocket, [handler = handler](IPCRequest request) { return handler.handle(std::move(request)); }};
};

TEST_F(ToolTest, EveryCommandReachesTheApplicationAndPrintsItsAnswer)
{
    EXPECT_EQ(tavlo({"ping"}).exitCode, 0);
    EXPECT_EQ(tavlo({"push", "hello", "world"}).exitCode, 0);
    // Without words, push reads standard input and keeps its trailing newline, as the pop below
    // shows; words given as arguments are joined by a space.
    EXPECT_EQ(tavlo({"push"}, "from standard input\n").exitCode, 0);
    EXPECT_EQ(tavlo({"pop"}).output, "from standard input\n");
    EXPECT_EQ(tavlo({"push", "again"}).exitCode, 0);
    // Goes straight into the library rather than through the tool, so it leaves no ledger entry.
    const ClipID image = library.addItems({PasteboardItemSnapshot{{{"public.png", bytes("\x89PNG\r\n\x1a")}}}}, ContentKind::image);
    const std::vector<ClipSummary> clips = syncWait(library.repository->recentSummaries(10));
    // Three texts were pushed, pop removed one and the image was added: 3 - 1 + 1 = 3. Summaries
    // come newest first, so index 2 is the oldest, "hello world".
    ASSERT_EQ(clips.size(), 3u);
    const ClipID hello = clips[2].id;

    const testing::ProcessResult history = tavlo({"history"});
    EXPECT_EQ(history.exitCode, 0);
    // One line per clip, newest first: identifier, kind and title between tabs. The image has no
    // title, so its line ends right after the second tab.
    EXPECT_EQ(history.output,
              idText(image) + "\timage\t\n" + idText(clips[1].id) + "\ttext\tagain\n" + idText(hello) + "\ttext\thello world\n");
    EXPECT_EQ(identifiers(tavlo({"history", "--limit", "1", "hello"}).output), std::vector{idText(hello)});
    // Positions count from 1 at the newest clip, so 3 is the same clip as clips[2].
    EXPECT_EQ(identifiers(tavlo({"clip", "3"}).output), std::vector{idText(hello)});
    EXPECT_EQ(tavlo({"content", idText(hello)}).output, "hello world");
    // Content must pass through byte for byte: this one holds a byte that is not valid UTF-8 and a
    // line break, and no newline may be added at its end.
    EXPECT_EQ(tavlo({"content", idText(image)}).output, "\x89PNG\r\n\x1a");

    EXPECT_EQ(tavlo({"paste", "--shape", "plainText", idText(hello)}).exitCode, 0);
    EXPECT_EQ(tavlo({"paste"}).exitCode, 0);
    const std::vector<PasteRequest> pastes = library.host->pasteService().requests();
    ASSERT_EQ(pastes.size(), 2u);
    EXPECT_EQ(pastes[0].clip, hello);
    EXPECT_EQ(pastes[0].shape, PasteShape::plainText);
    // Pasting the older clip just before did not make it the default; the image is still the
    // newest.
    EXPECT_EQ(pastes[1].clip, image) << "the newest clip by default";

    // Empties the host's record, so that the comparison after the loop sees just the commands sent
    // by the loop.
    library.host->takeCommands();
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{{"queue", "add", "one", "two"},
                                                                                         {"queue", "next"},
                                                                                         {"queue", "clear"},
                                                                                         {"pause", "90"},
                                                                                         {"pause"},
                                                                                         {"resume"},
                                                                                         {"open", "type:link", "today"},
                                                                                         {"clear-history"},
                                                                                         {"shortcut", "toggleQueueCollect"}})
        EXPECT_EQ(tavlo(command).exitCode, 0) << command.front();
    // The expected values show how arguments are read: pause without a number carries no duration
    // rather than zero, and the words after open are joined into one search text.
    EXPECT_EQ(library.host->takeCommands(),
              (std::vector<AutomationCommand>{C{C::Enqueue{{"one", "two"}}}, C{C::PasteNext{}}, C{C::ClearQueue{}}, C{C::Pause{90}},
                                              C{C::Pause{std::nullopt}}, C{C::Resume{}}, C{C::Search{"type:link today"}},
                                              C{C::ClearHistory{}}, C{C::Shortcut{HotkeyAction(HotkeyAction::Case::toggleQueueCollect)}}}));

    // Has to come after the checks that look up this clip by its identifier or position.
    EXPECT_EQ(tavlo({"delete", idText(hello)}).exitCode, 0);
    EXPECT_FALSE(library.isLive(hello));

    const Pinboard board = library.addPinboard("Work notes");
    library.addToBoard({image}, board);
    // The middle column is the number of clips on the board, 1 for the image added above.
    EXPECT_EQ(tavlo({"pinboards"}).output, board.id.uuid().uuidString() + "\t1\tWork notes\n");
    EXPECT_EQ(tavlo({"doctor"}).output, "Library: healthy\n");

    // Entries follow the order of the requests. The count is what was asked for, not what was
    // found: the plain history shows 20 with three clips in the library, and the two queued texts
    // give 2. Commands such as pause carry no count, and ping and doctor leave no entry at all.
    EXPECT_EQ(library.ledgerDetails(),
              (std::vector<std::string>{"cli:push count:1",
                                        "cli:push count:1",
                                        "cli:pop count:1",
                                        "cli:push count:1",
                                        "cli:list count:20",
                                        "cli:search count:1",
                                        "cli:getClip count:1",
                                        "cli:getContent count:1",
                                        "cli:getContent count:1",
                                        "cli:paste count:1",
                                        "cli:paste count:1",
                                        "cli:queueAdd count:2",
                                        "cli:queueNext",
                                        "cli:queueClear",
                                        "cli:pause",
                                        "cli:pause",
                                        "cli:resume",
                                        "cli:openPanel",
                                        "cli:clearHistory",
                                        "cli:shortcut",
                                        "cli:delete count:1",
                                        "cli:boards"}));
}

TEST_F(ToolTest, RefusalsExitWithOneAndTheirCodeAndMessage)
{
    // Added first, so the image is the newest clip; with two clips in all, position 9 is past the
    // end.
    const ClipID secret = library.addText("123456", Sensitivity::oneTimeCode);
    const ClipID image = library.addItems({PasteboardItemSnapshot{{{"public.png", bytes("png")}}}}, ContentKind::image);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // Runs just before the tool and may be null. Its effect is not undone, so the order of the
        // cases matters: a store set to fail or a locked host would change the answers of cases
        // placed after it. The locked case itself runs with the store still failing and expects
        // the lock to be named.
        std::function<void()> arrange;
        const char* error;
    };
    const Case cases[] = {
        {"no such clip", {"clip", "9"}, nullptr, "Tavlo could not find that item. (automation.not_found)"},
        {"sensitive content",
         {"content", idText(secret)},
         nullptr,
         "That clip is sensitive, so Tavlo keeps it hidden. (automation.sensitive_clip)"},
        {"no text", {"paste", "--transform", "case.upper", idText(image)}, nullptr, "That clip has no text. (automation.no_text)"},
        {"copied only",
         {"paste", idText(image)},
         [&] { library.host->pasteService().setOutcome(PasteOutcome::copiedOnly(CopyOnlyReason::accessibilityNotGranted)); },
         "Copied to the clipboard. Tavlo cannot type the paste keys on this desktop, so paste it yourself. "
         "(automation.permission_required)"},
        {"turned off",
         {"resume"},
         [&] { library.host->setCommandFailure(AutomationError::disabled()); },
         "This kind of automation is turned off in Tavlo's settings. (automation.disabled)"},
        {"broken store",
         {"history"},
         [&] { library.clips->setFailing(true); },
         "Tavlo could not complete the request. (automation.failed)"},
        {"locked",
         {"delete", idText(image)},
         [&] { library.host->setLocked(true); },
         "Tavlo is locked. Unlock Tavlo and try again. (automation.locked)"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.arrange)
            testCase.arrange();
        const testing::ProcessResult result = tavlo(testCase.arguments);
        EXPECT_EQ(result.exitCode, 1);
        // A refusal must leave standard output empty, so that a script that pipes it never
        // mistakes the message for content.
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.errorOutput, "tavlo: " + std::string(testCase.error) + "\n");
    }
}

TEST_F(ToolTest, ContentsBeyondWhatAnAnswerHoldsStreamToStandardOutputWhole)
{
    // A 50 MiB text, several frames long, and bytes that would travel as up to four characters
    // each inside an answer: 4.5 MiB of them would outgrow 16 MiB.
    const std::string text = std::string((50 << 20) - 4, 't') + " end";
    std::string large = testing::randomBytes(4'500'000, 7);
    // Maps each byte into 200 to 255, so 0 becomes 200, 55 becomes 255 and 56 starts again at 200.
    // Written as a decimal number with a comma, each then takes four characters: 4,500,000 * 4 =
    // 18,000,000, above the 16,777,216 of 16 MiB. The cast to unsigned keeps the remainder from
    // being negative where char is signed.
    for (char& byte : large)
        byte = static_cast<char>(200 + static_cast<unsigned char>(byte) % 56);
    const ClipID longText = library.addText(text);
    const ClipID picture = library.addItems({PasteboardItemSnapshot{{{"public.png", bytes(large)}}}}, ContentKind::image);
    // Megabytes through a sanitizer take long: the tool waits as long as it must.
    const testing::ProcessResult textResult = tavlo({"--timeout", "600", "content", idText(longText)});
    EXPECT_EQ(textResult.exitCode, 0) << textResult.errorOutput;
    // Compares inside EXPECT_TRUE and prints the size alone; EXPECT_EQ would write both texts of
    // many megabytes into the failure message.
    EXPECT_TRUE(textResult.output == text) << "a text of " << textResult.output.size() << " bytes arrived";
    const testing::ProcessResult bytesResult = tavlo({"--timeout", "600", "content", idText(picture)});
    EXPECT_EQ(bytesResult.exitCode, 0) << bytesResult.errorOutput;
    EXPECT_TRUE(bytesResult.output == large) << bytesResult.output.size() << " bytes arrived";
}

// Stands in for a tool of another version: whatever it is asked, it sends the application a
// request of a case the application does not know, and hands back the application's answer.
Task<IPCResponse> askAsANewerTool(std::filesystem::path application)
{
    // The path is a by-value parameter, so the coroutine owns it for as long as it runs.
    testing::RawPeer peer(application);
    peer.send(testing::frameOfText(R"({"pingTwice":{}})"));
    std::optional<IPCResponse> answer = peer.answer();
    // Without an answer this falls back to Ok, which would let the tool exit with 0 and so fail
    // the test instead of hiding the silence.
    co_return answer.value_or(IPCResponse{IPCResponse::Ok{}});
}

TEST_F(ToolTest, ARequestTheApplicationCannotReadIsAnsweredMalformed)
{
    // The request takes two hops: the tool finds the relay's socket under Support in the folder it
    // is given, and the relay sends its own unknown request to the real application. The
    // application's answer travels back the same way to the tool.
    const std::filesystem::path relay = library.folder / "relay";
    std::filesystem::create_directories(relay / "Support");
    IPCServer newerTool(relay / "Support" / "tavlo.sock",
                        [application = library.paths.ipcSocket](IPCRequest) { return askAsANewerTool(application); });
    newerTool.start();
    const testing::ProcessResult result = testing::runProcess({testing::programs::tool().string(), "--data-dir", relay.string(), "ping"});
    // The status is 1, as for other refusals, because an answer did arrive; it merely reports that
    // the request was malformed.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errorOutput,
              "tavlo: The request was not understood. Check that the tavlo tool matches the app "
              "version. (ipc.malformed_request)\n");
}

TEST_F(ToolTest, TransportFailuresHaveTheirOwnExitStatuses)
{
    // A usage error exits with 2 and names the offending value before pointing to the help.
    const testing::ProcessResult usage = tavlo({"paste", "--shape", "sideways"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.errorOutput, "tavlo: unknown shape \"sideways\"\nRun \"tavlo --help\" for the commands.\n");
    EXPECT_EQ(tavlo({"--timeout", "soon", "ping"}).exitCode, 2);
    // Here --data-dir is given without a command, which is an error; the bare call further down
    // has no arguments at all and prints the usage with status 0.
    EXPECT_EQ(tavlo({}).exitCode, 2);
    EXPECT_EQ(tavlo({"--help"}).exitCode, 0);
    const testing::ProcessResult bare = testing::runProcess({testing::programs::tool().string()});
    EXPECT_EQ(bare.exitCode, 0);
    EXPECT_TRUE(bare.output.starts_with("Usage: tavlo")) << bare.output;

    // The time-out is named as it was given.
    server.stop();
    // Holds the answer back until the tool has given up, so the time-out does not depend on how
    // fast the machine is. Declared before the server, the latch also outlives the handler that
    // waits on it.
    std::latch answering(1);
    IPCServer silent(library.paths.ipcSocket, [&answering](IPCRequest) -> Task<IPCResponse> {
        answering.wait();
        co_return IPCResponse{IPCResponse::Ok{}};
    });
    silent.start();
    const testing::ProcessResult late = tavlo({"--timeout", "0.25", "ping"});
    // Releases the handler before the server is destroyed at the end of the test; otherwise it
    // would stay blocked on the latch.
    answering.count_down();
    EXPECT_EQ(late.exitCode, 4);
    EXPECT_EQ(late.errorOutput, "tavlo: Tavlo did not answer within 0.25 s; try again or raise --timeout.\n");
}

// A number the application cannot hold is refused before anything is sent, naming the value and
// the range it must lie in.
TEST_F(ToolTest, NumbersOutsideWhatTheApplicationHoldsAreRefusedWithTheirRange)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // Most cases sit right outside a bound, such as 0 and 1441 for 1 to 1440. The upper bound
    // differs by command: a position goes up to 1000 for paste but 10000 for clip. "5s" shows that
    // trailing letters are not ignored, and "-3" that a negative number is read as a position, not
    // as an option.
    const Case cases[] = {
        {{"pause", "0"}, "the pause in minutes must be a whole number from 1 to 1440, not \"0\""},
        {{"pause", "1441"}, "the pause in minutes must be a whole number from 1 to 1440, not \"1441\""},
        {{"pause", "5s"}, "the pause in minutes must be a whole number from 1 to 1440, not \"5s\""},
        {{"history", "--limit", "0"}, "--limit must be a whole number from 1 to 10000, not \"0\""},
        {{"history", "--limit", "10001"}, "--limit must be a whole number from 1 to 10000, not \"10001\""},
        {{"paste", "1001"}, "the clip's position must be a whole number from 1 to 1000, not \"1001\""},
        {{"clip", "-3"}, "the clip's position must be a whole number from 1 to 10000, not \"-3\""},
    };
    // Clears the record first, so that finding it empty after the loop shows that no refused
    // number reached the host.
    library.host->takeCommands();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.arguments.front());
        const testing::ProcessResult result = tavlo(testCase.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.errorOutput, "tavlo: " + std::string(testCase.error) + "\nRun \"tavlo --help\" for the commands.\n");
    }
    EXPECT_TRUE(library.host->takeCommands().empty());
    // The upper bound itself is accepted and arrives unchanged.
    EXPECT_EQ(tavlo({"pause", "1440"}).exitCode, 0);
    EXPECT_EQ(library.host->takeCommands(), std::vector<AutomationCommand>{C{C::Pause{1440}}});

    // An empty folder has no socket to connect to, which gives status 3, unlike a connection that
    // opens and then brings no answer.
    testing::TemporaryDirectory elsewhere;
    const testing::ProcessResult notRunning =
        testing::runProcess({testing::programs::tool().string(), "--data-dir", elsewhere.path().string(), "ping"});
    EXPECT_EQ(notRunning.exitCode, 3);
    EXPECT_NE(notRunning.errorOutput.find("Tavlo is not running"), std::string::npos) << notRunning.errorOutput;

    // A server that serves another user turns the tool away.
    server.stop();
    // The last argument is the user the server accepts. One more than the current user id cannot
    // match the tool, which runs as the same user as the test, so its connection is closed
    // unanswered and the status is 4.
    IPCServer strict(
        library.paths.ipcSocket, [](IPCRequest) -> Task<IPCResponse> { co_return IPCResponse{IPCResponse::Ok{}}; }, ::geteuid() + 1);
    strict.start();
    const testing::ProcessResult refused = tavlo({"ping"});
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_EQ(refused.errorOutput, "tavlo: Tavlo closed the connection without answering; it may be busy, try again.\n");
}

// The tool's own texts speak the language the application's catalogues speak for the same
// environment; the application's answers come worded already.
TEST(ToolLanguage, TheToolsOwnTextsFollowTheLanguageOfTheEnvironment)
{
    using Environment = std::vector<std::pair<std::string, std::string>>;
    // Each run sets all four variables, empty unless a case fills them, so the language of the
    // machine running the tests cannot decide the outcome.
    const Environment unset{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}};
    const auto with = [&](const Environment& variables) {
        Environment environment = unset;
        // The name must be one of the four listed in unset: the result of the search is used
        // without a check for the end.
        for (const auto& [name, value] : variables)
            std::ranges::find(environment, name, &std::pair<std::string, std::string>::first)->second = value;
        return environment;
    };
    struct Case {
        Environment variables;
        bool turkish;
    };
    // LANGUAGE is a list tried in order, so "fr:tr_TR" passes over French and settles on Turkish
    // despite the English LANG. LC_MESSAGES outranks LANG, and LC_ALL set to C outranks a Turkish
    // LANG. With nothing set the texts are English.
    const Case cases[]{
        {{{"LANGUAGE", "tr"}}, true},
        {{{"LANGUAGE", "fr:tr_TR"}, {"LANG", "en_US.UTF-8"}}, true},
        {{{"LC_MESSAGES", "tr_TR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, true},
        {{{"LC_ALL", "C"}, {"LANG", "tr_TR.UTF-8"}}, false}, // the first locale variable set decides
        {{}, false},
    };
    testing::TemporaryDirectory nowhere;
    const std::string tool = testing::programs::tool().string();
    for (const Case& example : cases) {
        const Environment environment = with(example.variables);
        // Names the case by its variables in a failure; the case with none set gives an empty
        // description.
        std::string described;
        for (const auto& [name, value] : example.variables)
            described += name + "=" + value + " ";
        SCOPED_TRACE(described);
        const testing::ProcessResult help = testing::runProcess({tool, "--help"}, {.environment = environment});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.output.starts_with(example.turkish ? "Kullanım: tavlo [--data-dir KLASÖR]" : "Usage: tavlo [--data-dir FOLDER]"))
            << help.output;

        // Needs no data folder, because the number is refused before the tool tries to connect.
        const testing::ProcessResult usage = testing::runProcess({tool, "pause", "0"}, {.environment = environment});
        EXPECT_EQ(usage.exitCode, 2);
        EXPECT_EQ(usage.errorOutput,
                  example.turkish ? "tavlo: dakika cinsinden duraklama süresi, 1 ile 1440 arasında bir tam sayı olmalı; "
                                    "\"0\" olamaz\nKomutlar için \"tavlo --help\" çalıştırın.\n"
                                  : "tavlo: the pause in minutes must be a whole number from 1 to 1440, not \"0\"\n"
                                    "Run \"tavlo --help\" for the commands.\n");

        const testing::ProcessResult notRunning =
            testing::runProcess({tool, "--data-dir", nowhere.path().string(), "ping"}, {.environment = environment});
        EXPECT_EQ(notRunning.exitCode, 3);
        // Checks just the beginning, since the message goes on with the addresses that were tried.
        EXPECT_TRUE(notRunning.errorOutput.starts_with(example.turkish ? "tavlo: Tavlo çalışmıyor (şu adreslerde yanıt veren yok: "
                                                                       : "tavlo: Tavlo is not running (nothing answers at "))
            << notRunning.errorOutput;
    }
}

TEST_F(ToolTest, AnotherUserCannotReachTheSocket)
{
    // Switching to another user takes root, so the test is skipped otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to start the tool as another user";
    // Clears the supplementary groups as well as changing user and group, so that no group
    // membership kept from root can open the way to the socket.
    const testing::ProcessResult result =
        testing::runProcess({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", testing::programs::tool().string(),
                             "--data-dir", library.folder.path().string(), "ping"});
    // Status 4 rather than 3: being denied permission is told apart from finding no application
    // running.
    EXPECT_EQ(result.exitCode, 4) << result.errorOutput;
    EXPECT_NE(result.errorOutput.find("connect failed: Permission denied"), std::string::npos) << result.errorOutput;
    // The connection failed, so no request arrived and the ledger stays empty.
    EXPECT_EQ(library.ledgerDetails(), std::vector<std::string>{});
}

TEST_F(ToolTest, NothingOfASensitiveClipLeavesTheApplication)
{
    const std::string secret = "s3cr3t-token-XYZ";
    const ClipID sensitive = library.addText(secret, Sensitivity::sensitive);
    // Gathers both output streams of all commands, so that a leak through an error message counts
    // too. Exit statuses are left unchecked, as some of these commands are meant to be refused.
    std::string everything;
    // Reaches the same clip by listing, by a search for a word inside the secret, by position, by
    // identifier, by pop and by date. It is the library's one clip, so position 1 is the sensitive
    // one.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{{"history"},
                                                                                         {"history", "token"},
                                                                                         {"clip", "1"},
                                                                                         {"clip", idText(sensitive)},
                                                                                         {"content", idText(sensitive)},
                                                                                         {"paste", idText(sensitive)},
                                                                                         {"paste", "1"},
                                                                                         {"pop"},
                                                                                         {"history", "--since", "1970-01-02"}}) {
        const testing::ProcessResult result = tavlo(command);
        everything += result.output + result.errorOutput;
    }
    // Looks for the first six characters alone, so a shortened or cut-off title would be caught as
    // well.
    EXPECT_EQ(everything.find("s3cr3t"), std::string::npos) << everything;
    // Shows that the clip was listed with its placeholder; without this the check above would also
    // pass if the commands printed nothing.
    EXPECT_NE(everything.find("(sensitive)"), std::string::npos);
    EXPECT_TRUE(library.host->pasteService().requests().empty());
    // The refused pop must not have removed the clip either.
    EXPECT_TRUE(library.isLive(sensitive));
}

} // namespace
} // namespace tavlo
