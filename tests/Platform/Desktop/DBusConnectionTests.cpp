/*
 * Exercises the D-Bus wrapper on a message bus started for each test: first as a client of a
 * mocked screen saver, then with one connection serving an object that another connection, or the
 * gdbus tool, calls. The last test checks the value type and needs no bus. Signals arrive on the
 * dispatch thread and cross to the test through a mutex-guarded inbox, while failed calls arrive
 * as exceptions, which small lambdas turn into strings that can be compared. In the serving tests
 * the server takes its name and exports its object before the first call, and the state its
 * handlers touch is declared ahead of the export so that it outlives it.
 */
#include "Platform/Concurrency/Locked.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"

#include "TestSupport/DBusSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace tavlo {
namespace {

const Duration callTimeout = Duration::seconds(5);

// Collects signals from the dispatch thread for the test's thread.
class SignalInbox {
public:
    // The handler keeps a pointer to this inbox, so the inbox must outlive the subscription it is
    // given to; declaring the inbox first does that, as locals are destroyed in reverse order.
    DBusConnection::SignalHandler handler()
    {
        return [this](const DBusSignal& signal) {
            std::lock_guard lock(mutex_);
            // Copied, because the reference is only certain to be good while the handler runs.
            signals_.push_back(signal);
            arrived_.notify_all();
        };
    }

    // Takes signals out in order of arrival, one for each call, so two calls give two successive
    // signals. Gives nullopt when none comes within ten seconds, so a lost signal fails the test
    // instead of hanging it.
    std::optional<DBusSignal> next()
    {
        std::unique_lock lock(mutex_);
        // The condition is checked before sleeping and after each wakeup, so a signal that came
        // before the wait is found at once and a spurious wakeup is ignored.
        if (!arrived_.wait_for(lock, std::chrono::seconds(10), [this] { return !signals_.empty(); }))
            return std::nullopt;
        DBusSignal signal = signals_.front();
        signals_.pop_front();
        return signal;
    }

private:
    // Guards signals_, which the dispatch thread fills and the test's thread empties.
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<DBusSignal> signals_;
};

class DBusConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.startMockTemplate("gnome_screensaver", "org.gnome.ScreenSaver");
        connection = DBusConnection::open(session.address());
    }

    // The signal test counts on the mock sending ActiveChanged with the new value after this call,
    // even when the first call sets false.
    void setActive(bool active)
    {
        connection->call(
            {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "SetActive", {DBusValue::boolean(active)}},
            callTimeout);
    }

    // Declared before the connection so that it is destroyed after it: the connection closes while
    // its bus still runs.
    testing::DBusSession session;
    std::unique_ptr<DBusConnection> connection;
};

TEST_F(DBusConnectionTest, CallsCarryArgumentsBothWays)
{
    setActive(true);
    const auto reply =
        connection->call({"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "GetActive", {}}, callTimeout);
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].asBool(), true);
    // Asking for a type the value does not hold gives null, not a conversion such as "true".
    EXPECT_EQ(reply[0].asString(), nullptr);
}

TEST_F(DBusConnectionTest, ErrorsNameWhatWentWrong)
{
    try {
        connection->call({"org.example.Nobody", "/", "org.example.Nobody", "Hello", {}}, callTimeout);
        // Without this line a call that wrongly succeeded would skip the catch block and the test
        // would pass.
        FAIL() << "a call to a missing service succeeded";
    } catch (const DBusError& error) {
        EXPECT_TRUE(error.isServiceMissing()) << error.what();
    }
    // A name without an owner is an ordinary answer here, the empty string, unlike a call to it,
    // which throws.
    EXPECT_EQ(connection->nameOwner("org.example.Nobody", callTimeout), "");
    EXPECT_FALSE(connection->nameOwner("org.gnome.ScreenSaver", callTimeout).empty());
}

