/*
 * Wraps a libdbus connection in a shared State that callers, one dispatch thread and pool tasks
 * use together. Method calls block the calling thread, while the dispatch thread waits on the
 * socket and on a wake signal, then runs filter() on queued messages. Signals go from filter() to
 * deliver(), which picks the matching entries and checks the sender; method calls go to
 * receiveCall(), which hands them to the pool. One mutex guards the tables of entries, owners and
 * objects, and it is not held while handlers run or while a bus call waits. Subscriptions hold
 * State weakly, pool tasks strongly.
 */
#include "Platform/Desktop/DBusConnection.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/DBusError.h"
#include "Platform/Desktop/DBusMessageCoding.h"
#include "Platform/Desktop/DBusMethodCalls.h"
#include "Platform/Files/WakeSignal.h"

#include <dbus/dbus.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

namespace tavlo {
namespace {

// The bus uses this one text as its destination name, its interface and the sender of its own
// signals.
constexpr const char* busName = "org.freedesktop.DBus";
constexpr const char* busPath = "/org/freedesktop/DBus";

// Owns a libdbus error and turns it into our exception.
class ErrorSlot {
public:
    // libdbus needs an error initialised before it is passed in, and freed afterwards because it
    // may own its strings.
    ErrorSlot() { dbus_error_init(&error_); }
    ~ErrorSlot() { dbus_error_free(&error_); }
    ErrorSlot(const ErrorSlot&) = delete;
    ErrorSlot& operator=(const ErrorSlot&) = delete;

    ::DBusError* get() { return &error_; }
    bool isSet() const { return dbus_error_is_set(&error_); }
    [[noreturn]] void raise() const
    {
        // Either text can be null, as when libdbus reported failure without filling the error in.
        // The throw happens while the slot still owns the strings.
        throw tavlo::DBusError(error_.name ? error_.name : "org.freedesktop.DBus.Error.Failed", error_.message ? error_.message : "");
    }

private:
    ::DBusError error_;
};

struct MessageDeleter {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using MessagePointer = std::unique_ptr<DBusMessage, MessageDeleter>;

// Keeps the value within what libdbus takes as a plain time-out: zero or less becomes 1 ms, as a
// negative number would select its default, and 48 hours becomes 86,400,000 ms, which still fits
// an int.
int timeoutMilliseconds(Duration timeout)
{
    const std::int64_t milliseconds = timeout.wholeMilliseconds();
    return static_cast<int>(std::clamp<std::int64_t>(milliseconds, 1, 24 * 60 * 60 * 1000));
}

std::string ruleText(const DBusSignalRule& rule)
{
    std::string text = "type='signal'";
    if (!rule.sender.empty())
        text += ",sender='" + rule.sender + "'";
    if (!rule.path.empty())
        text += ",path='" + rule.path + "'";
    if (!rule.interface.empty())
        text += ",interface='" + rule.interface + "'";
    if (!rule.member.empty())
        text += ",member='" + rule.member + "'";
    if (!rule.argument0.empty())
        text += ",arg0='" + rule.argument0 + "'";
    return text;
}

} // namespace

// Everything that must outlive a single call. It is shared so that a pool task answering a call
// can keep the connection open after its DBusConnection is gone.
struct DBusConnection::State : std::enable_shared_from_this<DBusConnection::State> {
    struct Entry {
        DBusSignalRule rule;
        std::shared_ptr<SignalHandler> handler;
    };

    ::DBusConnection* connection = nullptr;
    std::string uniqueName;
    WakeSignal wakeSignal;
    std::thread dispatcher;
    std::atomic<bool> stopping = false;

    // Guards nextKey, entries, owners and objects. It is not recursive, so isTrustedSender() and
    // handlers must be called without it.
    std::mutex mutex;
    // Numbers entries and objects alike and is not reused, so dropping an old subscription cannot
    // erase a newer one.
    std::uint64_t nextKey = 0;
    std::map<std::uint64_t, Entry> entries;
    // Current owner (unique name) of every well-known name a subscription trusts.
    std::map<std::string, std::string> owners;
    std::map<std::uint64_t, std::shared_ptr<const DBusObject>> objects;
    DBusCallerUsers callerUsers;
    // Atomic because serveUser() may change it while pool tasks read it.
    std::atomic<std::int64_t> servedUser = static_cast<std::int64_t>(::getuid());

