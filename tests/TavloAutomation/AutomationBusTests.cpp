// Tavlo's automation as other programs reach it: the service in this process over a real library
// on a private session bus, called with the bus's own command-line client.
#include "AutomationLibrary.h"
#include "FakeScriptingShell.h"

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/DBusError.h"
#include "Platform/Text/CaseMapping.h"
#include "TavloAutomation/AutomationBusService.h"
#include "TavloAutomation/AutomationHostRegistry.h"
#include "TavloAutomation/EntityQueryBusObjects.h"
#include "TavloAutomation/IntentsBusObject.h"
#include "TavloAutomation/LinkForwarding.h"
#include "TavloAutomation/LinksBusObject.h"
#include "TavloAutomation/ScriptingBusObject.h"
#include "TestSupport/DBusSession.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// The server claims this name on the private bus, and the gdbus commands address their calls to
// it.
const std::string busName = "com.pemtar.Tavlo";
const Duration callTimeout = Duration::seconds(10);

// The shell's side of links: what arrived, for the test's thread to wait on.
class RecordingLinks final : public LinkHandling {
public:
    void handleLink(URL link) override
    {
        // Links are delivered on another thread than the one that reads the list, so both sides
        // take the lock.
        std::lock_guard lock(mutex_);
        links_.push_back(link.text());
        arrived_.notify_all();
    }