TEST_F(DBusConnectionTest, SignalsFromTheNameOwnerArriveAndForgedOnesAreDropped)
{
    SignalInbox inbox;
    Subscription subscription = connection->subscribe(
        {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged"}, inbox.handler());

    // Another client sends the same signal straight to us; only the name's owner is believed.
    session.run({"gdbus", "emit", "--address", session.address(), "--dest", connection->uniqueName(), "--object-path",
                 "/org/gnome/ScreenSaver", "--signal", "org.gnome.ScreenSaver.ActiveChanged", "true"});
    // Sent after the forged signal and with the opposite value, so the two can be told apart: had
    // the forged one been let through, the inbox would give true first, not false.
    setActive(false);

    const auto genuine = inbox.next();
    ASSERT_TRUE(genuine.has_value());
    EXPECT_EQ(genuine->member, "ActiveChanged");
    ASSERT_EQ(genuine->arguments.size(), 1u);
    EXPECT_EQ(genuine->arguments[0].asBool(), false);

    setActive(true);
    const auto second = inbox.next();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->arguments[0].asBool(), true);
}

TEST(DBusServing, OneConnectionOwnsANameAndAnswersCallsToItsObject)
{
    testing::DBusSession session;
    // Both connections live in this process, which is why the bus reports our own process ID for
    // the server further down.
    const auto server = DBusConnection::open(session.address());
    const auto client = DBusConnection::open(session.address());
    const std::string name = "org.example.Served";

    EXPECT_EQ(server->requestName(name, false, callTimeout), DBusNameRequest::primaryOwner);
    EXPECT_EQ(server->requestName(name, false, callTimeout), DBusNameRequest::alreadyOwner);
    // The false flag asks not to wait in line, so a name held by another connection is refused as
    // taken. With true, as at the end of this test, the same request is queued.
    EXPECT_EQ(client->requestName(name, false, callTimeout), DBusNameRequest::taken);
    EXPECT_EQ(client->nameOwner(name, callTimeout), server->uniqueName());
    EXPECT_EQ(client->connectionProcessID(name, callTimeout), ::getpid());

    // Written by the Echo handler and read only after the call has returned, when the handler is
    // done.
    std::string lastSender;
    // The three methods cover the ways a handler can end: Echo returns values, Refuse throws a
    // DBusError whose name must reach the caller, and Break throws another exception, which the
    // caller sees as the general Failed error.
    Subscription exported = server->exportObject(
        {"/org/example/Served",
         "org.example.Served1",
         {{"Echo",
           DBusMethod::immediate({{"text", "s"}, {"number", "i"}}, {{"text", "s"}, {"number", "i"}},
                                 [&lastSender](const DBusInvocation& call) {
                                     lastSender = call.sender;
                                     return call.arguments;
                                 })},
          {"Refuse",
           DBusMethod::immediate(
               {}, {},
               [](const DBusInvocation&) -> std::vector<DBusValue> { throw DBusError("org.example.Served.Error.NotNow", "not now"); })},
          {"Break",
           DBusMethod::immediate({}, {}, [](const DBusInvocation&) -> std::vector<DBusValue> { throw std::runtime_error("broken"); })}}});

    const auto echoed = client->call(
        {name, "/org/example/Served", "org.example.Served1", "Echo", {DBusValue::string("hello"), DBusValue::int32(7)}}, callTimeout);
    ASSERT_EQ(echoed.size(), 2u);
    EXPECT_EQ(*echoed[0].asString(), "hello");
    EXPECT_EQ(echoed[1].asInteger(), 7);
    EXPECT_EQ(lastSender, client->uniqueName());

    // Calls with no arguments and gives the name of the error that came back, or "no error" if the
    // call succeeded. Echo declares two arguments, so calling it this way must fail.
    const auto errorOf = [&](const std::string& member, const std::string& path = "/org/example/Served") {
        try {
            client->call({name, path, "org.example.Served1", member, {}}, callTimeout);
        } catch (const DBusError& error) {
            return error.name();
        }
        return std::string("no error");
    };
    EXPECT_EQ(errorOf("Refuse"), "org.example.Served.Error.NotNow");
    EXPECT_EQ(errorOf("Break"), "org.freedesktop.DBus.Error.Failed");
    EXPECT_EQ(errorOf("Missing"), "org.freedesktop.DBus.Error.UnknownMethod");
    // Only failure is required here; which error a path without an object gives is left open.
    EXPECT_NE(errorOf("Echo", "/org/example/Elsewhere"), "no error");
    EXPECT_EQ(errorOf("Echo"), "org.freedesktop.DBus.Error.InvalidArgs") << "called without its arguments";

    // Once the export is dropped the object is gone; once the name is released it is free.
    exported.cancel();
    EXPECT_NE(errorOf("Echo"), "no error");
    EXPECT_EQ(client->requestName(name, true, callTimeout), DBusNameRequest::queued);
    // The client is already queued, so the release hands the name straight to it, with no new
    // request.
    server->releaseName(name, callTimeout);
    EXPECT_EQ(client->nameOwner(name, callTimeout), client->uniqueName()) << "the queued connection takes over";
}

// Methods that answer later from another thread, seen from the bus's own command-line client.
TEST(DBusServing, AnswersLaterDeclaresItsMethodsAndRefusesOtherUsers)
{
    testing::DBusSession session;
    const auto server = DBusConnection::open(session.address());
    const std::string name = "org.example.Later";
    ASSERT_EQ(server->requestName(name, false, callTimeout), DBusNameRequest::primaryOwner);

    // The handler adds threads here while the test's thread later takes them out, so both go
    // through the lock.
    Locked<std::vector<std::thread>> answering;
    Subscription exported = server->exportObject(
        {"/org/example/Later/Deep",
         "org.example.Later1",
         {{"Twice",
           {{{"text", "s"}},
            {{"doubled", "s"}},
            [&answering](const DBusInvocation& call, DBusReply reply) {
                // Taken out before the handler returns, since the thread may run after the call
                // object is gone. The pointer is not checked: the declared signature "s" is what
                // makes the argument a string.
                const std::string text = *call.arguments[0].asString();
                answering.withLock([&](std::vector<std::thread>& threads) {
                    threads.emplace_back([reply, text] { reply.send({DBusValue::string(text + text)}); });
                });
            }}},
          {"Forget", {{}, {}, [](const DBusInvocation&, DBusReply) {}}},
          {"Mistype",
           {{}, {{"number", "i"}}, [](const DBusInvocation&, DBusReply reply) { reply.send({DBusValue::string("not a number")}); }}}}});

    // A failing gdbus run ends in an exception whose text holds the D-Bus error name, so success
    // and failure both come back as text to search.
    const auto gdbus = [&](std::vector<std::string> arguments) {
        std::vector<std::string> command = {"gdbus",   "call", "--session", "--dest", name, "--object-path", "/org/example/Later/Deep",
                                            "--method"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        try {
            return session.run(command);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    EXPECT_EQ(gdbus({"org.example.Later1.Twice", "ab"}), "('abab',)\n");
    // Forget returns without keeping its reply, so the last copy is destroyed unsent, and that
    // must produce the error.
    EXPECT_NE(gdbus({"org.example.Later1.Forget"}).find("org.freedesktop.DBus.Error.Failed"), std::string::npos)
        << "a dropped call is answered, not left to time out";
    // The method declares an int32 result but sends a string; the caller gets an error instead of
    // a value of the wrong type.
    EXPECT_NE(gdbus({"org.example.Later1.Mistype"}).find("org.freedesktop.DBus.Error.Failed"), std::string::npos);
    EXPECT_NE(gdbus({"org.example.Later1.Twice", "1", "2"}).find("org.freedesktop.DBus.Error.InvalidArgs"), std::string::npos);

    const std::string deep = session.run({"gdbus", "introspect", "--session", "--dest", name, "--object-path", "/org/example/Later/Deep"});
    EXPECT_NE(deep.find("interface org.example.Later1"), std::string::npos) << deep;
    EXPECT_NE(deep.find("Twice(in  s text,\n"), std::string::npos) << deep;
    EXPECT_NE(deep.find("out s doubled);"), std::string::npos) << deep;
    // Nothing is exported at /org/example itself, yet it must list Later as a child, or tools that
    // walk the tree from the root would not find the object.
    const std::string above = session.run({"gdbus", "introspect", "--session", "--dest", name, "--object-path", "/org/example"});
    EXPECT_NE(above.find("node Later"), std::string::npos) << above;

    // Any user ID but our own will do, as gdbus runs as us: with ID 1000 the server serves 1001
    // and refuses the call. The cast widens first, so adding one cannot wrap.
    server->serveUser(static_cast<std::int64_t>(::getuid()) + 1);
    EXPECT_NE(gdbus({"org.example.Later1.Twice", "ab"}).find("org.freedesktop.DBus.Error.AccessDenied"), std::string::npos);
    // The threads are moved out under the lock and joined after it is released. Each must be
    // joined, because destroying a joinable std::thread ends the program.
    for (std::thread& thread : answering.withLock([](std::vector<std::thread>& threads) { return std::move(threads); }))
        thread.join();
}

TEST(DBusValue, ContainersKeepTheirSignatureAndLookUpKeys)
{
    // The element signature is given apart from the elements, since an empty array could not tell
    // its own type. Here "{sv}" with "a" in front gives "a{sv}", and the structure below puts "s"
    // and that in parentheses.
    const DBusValue properties =
        DBusValue::array("{sv}",
                         {DBusValue::dictEntry(DBusValue::string("pid"), DBusValue::variant(DBusValue::uint32(42))),
                          DBusValue::dictEntry(DBusValue::string("name"), DBusValue::variant(DBusValue::string("x")))});
    EXPECT_EQ(properties.signature(), "a{sv}");
    EXPECT_EQ(DBusValue::structure({DBusValue::string("unix-process"), properties}).signature(), "(sa{sv})");
    ASSERT_NE(properties.find("pid"), nullptr);
    // The entry's value is a variant around a uint32, and the number is read through it without
    // unwrapping it first.
    EXPECT_EQ(properties.find("pid")->asInteger(), 42);
    EXPECT_EQ(properties.find("pid")->asString(), nullptr);
    EXPECT_EQ(properties.find("missing"), nullptr);
    // The largest uint64 does not fit a signed 64-bit integer, so the result is empty instead of
    // wrapping to -1.
    EXPECT_EQ(DBusValue::uint64(UINT64_MAX).asInteger(), std::nullopt);
}

} // namespace
} // namespace tavlo