    ~State()
    {
        // The flag must be set before the wake, or the loop could go back to an endless poll and
        // join() would hang. The connection is closed only after the thread that uses it has
        // ended. When open() fails early there is no thread and perhaps no connection.
        stopping = true;
        wake();
        if (dispatcher.joinable())
            dispatcher.join();
        if (connection) {
            // A private connection has to be closed explicitly before its last reference is
            // dropped.
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
    }

    void wake() const { wakeSignal.wake(); }

    void startDispatcher()
    {
        // Every subscribe() and exportObject() comes here; only the first starts the thread.
        if (dispatcher.joinable())
            return;
        dispatcher = std::thread([this] { dispatchLoop(); });
    }

    // Reads the socket and hands queued messages to the filter until the connection closes.
    // Blocking calls made by other threads may read our signals off the socket; the dispatch
    // status callback wakes this loop so that they are delivered too.
    void dispatchLoop()
    {
        int socket = -1;
        dbus_connection_get_unix_fd(connection, &socket);
        while (!stopping.load()) {
            // Runs the filter for each queued message. The queue must be emptied before poll(),
            // which sees only the socket and not what libdbus has already read.
            while (dbus_connection_dispatch(connection) == DBUS_DISPATCH_DATA_REMAINS) { }
            pollfd watched[2] = {{socket, POLLIN, 0}, {wakeSignal.descriptor(), POLLIN, 0}};
            // There is no time-out, so only the socket, the wake signal or an interruption ends
            // the wait. An interrupted poll goes round again.
            if (::poll(watched, 2, -1) < 0 && errno != EINTR)
                return;
            // Drained before the next dispatch round: a wake that comes during that round stays
            // pending and ends the following poll at once.
            if (watched[1].revents & POLLIN)
                wakeSignal.drain();
            // Hang-up and error count as readable, so that a lost connection is noticed here and
            // ends the loop.
            if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                if (!dbus_connection_read_write(connection, 0) || !dbus_connection_get_is_connected(connection))
                    return;
            }
        }
    }

    // Compares a rule's sender with the unique name the bus put on the signal. If a rule names a
    // service owned by :1.5, a signal from :1.5 passes and one from :1.9 is dropped. An empty rule
    // sender accepts anyone.
    bool isTrustedSender(const std::string& expected, const std::string& actual)
    {
        if (expected.empty() || expected == actual)
            return true;
        // An equal name has already returned, so a rule for the bus itself is refused here without
        // a look at owners.
        if (expected == busName)
            return actual == busName;
        std::lock_guard lock(mutex);
        const auto owner = owners.find(expected);
        // An empty owner means nobody holds the name now, so no sender is believed.
        return owner != owners.end() && !owner->second.empty() && owner->second == actual;
    }

    void deliver(const DBusSignal& signal)
    {
        // Ownership is brought up to date before the handlers are chosen, so signals that follow
        // the change are judged by the new owner. Only the bus's own word counts.
        if (signal.interface == busName && signal.member == "NameOwnerChanged" && signal.sender == busName) {
            // The arguments are the name, its old owner and its new owner; the last is empty when
            // the name was let go.
            const std::string* name = signal.arguments.size() == 3 ? signal.arguments[0].asString() : nullptr;
            const std::string* newOwner = name ? signal.arguments[2].asString() : nullptr;
            if (newOwner) {
                std::lock_guard lock(mutex);
                // Only names that a subscription tracks are updated; other names are not added.
                if (auto owner = owners.find(*name); owner != owners.end())
                    owner->second = *newOwner;
            }
        }
        // Matches are copied out under the lock and called after it is released. A handler can
        // then subscribe or drop a subscription without deadlock, and its shared pointer keeps it
        // alive if its entry is erased meanwhile.
        std::vector<Entry> matching;
        {
            std::lock_guard lock(mutex);
            for (const auto& [key, entry] : entries) {
                const DBusSignalRule& rule = entry.rule;
                // Unlike the other fields, an empty interface is no wildcard here: it matches only
                // a signal without one.
                if (rule.interface != signal.interface)
                    continue;
                if (!rule.member.empty() && rule.member != signal.member)
                    continue;
                if (!rule.path.empty() && rule.path != signal.path)
                    continue;
                if (!rule.argument0.empty()
                    && (signal.arguments.empty() || signal.arguments[0].asString() == nullptr
                        || *signal.arguments[0].asString() != rule.argument0))
                    continue;
                matching.push_back(entry);
            }
        }
        for (const auto& entry : matching)
            if (isTrustedSender(entry.rule.sender, signal.sender))
                (*entry.handler)(signal);
    }