    std::vector<std::string> waitFor(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        // The predicate covers links that came before the wait began as well as spurious wake-ups.
        // After 60 seconds the wait gives up and returns what there is, so a missing link shows as
        // a failed comparison instead of a hang.
        arrived_.wait_for(lock, std::chrono::seconds(60), [&] { return links_.size() >= count; });
        return links_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> links_;
};

// Counts occurrences that don't overlap, moving on by the length of the part each time. The part
// must not be empty, or the search would stay at the same place for ever.
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class AutomationBusTest : public ::testing::Test {
protected:
    // All members, the service among them, are built before this body runs. The host is registered
    // and the name claimed last, so callers can address the name only once there is a service and
    // a host behind it.
    AutomationBusTest()
    {
        AutomationHostRegistry::registerHost(library.host);
        EXPECT_EQ(server->requestName(busName, false, callTimeout), DBusNameRequest::primaryOwner);
    }
    // The registry is global, so the host is taken out again to keep this library from reaching
    // the next test.
    ~AutomationBusTest() override { AutomationHostRegistry::registerHost(nullptr); }

    // What gdbus printed: the reply, or the error's name and message.
    std::string call(std::string_view path, std::string_view interface, const std::string& member, std::vector<std::string> arguments = {})
    {
        // The arguments follow the method in GVariant's text form, which is why the tests write
        // strings with quotes inside the string and options as dictionaries.
        std::vector<std::string> command = {"gdbus",           "call",     "--session",
                                            "--dest",          busName,    "--object-path",
                                            std::string(path), "--method", std::string(interface) + "." + member};
        command.insert(command.end(), arguments.begin(), arguments.end());
        try {
            std::string output = session.run(command);
            // gdbus ends its reply with a line feed, which the expectations leave out.
            if (!output.empty() && output.back() == '\n')
                output.pop_back();
            return output;
        } catch (const std::exception& failure) {
            const std::string text = failure.what();
            // A failed call surfaces as an exception whose text holds gdbus's error output. What
            // is kept runs from after the marker to the end of that line, as "name: message".
            // Without the marker the whole text is returned, so an unexpected failure is readable
            // in the comparison.
            const std::size_t start = text.find("GDBus.Error:");
            if (start == std::string::npos)
                return text;
            const std::size_t begin = start + std::string_view("GDBus.Error:").size();
            // If no line feed follows, the length computed is huge and substr stops at the end of
            // the text.
            return text.substr(begin, text.find('\n', begin) - begin);
        }
    }
    std::string script(const std::string& member, std::vector<std::string> arguments = {})
    {
        return call(ScriptingBusObject::path, ScriptingBusObject::interface, member, std::move(arguments));
    }
    std::string intent(const std::string& member, std::vector<std::string> arguments = {})
    {
        return call(IntentsBusObject::path, IntentsBusObject::interface, member, std::move(arguments));
    }
    std::string query(std::string_view path, const std::string& member, std::vector<std::string> arguments = {})
    {
        return call(path, EntityQueryBusObjects::interface, member, std::move(arguments));
    }

    // An identifier as a GVariant string, ready to be used alone or inside an array.
    static std::string quoted(const ClipID& clip) { return "'" + clip.uuid().uuidString() + "'"; }
    static std::string quoted(const Pinboard& board) { return "'" + board.id.uuid().uuidString() + "'"; }

    // The order of these members matters: the session must exist before the server connects to its
    // address, and the service comes last because it is built from the connection, the shell, the
    // links, the clock and the executor. Destruction runs the other way, so the service goes
    // before all of them.
    testing::DBusSession session;
    std::unique_ptr<DBusConnection> server = DBusConnection::open(session.address());
    testing::AutomationLibrary library;
    std::shared_ptr<testing::FakeScriptingShell> shell = std::make_shared<testing::FakeScriptingShell>(library);
    std::shared_ptr<RecordingLinks> links = std::make_shared<RecordingLinks>();
    VirtualClock clock;
    // The application's main executor, on a thread of its own so that gdbus runs meanwhile.
    SerialExecutor main;
    // The clock handed in moves only when a test advances it, so rules about time can be checked
    // without waiting.
    AutomationBusService service{*server, {shell, links}, clock, main, ThreadPool::shared()};
};

using C = AutomationCommand;

TEST_F(AutomationBusTest, ScriptCommandsRunAndFailWithTheirCodes)
{
    const ClipID secret = library.addText("hunter2", Sensitivity::sensitive);
    const ClipID note = library.addText("invoice 42");

    EXPECT_EQ(script("Search", {"{'text': <'invoice'>}"}), "()");
    EXPECT_EQ(script("Pause", {"{}"}), "()");
    EXPECT_EQ(script("Resume"), "()");
    // Leaving out the minutes reaches the host as a pause without a value, not as zero; an
    // explicit zero is refused in the table below.
    EXPECT_EQ(library.host->takeCommands(), (std::vector<C>{C{C::Search{"invoice"}}, C{C::Pause{std::nullopt}}, C{C::Resume{}}}));

    struct Case {
        const char* member;
        std::vector<std::string> arguments;
        std::string reply;
    };
    // Two kinds of refusal: the first four use the bus's own InvalidArgs error with a message
    // about the arguments, the last two use Tavlo's error names with a fixed code as the message.
    const Case cases[] = {
        // The command cannot be made: no arguments, the wrong ones, or values out of bounds.
        {"FindClips", {}, "org.freedesktop.DBus.Error.InvalidArgs: FindClips takes arguments of the types (sa{sv}), not ()"},
        {"Pause", {"{'minutes': <0>}"}, "org.freedesktop.DBus.Error.InvalidArgs: The command cannot be made from these arguments"},
        {"Pause", {"{'minutes': <'soon'>}"}, "org.freedesktop.DBus.Error.InvalidArgs: The option \"minutes\" must be an integer"},
        {"Pause", {"{'minuets': <5>}"}, "org.freedesktop.DBus.Error.InvalidArgs: Unknown option \"minuets\""},
        // The request refuses its values: recorded first, then refused with the code scripts compare.
        {"RecentClips", {"{'count': <0>}"}, "com.pemtar.Tavlo.Error.InvalidArgument: automation.invalid_argument"},
        {"CopyClip", {quoted(secret)}, "com.pemtar.Tavlo.Error.SensitiveClip: automation.sensitive_clip"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(script(testCase.member, testCase.arguments), testCase.reply) << testCase.member;
    // Five entries for nine calls: the three commands that ran and the two requests that were
    // refused. The four calls that never became a command leave no trace. RecentClips is recorded
    // with the count asked for, even though 0 is not allowed.
    EXPECT_EQ(library.ledgerDetails(),
              (std::vector<std::string>{"applescript:openPanel", "applescript:pause", "applescript:resume",
                                        "applescript:recentClips count:0", "applescript:copyClip count:1"}));

    const std::string recent = script("RecentClips", {"{}"});
    EXPECT_NE(recent.find("'uniqueID': <'" + note.uuid().uuidString() + "'>"), std::string::npos) << recent;
    EXPECT_EQ(recent.find(secret.uuid().uuidString()), std::string::npos) << recent;
    EXPECT_EQ(recent.find("'content'"), std::string::npos) << "request answers carry no text: " << recent;
    // Both clips are asked for, but the sensitive one is simply absent from the answer, with no
    // error to mark it.
    EXPECT_EQ(script("GetContent", {"['" + note.uuid().uuidString() + "', '" + secret.uuid().uuidString() + "']"}),
              "({'" + note.uuid().uuidString() + "': 'invoice 42'},)");

    // While the application isn't running, a command and an element read fail differently: the
    // first with the bus's general error and a sentence, the second with Tavlo's error and its
    // code.
    shell->setRunning(false);
    EXPECT_EQ(script("Resume"), "org.freedesktop.DBus.Error.Failed: Tavlo has not finished starting; try again in a moment");
    EXPECT_EQ(script("Clips"), "com.pemtar.Tavlo.Error.Failed: automation.failed");
}

TEST_F(AutomationBusTest, ElementReadsListAtMost200AndRecordOncePerMinute)
{
    // Two more than the limit of 200, with rising times, so "clip 201" is the newest plain one.
    // The sensitive clip is newer still and must neither be listed nor take up one of the 200
    // places.
    for (int number = 0; number < 202; ++number)
        library.addText("clip " + std::to_string(number), Sensitivity::none, number);
    const ClipID secret = library.addText("hunter2", Sensitivity::sensitive, 300);
    const Pinboard work = library.addPinboard("Work");

    const std::string clips = script("Clips");
    EXPECT_EQ(occurrences(clips, "'uniqueID'"), 200u);
    EXPECT_EQ(clips.find(secret.uuid().uuidString()), std::string::npos);
    EXPECT_NE(clips.find("'content': <'clip 201'>"), std::string::npos) << "short texts travel with the element";
    // A repeat within the same minute is answered again but adds no entry to the ledger checked at
    // the end.
    script("Clips");
    // Asking directly for the sensitive clip gives an empty dictionary and no error, so the answer
    // tells nothing about the clip.
    EXPECT_EQ(script("Clip", {"'" + secret.uuid().uuidString() + "'"}), "(@a{sv} {},)");
    // The identifier is accepted in small letters, and the answer gives it in capitals.
    EXPECT_EQ(script("Board", {"'" + lowercased(work.id.uuid().uuidString()) + "'"}),
              "({'uniqueID': <'" + work.id.uuid().uuidString() + "'>, 'name': <'Work'>, 'smart': <false>},)");

    // A refused read is recorded apart from a successful one: no time has passed since the clips
    // were listed, yet the first refusal gets an entry, without a count.
    shell->setLocked(true);
    EXPECT_EQ(script("Clips"), "com.pemtar.Tavlo.Error.Locked: automation.locked");
    EXPECT_EQ(script("Clips"), "com.pemtar.Tavlo.Error.Locked: automation.locked");
    // One millisecond short of a minute the refusal is still covered by the earlier entry; the
    // next millisecond completes 60,000 and the read is recorded again.
    clock.advance(Duration::milliseconds(59'999));
    script("Clips");
    clock.advance(Duration::milliseconds(1));
    script("Clips");
    shell->setLocked(false);
    shell->setEnabled(false);
    EXPECT_EQ(script("Clips"), "com.pemtar.Tavlo.Error.Disabled: automation.disabled");

    // One listing of clips, one of boards, the first locked read and the one a full minute later.
    // The other reads, the disabled one included, add nothing.
    EXPECT_EQ(
        library.ledgerDetails(),
        (std::vector<std::string>{"applescript:clips count:200", "applescript:boards count:1", "applescript:clips", "applescript:clips"}));
}

TEST_F(AutomationBusTest, EveryActionRecordsItsShortcutAccessAndAnswersInItsTypes)
{
    const ClipID secret = library.addText("hunter2", Sensitivity::sensitive, 0);
    const ClipID note = library.addText("  note  ", Sensitivity::none, 1);
    const Pinboard work = library.addPinboard("Work");

    struct Case {
        const char* member;
        std::vector<std::string> arguments;
        std::string reply;
        std::string ledger;
    };
    // Actions answer with the sentence meant for the user, where the scripting interface answers
    // the same refusal with the code automation.sensitive_clip.
    const std::string refusedAsSensitive = "com.pemtar.Tavlo.Error.SensitiveClip: That clip is sensitive, so Tavlo keeps it hidden.";
    // The rows run in order on one library and build on each other: the first puts two clips on
    // the pinboard, so ClearPinboard in the second returns 2. The clip made by CreateClip is
    // looked for after the table. An empty list is written as "@as []" to state its type, which
    // the brackets alone would leave open.
    const Case cases[] = {
        {"AddToPinboard", {"[" + quoted(note) + ", " + quoted(secret) + "]", quoted(work)}, "()", "shortcuts:addToPinboard count:2"},
        {"ClearPinboard", {quoted(work)}, "(int64 2,)", "shortcuts:clearPinboard"},
        {"ApplyTransform", {"'  hi  '", "'text.trim'"}, "('hi',)", "shortcuts:applyTransform"},
        {"FindPinboards",
         {"{'name': <'ork'>}"},
         "([{'id': <'" + work.id.uuid().uuidString() + "'>, 'name': <'Work'>, 'isSmart': <false>, 'displayTitle': <'Work'>}],)",
         "shortcuts:findPinboards"},
        // A sensitive clip leaves only with the user's yes, which has not come.
        {"CopyClip", {quoted(secret)}, refusedAsSensitive, "shortcuts:copyClip count:1"},
        {"CopyText", {"'copied'"}, "()", "shortcuts:copyText"},
        {"CreateClip", {"'made'"}, "()", "shortcuts:createClip count:1"},
        {"PasteClip", {quoted(secret), "{'shape': <'plainText'>}"}, refusedAsSensitive, "shortcuts:paste count:1"},
        {"PasteClipboard", {}, "()", "shortcuts:pasteClipboard"},
        {"PauseCapture", {"{'minutes': <1440>}"}, "()", "shortcuts:pause"},
        {"ResumeCapture", {}, "()", "shortcuts:resume"},
        {"StartQueue", {}, "()", "shortcuts:startQueue"},
        {"StopQueue", {}, "()", "shortcuts:clearQueue"},
        // Failures carry the message the user is shown.
        {"AddToPinboard",
         {"@as []", quoted(work)},
         "com.pemtar.Tavlo.Error.InvalidArgument: A value is missing or out of range.",
         "shortcuts:addToPinboard count:0"},
        {"GetClipByIndex",
         {"{'index': <1001>}"},
         "com.pemtar.Tavlo.Error.InvalidArgument: A value is missing or out of range.",
         "shortcuts:getClipByIndex count:1"},
    };
    std::vector<std::string> expectedLedger;
    for (const Case& testCase : cases) {
        EXPECT_EQ(intent(testCase.member, testCase.arguments), testCase.reply) << testCase.member;
        expectedLedger.push_back(testCase.ledger);
    }
    // Each row leaves exactly one entry, refused or not, in the order of the calls. Names may
    // differ from the method, as with StopQueue, which is recorded as clearQueue.
    EXPECT_EQ(library.ledgerDetails(), expectedLedger);
    // The refused PasteClip sent nothing, and PasteClipboard, though it succeeded, does not go
    // through this service's requests.
    EXPECT_TRUE(library.host->pasteService().requests().empty());
    EXPECT_EQ(library.host->pasteService().copies(), std::vector{AutomationActions::textPayload("copied")}) << "not the secret";
    // The program asked about is the one the bus says sent the call, gdbus, by its process.
    const std::vector<AutomationCaller> asked = library.host->takeAskedAbout();
    // Two questions for the whole table, matching its two attempts to take the sensitive clip out,
    // CopyClip and PasteClip. Adding the same clip to a pinboard asked nothing.
    ASSERT_EQ(asked.size(), 2u);
    for (const AutomationCaller& caller : asked) {
        EXPECT_EQ(std::filesystem::path(caller.executable).filename(), "gdbus") << caller.executable;
        EXPECT_GT(caller.processID, 0);
        // The caller must be the separate gdbus process, not the test's own, in which the service
        // runs.
        EXPECT_NE(caller.processID, ::getpid());
    }

    // Denied, sensitive clips come as the tool shows them: marked, without their text.
    const std::string hidden = intent("GetRecentClips", {"{'includeSensitive': <true>}"});
    EXPECT_EQ(hidden.find("hunter2"), std::string::npos) << hidden;
    EXPECT_NE(hidden.find("'isSensitive': <true>"), std::string::npos) << hidden;
    EXPECT_EQ(intent("GetRecentClips", {"{}"}).find("isSensitive': <true>"), std::string::npos);

    // From here on the host answers yes, so the same calls that were refused above go through.
    library.host->setAllowsSensitiveText(true);
    const std::string recent = intent("GetRecentClips", {"{'includeSensitive': <true>}"});
    EXPECT_NE(recent.find("'text': <'hunter2'>"), std::string::npos) << recent;
    EXPECT_EQ(intent("PasteClip", {quoted(secret), "{'shape': <'plainText'>}"}), "()");
    // A single request proves that the earlier refused paste was dropped, not kept back until
    // permission came.
    ASSERT_EQ(library.host->pasteService().requests().size(), 1u);
    EXPECT_EQ(library.host->pasteService().requests()[0].clip, secret);
    EXPECT_EQ(library.host->pasteService().requests()[0].shape, PasteShape::plainText);
    // Permission alone is not enough: the caller must also ask for sensitive clips in each call.
    EXPECT_EQ(intent("GetRecentClips", {"{}"}).find("hunter2"), std::string::npos) << "without the switch, never";
    EXPECT_NE(intent("SearchClips", {"'made'", "{}"}).find("'text': <'made'>"), std::string::npos);
    // Without an index the call answers with the clip that CreateClip added in the table.
    EXPECT_NE(intent("GetClipByIndex", {"{}"}).find("'text': <'made'>"), std::string::npos);
    EXPECT_NE(intent("FindTransforms", {"{'name': <'trim'>}"}).find("'id': <'text.trim'>"), std::string::npos);
}

TEST_F(AutomationBusTest, BadCallsAreRefusedBeforeAnyWork)
{
    const std::string invalid = "org.freedesktop.DBus.Error.InvalidArgs: ";
    EXPECT_EQ(intent("CopyClip", {"'not-a-uuid'"}), invalid + "\"not-a-uuid\" is no clip identifier");
    // The clip identifier is well formed but belongs to no clip; the shape is refused first, so
    // the clip's absence is never reported.
    EXPECT_EQ(intent("PasteClip", {"'" + testing::numberedUUID(1).uuidString() + "'", "{'shape': <'Markdown'>}"}),
              invalid + "\"Markdown\" is no paste shape");
    EXPECT_EQ(intent("ClearPinboard", {"'one'", "'two'"}), invalid + "ClearPinboard takes arguments of the types (s), not (ss)");
    // All three calls failed while their arguments were being read, before anything was recorded.
    EXPECT_EQ(library.ledgerDetails(), std::vector<std::string>{});

    // With no host registered, well-formed calls reach the objects but have nothing to work on,
    // and both the action and the query answer with the general failure.
    AutomationHostRegistry::registerHost(nullptr);
    EXPECT_EQ(intent("StartQueue"), "com.pemtar.Tavlo.Error.Failed: Tavlo could not complete the request.");
    EXPECT_EQ(query(EntityQueryBusObjects::pinboardPath, "SuggestedEntities"),
              "com.pemtar.Tavlo.Error.Failed: Tavlo could not complete the request.");

    // Serving the next user number makes gdbus, which runs as the present user, a stranger. The
    // cast comes before the addition, so the sum is made in 64 bits and cannot wrap round to zero.
    server->serveUser(static_cast<std::int64_t>(::getuid()) + 1);
    EXPECT_EQ(script("Resume"), "org.freedesktop.DBus.Error.AccessDenied: Only the user this program runs as may call it");
    EXPECT_EQ(library.host->takeCommands(), std::vector<C>{});
}

TEST_F(AutomationBusTest, EntityQueriesShowWhatPickersShow)
{
    // 119 letters and an "é" make 120 characters but 121 bytes. A title cut at 120 bytes would
    // split the "é", while one cut at 120 characters keeps it whole and drops "tail".
    const std::string longText = std::string(119, 'a') + "\xC3\xA9" + "tail";
    const ClipID secret = library.addText("hunter2", Sensitivity::sensitive, 0);
    CapturedClip copy = testing::textCopy(longText);
    // The subtitle is made from the name of the program the clip came from, so this clip is
    // ingested by hand with one.
    copy.provenance.app = AppIdentity{"org.gnome.TextEditor", "Text Editor"};
    copy.provenance.capturedAt = library.time.now();
    const ClipID note = syncWait(library.repository->ingest(std::move(copy))).summary.id;
    const Pinboard work = library.addPinboard("Café");

    // The sensitive clip is asked for by identifier and is still returned, with a general title in
    // place of its text.
    const std::string found = query(EntityQueryBusObjects::clipPath, "EntitiesFor", {"[" + quoted(secret) + ", " + quoted(note) + "]"});
    EXPECT_NE(found.find("'displayTitle': <'Sensitive Clip'>"), std::string::npos) << found;
    EXPECT_EQ(found.find("hunter2"), std::string::npos) << "a picker never shows a sensitive clip's text";
    EXPECT_NE(found.find("'displayTitle': <'" + std::string(119, 'a') + "\xC3\xA9'>"), std::string::npos)
        << "120 characters, not bytes: " << found;
    EXPECT_NE(found.find("'displaySubtitle': <'Text Editor \u00B7 text'>"), std::string::npos) << found;
    EXPECT_NE(query(EntityQueryBusObjects::clipPath, "SuggestedEntities").find(note.uuid().uuidString()), std::string::npos);

    // Matching ignores accents and letter case, so "cafe" finds "Café", and the name comes back as
    // it was saved.
    EXPECT_EQ(query(EntityQueryBusObjects::pinboardPath, "EntitiesMatching", {"'cafe'"}),
              "([{'id': <'" + work.id.uuid().uuidString() + "'>, 'name': <'Café'>, 'isSmart': <false>, 'displayTitle': <'Café'>}],)");

    const TransformChain chain{TransformChainID(testing::numberedUUID(1)), "Shout", {{"text.trim"}, {"case.upper"}}};
    syncWait(library.profiles->saveChain(chain));
    // The unknown "no.such" does not make the query fail; the chain beside it is still returned.
    const std::string chains =
        query(EntityQueryBusObjects::transformPath, "EntitiesFor", {"['chain:" + chain.id.uuid().uuidString() + "', 'no.such']"});
    EXPECT_NE(chains.find("'displayTitle': <'Shout'>, 'displaySubtitle': <'Transform Chain'>"), std::string::npos) << chains;
}

TEST_F(AutomationBusTest, TheBusDescriptionListsEveryMethod)
{
    // Asked at the common parent path with --recurse, gdbus describes the objects below it in one
    // document.
    const std::string document =
        session.run({"gdbus", "introspect", "--session", "--dest", busName, "--object-path", "/com/pemtar/Tavlo", "--recurse"});
    // The opening parenthesis ends each name, so "Pause(" is not found in "PauseCapture(".
    const std::vector<std::string> methods = {
        // Scripting1
        "Search(", "PasteClipboard(", "Pause(", "Resume(", "RecentClips(", "FindClips(", "ListBoards(", "CreateClip(", "CopyClip(",
        "PasteClip(", "Clips(", "Clip(", "Boards(", "Board(", "GetContent(",
        // Intents1
        "AddToPinboard(", "ApplyTransform(", "ClearPinboard(", "FindPinboards(", "FindTransforms(", "CopyText(", "GetClipByIndex(",
        "GetRecentClips(", "SearchClips(", "PauseCapture(", "ResumeCapture(", "StartQueue(", "StopQueue(",
        // EntityQuery1 and Links1
        "EntitiesFor(", "EntitiesMatching(", "SuggestedEntities(", "Open("};
    for (const std::string& method : methods)
        EXPECT_NE(document.find(method), std::string::npos) << method;
    for (const std::string interface :
         {"com.pemtar.Tavlo.Scripting1", "com.pemtar.Tavlo.Intents1", "com.pemtar.Tavlo.EntityQuery1", "com.pemtar.Tavlo.Links1"})
        EXPECT_NE(document.find("interface " + interface), std::string::npos) << interface;
    // Clips, pinboards and transforms each have an object of their own with this same interface,
    // hence three.
    EXPECT_EQ(occurrences(document, "interface com.pemtar.Tavlo.EntityQuery1"), 3u);
}

TEST_F(AutomationBusTest, LinksReachTheShellOnlyOfTheTavloScheme)
{
    EXPECT_EQ(call(LinksBusObject::path, LinksBusObject::interface, "Open", {"'tavlo://search?q=invoice'"}), "()");
    EXPECT_EQ(call(LinksBusObject::path, LinksBusObject::interface, "Open", {"'https://example.com/'"}),
              "org.freedesktop.DBus.Error.InvalidArgs: Tavlo opens only links that begin with \"tavlo:\"");

    // A second copy started for a link hands it over and ends.
    const auto newcomer = DBusConnection::open(session.address());
    // The newcomer has its own connection and claims no name; it only calls the running service,
    // as a second process would.
    EXPECT_EQ(LinkForwarding::forward(*newcomer, busName, "tavlo://resume"), LinkForwarding::Outcome::forwarded);
    // A link of another scheme is an error for the newcomer, whereas a name nobody owns, as in the
    // next check, is an ordinary outcome it can act on.
    EXPECT_THROW(LinkForwarding::forward(*newcomer, busName, "javascript:alert(1)"), DBusError);
    EXPECT_EQ(LinkForwarding::forward(*newcomer, "com.pemtar.Tavlo.Isolated.dnobody", "tavlo://resume"),
              LinkForwarding::Outcome::nobodyRunning);

    // The reply to a caller doesn't prove that the shell has the link yet, so the test waits for
    // both. The exact list also shows that neither refused link got through.
    EXPECT_EQ(links->waitFor(2), (std::vector<std::string>{"tavlo://search?q=invoice", "tavlo://resume"}));
    EXPECT_EQ(library.host->takeCommands(), std::vector<C>{}) << "the link runs nothing by itself";
}

} // namespace
} // namespace tavlo
