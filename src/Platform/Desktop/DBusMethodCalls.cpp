/*
 * Checks an incoming method call, runs its handler and makes sure that one answer at most goes
 * out. answerMethodCall finds the object and method, then tests the caller's user, the method's
 * existence and the argument types, in that order, before invoke runs the handler. Every outcome
 * goes through a DBusReply, whose copies share one Call. Its atomic flag decides which answer
 * wins, and its destructor answers when nobody did.
 */
#include "Platform/Desktop/DBusMethodCalls.h"

#include "Platform/Desktop/DBusError.h"
#include "Platform/Desktop/DBusMessageCoding.h"
#include "Platform/Desktop/DBusPathDescription.h"

#include <exception>

namespace tavlo {

namespace {

// The first match wins. With an interface given, the object is returned even if it lacks the
// member, and the caller then finds no method. The pointer is borrowed from `contents`.
const DBusObject* objectFor(const DBusPathContents& contents, const std::string& interface, const std::string& member)
{
    for (const auto& object : contents.objects) {
        // A call without an interface names its method alone.
        if (interface == object->interface || (interface.empty() && object->methods.contains(member)))
            return object.get();
    }
    return nullptr;
}

// The handler receives its own copy of the reply and may keep it after returning. If it throws
// after answering, the error is ignored because the call is already answered.
void invoke(const DBusMethod& method, const DBusInvocation& invocation, const DBusReply& reply)
{
    try {
        method.handler(invocation, reply);
    } catch (const tavlo::DBusError& error) {
        reply.fail(error);
    } catch (const std::exception& error) {
        reply.fail(tavlo::DBusError("org.freedesktop.DBus.Error.Failed", error.what()));
    }
}

// D-Bus signatures join without separators: "s" and "a{sv}" give "sa{sv}".
std::string joinedSignature(const std::vector<DBusArgument>& arguments)
{
    std::string signature;
    for (const DBusArgument& argument : arguments)
        signature += argument.signature;
    return signature;
}

} // namespace

// Takes its own references, so that a handler can answer after the dispatching code has released
// the message.
DBusReply::Call::Call(::DBusConnection* connection, DBusMessage* message, std::string outputSignature)
    : connection(dbus_connection_ref(connection)), message(dbus_message_ref(message)), outputSignature(std::move(outputSignature))
{
}

// Runs when the last DBusReply copy goes away. The error does nothing if an answer went out, and
// it must precede the releases because it uses both the message and the connection.
DBusReply::Call::~Call()
{
    answerError("org.freedesktop.DBus.Error.Failed", "The call was dropped without an answer");
    dbus_message_unref(message);
    dbus_connection_unref(connection);
}

void DBusReply::Call::answer(DBusMessage* reply)
{
    // Null means that libdbus could not build the reply. The call stays unanswered, so a later
    // attempt, at the latest the destructor's, can still answer.
    if (reply == nullptr)
        return;
    // The exchange lets exactly one of several racing threads send; the others only release their
    // reply.
    if (!answered.exchange(true)) {
        dbus_connection_send(connection, reply, nullptr);
        dbus_connection_flush(connection);
    }
    dbus_message_unref(reply);
}

void DBusReply::Call::answerError(const std::string& name, const std::string& text)
{
    // This check merely saves building a message that would be dropped; the exchange in answer()
    // settles races.
    if (!answered.load())
        answer(dbus_message_new_error(message, name.c_str(), text.c_str()));
}

// Compares the joined types with the declared ones before building anything. A method declared as
// "s" that sends one uint32 yields "u", so its caller gets an error instead. A method without
// outputs must send an empty list.
void DBusReply::send(const std::vector<DBusValue>& values) const
{
    std::string signature;
    for (const DBusValue& value : values)
        signature += value.signature();
    if (signature != call_->outputSignature) {
        call_->answerError("org.freedesktop.DBus.Error.Failed",
                           "The reply has the types (" + signature + "), not the declared (" + call_->outputSignature + ")");
        return;
    }
    DBusMessage* reply = dbus_message_new_method_return(call_->message);
    // A null reply skips this branch and goes to answer(), which ignores it.
    if (reply != nullptr && !appendArguments(reply, values)) {
        dbus_message_unref(reply);
        call_->answerError("org.freedesktop.DBus.Error.NoMemory", "Cannot build the reply");
        return;
    }
    call_->answer(reply);
}

void DBusReply::fail(const DBusError& error) const
{
    call_->answerError(error.name(), error.message());
}

// Wraps `answer` in a handler that sends its result at once; an exception from it passes up to
// invoke, which turns it into an error reply.
DBusMethod DBusMethod::immediate(std::vector<DBusArgument> inputs, std::vector<DBusArgument> outputs, Answer answer)
{
    return {std::move(inputs), std::move(outputs),
            [answer = std::move(answer)](const DBusInvocation& invocation, DBusReply reply) { reply.send(answer(invocation)); }};
}

std::string DBusMethod::inputSignature() const
{
    return joinedSignature(inputs);
}
std::string DBusMethod::outputSignature() const
{
    return joinedSignature(outputs);
}

void answerMethodCall(::DBusConnection* connection, DBusMessage* call, const DBusPathContents& contents, DBusCallerUsers& users,
                      std::int64_t servedUser)
{
    const std::string sender = textOf(dbus_message_get_sender(call));
    const std::string interface = textOf(dbus_message_get_interface(call));
    const std::string member = textOf(dbus_message_get_member(call));
    const std::string signature = textOf(dbus_message_get_signature(call));
    // This pointer and `method` below point into `contents`, which must stay alive until the
    // handler returns.
    const DBusObject* object = objectFor(contents, interface, member);
    // Without an interface, an object's own Introspect method takes precedence over the built-in
    // description.
    const bool asksForDescription = member == "Introspect" && (interface == descriptionInterface || (interface.empty() && !object));
    const DBusMethod* method = nullptr;
    if (!asksForDescription && object != nullptr) {
        const auto found = object->methods.find(member);
        method = found == object->methods.end() ? nullptr : &found->second;
    }

    const std::string replySignature = method ? method->outputSignature() : asksForDescription ? "s" : "";
    // Created before the checks, so that every return below leaves the call answered.
    DBusReply reply(std::make_shared<DBusReply::Call>(connection, call, replySignature));
    // The user is tested before the lookup result is reported, so a foreign caller gets the same
    // error whether or not the method exists. An empty sender is refused without asking the bus.
    if (sender.empty() || users.userOf(connection, sender) != servedUser) {
        reply.fail(tavlo::DBusError("org.freedesktop.DBus.Error.AccessDenied", "Only the user this program runs as may call it"));
        return;
    }
    if (!asksForDescription && method == nullptr) {
        reply.fail(tavlo::DBusError("org.freedesktop.DBus.Error.UnknownMethod",
                                    "No method " + member + " in " + (interface.empty() ? "any interface" : interface) + " at "
                                        + textOf(dbus_message_get_path(call))));
        return;
    }
    // `method` is not null here unless a description is asked for, because the test above has
    // returned.
    const std::string expected = asksForDescription ? "" : method->inputSignature();
    // The match is exact: a method taking "u" refuses "i", with no conversion between integer
    // types.
    if (signature != expected) {
        reply.fail(tavlo::DBusError("org.freedesktop.DBus.Error.InvalidArgs",
                                    member + " takes arguments of the types (" + expected + "), not (" + signature + ")"));
        return;
    }
    if (asksForDescription) {
        reply.send({DBusValue::string(pathDescription(contents.objects, contents.children))});
        return;
    }
    invoke(*method, DBusInvocation{sender, readArguments(call)}, reply);
}

} // namespace tavlo