    // The objects at the call's path and the nodes below it; both empty for a path that is not ours.
    DBusPathContents contentsFor(DBusMessage* call)
    {
        const std::string path = textOf(dbus_message_get_path(call));
        // The trailing slash makes whole path elements count: for /org/a the prefix is /org/a/,
        // which leaves out /org/ab. The root already ends in one.
        const std::string prefix = path == "/" ? path : path + "/";
        DBusPathContents contents;
        std::lock_guard lock(mutex);
        for (const auto& [key, object] : objects) {
            if (object->path == path) {
                contents.objects.push_back(object);
            } else if (object->path.starts_with(prefix)) {
                // Keeps only the next element: with the call at /org, objects at /org/a/b and
                // /org/a/c both give "a", which is listed once.
                std::string child = object->path.substr(prefix.size());
                child = child.substr(0, child.find('/'));
                if (std::find(contents.children.begin(), contents.children.end(), child) == contents.children.end())
                    contents.children.push_back(std::move(child));
            }
        }
        return contents;
    }

    // Calls to our paths are answered on the pool: answering waits for the bus to name the
    // caller's user, and that reply arrives through this very thread. Calls to any other path are
    // left to libdbus, which answers that there is no such method.
    DBusHandlerResult receiveCall(DBusMessage* call)
    {
        DBusPathContents contents = contentsFor(call);
        if (contents.isEmpty())
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        // libdbus drops its own reference once the filter returns, so the task needs one of its
        // own and releases it after answering.
        dbus_message_ref(call);
        // The strong reference to State keeps the connection, callerUsers and servedUser valid
        // until the answer is done, even if the DBusConnection is destroyed first.
        ThreadPool::shared().execute([self = shared_from_this(), call, contents = std::move(contents)] {
            answerMethodCall(self->connection, call, contents, self->callerUsers, self->servedUser.load());
            dbus_message_unref(call);
        });
        return DBUS_HANDLER_RESULT_HANDLED;
    }

    // Called by libdbus on the thread that dispatches. Signals and replies are reported as not
    // handled so that libdbus goes on with its own processing; only calls to our paths are
    // claimed.
    static DBusHandlerResult filter(::DBusConnection*, DBusMessage* message, void* data)
    {
        if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL)
            return static_cast<State*>(data)->receiveCall(message);
        if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL)
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        DBusSignal signal;
        signal.sender = textOf(dbus_message_get_sender(message));
        signal.path = textOf(dbus_message_get_path(message));
        signal.interface = textOf(dbus_message_get_interface(message));
        signal.member = textOf(dbus_message_get_member(message));
        signal.arguments = readArguments(message);
        static_cast<State*>(data)->deliver(signal);
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }

    // May run on any thread that reads from the connection. It only wakes the loop, because
    // libdbus forbids dispatching from inside this callback.
    static void dispatchStatusChanged(::DBusConnection*, DBusDispatchStatus status, void* data)
    {
        if (status == DBUS_DISPATCH_DATA_REMAINS)
            static_cast<State*>(data)->wake();
    }
};

std::unique_ptr<DBusConnection> DBusConnection::open(const std::string& address)
{
    // libdbus must be made ready for threads before connections are shared between them; once per
    // process is enough.
    static std::once_flag threadsInitialised;
    std::call_once(threadsInitialised, [] { dbus_threads_init_default(); });

    // State owns the connection from the start, so a throw at any later step closes it through the
    // destructor.
    auto state = std::make_shared<State>();
    ErrorSlot error;
    state->connection = dbus_connection_open_private(address.c_str(), error.get());
    if (!state->connection)
        error.raise();
    // Keeps libdbus from ending the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(state->connection, FALSE);
    // Registering is what gives the connection its unique name, so it comes before the name is
    // read.
    if (!dbus_bus_register(state->connection, error.get()))
        error.raise();
    state->uniqueName = textOf(dbus_bus_get_unique_name(state->connection));
    if (!state->wakeSignal.isOpen())
        throw tavlo::DBusError("org.freedesktop.DBus.Error.NoMemory", "Cannot create the D-Bus wake-up descriptor");
    // The callbacks get a plain pointer, which keeps State from owning itself.
    if (!dbus_connection_add_filter(state->connection, &State::filter, state.get(), nullptr))
        throw tavlo::DBusError("org.freedesktop.DBus.Error.NoMemory", "Cannot install the D-Bus signal filter");
    dbus_connection_set_dispatch_status_function(state->connection, &State::dispatchStatusChanged, state.get(), nullptr);
    return std::unique_ptr<DBusConnection>(new DBusConnection(std::move(state)));
}

std::string DBusConnection::sessionBusAddress()
{
    // A variable that is set but empty counts as missing. With neither variable set, user 1000
    // gets unix:path=/run/user/1000/bus.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string("unix:path=") + runtime + "/bus";
    return "unix:path=/run/user/" + std::to_string(getuid()) + "/bus";
}

std::string DBusConnection::systemBusAddress()
{
    if (const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS"); address && *address)
        return address;
    return "unix:path=/run/dbus/system_bus_socket";
}

DBusConnection::DBusConnection(std::shared_ptr<State> state) : state_(std::move(state))
{
}

DBusConnection::~DBusConnection() = default;

const std::string& DBusConnection::uniqueName() const
{
    return state_->uniqueName;
}

std::vector<DBusValue> DBusConnection::call(const DBusMethodCall& call, Duration timeout)
{
    // libdbus accepts a missing interface as null but not as empty text.
    MessagePointer message(dbus_message_new_method_call(call.destination.c_str(), call.path.c_str(),
                                                        call.interface.empty() ? nullptr : call.interface.c_str(), call.member.c_str()));
    if (!message || !appendArguments(message.get(), call.arguments))
        throw tavlo::DBusError("org.freedesktop.DBus.Error.NoMemory", "Cannot build the D-Bus call " + call.member);
    ErrorSlot error;
    MessagePointer reply(
        dbus_connection_send_with_reply_and_block(state_->connection, message.get(), timeoutMilliseconds(timeout), error.get()));
    // The call may have read signals off the socket; let the dispatcher deliver them.
    state_->wake();
    // Raised only after the wake above, so signals read during a failed or timed-out call are
    // still delivered.
    if (!reply)
        error.raise();
    return readArguments(reply.get());
}

DBusValue DBusConnection::property(const std::string& destination, const std::string& path, const std::string& interface,
                                   const std::string& name, Duration timeout)
{
    auto reply = call(
        {destination, path, "org.freedesktop.DBus.Properties", "Get", {DBusValue::string(interface), DBusValue::string(name)}}, timeout);
    if (reply.empty())
        throw tavlo::DBusError("org.freedesktop.DBus.Error.InvalidArgs", "The property " + name + " came back empty");
    // Unwrap the variant so that callers see the value itself.
    DBusValue value = std::move(reply.front());
    while (value.type() == DBusValue::Type::variant) {
        // Copied out first because the inner value lives in the storage that the assignment
        // replaces. The loop also opens a variant within a variant.
        DBusValue inner = std::get<std::vector<DBusValue>>(value.storage()).front();
        value = std::move(inner);
    }
    return value;
}

std::string DBusConnection::nameOwner(const std::string& name, Duration timeout)
{
    try {
        auto reply = call({busName, busPath, busName, "GetNameOwner", {DBusValue::string(name)}}, timeout);
        const std::string* owner = reply.empty() ? nullptr : reply.front().asString();
        return owner ? *owner : std::string();
    } catch (const tavlo::DBusError& error) {
        // Having no owner is an ordinary answer here and becomes empty text; every other error
        // goes on to the caller.
        if (error.name() == "org.freedesktop.DBus.Error.NameHasNoOwner")
            return {};
        throw;
    }
}

Subscription DBusConnection::subscribe(DBusSignalRule rule, SignalHandler handler)
{
    const Duration setupTimeout = Duration::seconds(5);
    // Only a well-known name can change hands. Unique names start with ':' and stay with one
    // connection, and the bus's own name needs no tracking.
    const bool tracksOwner = !rule.sender.empty() && rule.sender.front() != ':' && rule.sender != busName;
    std::vector<std::string> matchRules = {ruleText(rule)};
    if (tracksOwner)
        matchRules.push_back(ruleText({busName, busPath, busName, "NameOwnerChanged", rule.sender}));
    // Each call waits for the bus's answer, so a refused rule throws before an entry is stored.
    for (const auto& text : matchRules)
        call({busName, busPath, busName, "AddMatch", {DBusValue::string(text)}}, setupTimeout);
    if (tracksOwner) {
        // The owner is recorded before the entry goes in, because isTrustedSender() drops signals
        // from a well-known name it has no owner for.
        const std::string owner = nameOwner(rule.sender, setupTimeout);
        std::lock_guard lock(state_->mutex);
        state_->owners[rule.sender] = owner;
    }
    std::uint64_t key = 0;
    {
        std::lock_guard lock(state_->mutex);
        key = state_->nextKey++;
        state_->entries.emplace(key, State::Entry{std::move(rule), std::make_shared<SignalHandler>(std::move(handler))});
    }
    state_->startDispatcher();
    // The weak reference lets a subscription outlive the connection, doing nothing then, and keeps
    // it from holding the connection open.
    return Subscription([weak = std::weak_ptr<State>(state_), key, matchRules] {
        auto state = weak.lock();
        if (!state)
            return;
        {
            std::lock_guard lock(state->mutex);
            state->entries.erase(key);
        }
        // Removing the rules is a courtesy to the bus; a failure changes nothing for us.
        for (const auto& text : matchRules) {
            // Sent without waiting for an answer, so dropping a subscription does not wait for a
            // reply; the flush below writes it out.
            MessagePointer message(dbus_message_new_method_call(busName, busPath, busName, "RemoveMatch"));
            const char* rule = text.c_str();
            if (message && dbus_message_append_args(message.get(), DBUS_TYPE_STRING, &rule, DBUS_TYPE_INVALID))
                dbus_connection_send(state->connection, message.get(), nullptr);
        }
        dbus_connection_flush(state->connection);
    });
}

} // namespace tavlo

namespace tavlo {

DBusNameRequest DBusConnection::requestName(const std::string& name, bool queue, Duration timeout)
{
    // No flag asks to replace the present owner, so the name is never taken from it.
    const std::uint32_t flags = queue ? 0 : DBUS_NAME_FLAG_DO_NOT_QUEUE;
    const auto reply = call({busName, busPath, busName, "RequestName", {DBusValue::string(name), DBusValue::uint32(flags)}}, timeout);
    const auto answer = reply.empty() ? std::nullopt : reply.front().asInteger();
    // The bus's codes start at 1, so 0 stands for a missing or non-numeric answer and falls
    // through to the error.
    switch (answer.value_or(0)) {
    case DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER:
        return DBusNameRequest::primaryOwner;
    case DBUS_REQUEST_NAME_REPLY_IN_QUEUE:
        return DBusNameRequest::queued;
    case DBUS_REQUEST_NAME_REPLY_EXISTS:
        return DBusNameRequest::taken;
    case DBUS_REQUEST_NAME_REPLY_ALREADY_OWNER:
        return DBusNameRequest::alreadyOwner;
    default:
        throw tavlo::DBusError("org.freedesktop.DBus.Error.InvalidArgs", "The bus answered RequestName oddly");
    }
}

void DBusConnection::releaseName(const std::string& name, Duration timeout)
{
    // The reply is ignored: the bus reports a name that was not ours as a result code, not as an
    // error.
    call({busName, busPath, busName, "ReleaseName", {DBusValue::string(name)}}, timeout);
}

std::int64_t DBusConnection::connectionProcessID(const std::string& name, Duration timeout)
{
    const auto reply = call({busName, busPath, busName, "GetConnectionUnixProcessID", {DBusValue::string(name)}}, timeout);
    const auto pid = reply.empty() ? std::nullopt : reply.front().asInteger();
    if (!pid)
        throw tavlo::DBusError("org.freedesktop.DBus.Error.InvalidArgs", "The bus named no process for " + name);
    return *pid;
}

void DBusConnection::serveUser(std::int64_t user)
{
    // Applies to calls whose pool task starts answering after this, including ones already
    // received.
    state_->servedUser = user;
}

Subscription DBusConnection::exportObject(DBusObject object)
{
    std::uint64_t key = 0;
    {
        std::lock_guard lock(state_->mutex);
        key = state_->nextKey++;
        // Shared and constant, so a pool task can go on reading the object after its subscription
        // has erased it from the table.
        state_->objects.emplace(key, std::make_shared<const DBusObject>(std::move(object)));
    }
    state_->startDispatcher();
    return Subscription([weak = std::weak_ptr<State>(state_), key] {
        if (auto state = weak.lock()) {
            std::lock_guard lock(state->mutex);
            state->objects.erase(key);
        }
    });
}

} // namespace tavlo
