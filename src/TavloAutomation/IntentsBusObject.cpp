/*
 * Builds the D-Bus object through which other programs reach the automation actions. Its method
 * table pairs a name and its input and output signatures with a handler that decodes the call's
 * arguments and passes an action to perform. That creates the matching intents object over the
 * registered host, starts the action and converts its result into the reply. Arguments are decoded
 * before the intents object is created, so a call whose arguments fail to decode never reaches an
 * action. The handlers keep no state from one call to the next.
 */
#include "TavloAutomation/IntentsBusObject.h"

#include "TavloAutomation/AutomationBusMethod.h"
#include "TavloAutomation/AutomationBusValues.h"
#include "TavloAutomation/AutomationHostRegistry.h"
#include "TavloAutomation/BusArguments.h"
#include "TavloAutomation/BusOptions.h"
#include "TavloAutomation/ClipIntents.h"
#include "TavloAutomation/HistoryIntents.h"
#include "TavloAutomation/PasteIntents.h"
#include "TavloAutomation/PasteShapeOption.h"
#include "TavloAutomation/PinboardIntents.h"
#include "TavloAutomation/SensitiveTextAccess.h"

namespace tavlo {

namespace {

using M = AutomationBusMethod;
using Values = std::vector<DBusValue>;

// Stand in when a call's options leave out the number: the first for GetClipByIndex, the others
// for GetRecentClips and SearchClips.
constexpr std::int64_t defaultIndex = 1;
constexpr std::int64_t defaultRecentCount = 10;
constexpr std::int64_t defaultSearchCount = 20;

// Picks the conversion at compile time from the action's result type. Strings and integers map
// directly; anything AutomationBusValues::list accepts becomes an array, and the rest goes to
// AutomationBusValues::of. A new result type therefore needs a conversion there, or the method
// returning it does not compile.
template <typename Value> DBusValue busValue(const Value& value)
{
    if constexpr (std::is_same_v<Value, std::string>)
        return DBusValue::string(value);
    else if constexpr (std::is_same_v<Value, std::int64_t>)
        return DBusValue::int64(value);
    else if constexpr (requires { AutomationBusValues::list(value); })
        return AutomationBusValues::list(value);
    else
        return AutomationBusValues::of(value);
}

// The reply of an action of `Intents` over the registered host, for the caller behind the call;
// `act` gets the intents and gives the action's task.
template <typename Intents> Intents intentsFor(const IntentsBusObject::Callers& callers, const DBusInvocation& call)
{
    // An intents class receives the caller lookup simply by having a constructor that takes one;
    // for the others, callers goes unused. Removing that constructor parameter would still
    // compile, but the class would silently lose its knowledge of the caller.
    if constexpr (std::is_constructible_v<Intents, std::shared_ptr<AutomationHost>, SensitiveTextAccess::CallerLookup>) {
        // Stays empty when no callers function was supplied. Wrapping an empty one in the lambda
        // would give a lookup that seems usable and fails only when called.
        SensitiveTextAccess::CallerLookup caller;
        // The lambda holds its own copies of callers and the sender, because both reach this
        // function as references and the lookup may run later.
        if (callers)
            caller = [callers, sender = call.sender] { return callers(sender); };
        // The host is looked up on each call, not when the object is made, so a call uses
        // whichever host is registered at that moment.
        return Intents(AutomationHostRegistry::host(), std::move(caller));
    } else {
        return Intents(AutomationHostRegistry::host());
    }
}

template <typename Intents, typename Act>
Task<Values> perform(const IntentsBusObject::Callers& callers, const DBusInvocation& call, Act act)
{
    // The action's task may go on using the intents after this function returns, so they are
    // handed to M::holding together with the work; a local here would be destroyed on return.
    return M::holding(intentsFor<Intents>(callers, call), [act](const Intents& intents) -> Task<Values> {
        using Result = decltype(act(intents));
        // An action without a result gives a reply without values, and any other gives exactly
        // one. The outputs declared in the method table have to agree: none for Task<void>,
        // otherwise a single signature that fits what busValue produces, such as "x" for a 64-bit
        // integer.
        if constexpr (std::is_same_v<Result, Task<void>>)
            return M::noValues(act(intents));
        else
            return M::oneValue(act(intents), [](const auto& value) { return busValue(value); });
    });
}

// The history actions' options: a number (the position or the count) and the sensitivity switch.
struct HistoryOptions {
    // Taken as the caller sent it, with no range check here; the intents receive even a zero or
    // negative number.
    std::int64_t number;
    bool includeSensitive;

    HistoryOptions(const DBusValue& options, const char* numberKey, std::int64_t defaultNumber)
    {
        // The name of the number differs by method, "index" for one clip and "count" for a list,
        // so the accepted keys are put together for each call.
        const BusOptions read(options, {numberKey, "includeSensitive"});
        number = read.integer(numberKey).value_or(defaultNumber);
        // Sensitive clips are included only when the caller asks for them; leaving the option out
        // means false.
        includeSensitive = read.flag("includeSensitive").value_or(false);
    }
};

// Turns the caller's text into a shape, or throws an error that quotes the unknown text so the
// caller can see which value was wrong.
PasteShape shapeOf(const std::string& rawValue)
{
    const std::optional<PasteShape> shape = PasteShapeOption::fromRawValue(rawValue);
    if (!shape)
        throw AutomationBusError::invalidArguments("\"" + rawValue + "\" is no paste shape");
    return *shape;
}

} // namespace

// The handlers below run long after this function has returned, so each one captures callers by
// value.
DBusObject IntentsBusObject::make(Executor& executor, Callers callers)
{
    // Fixes the executor and the error message form for the whole table, leaving each entry to
    // state only its signatures and its work. The reference capture is fine because this helper is
    // used only while the table is being built.
    const auto method = [&executor](std::vector<DBusArgument> inputs, std::vector<DBusArgument> outputs, M::Work work) {
        return M::on(executor, AutomationBusError::Message::localized, std::move(inputs), std::move(outputs), std::move(work));
    };
    // Identifiers travel as strings and are parsed as UUIDs in the handlers, so the signature
    // alone does not show that a malformed one is possible.
    const DBusArgument pinboard{"pinboard", "s"};
    const DBusArgument clip{"clip", "s"};
    const DBusArgument text{"text", "s"};

    DBusObject object{std::string(path), std::string(interface), {}};
    // The order of the inputs in an entry is the order in which its handler reads them by number.
    // Reordering or inserting an input means changing those numbers too, as the compiler does not
    // connect the two.
    object.methods = {
        {"AddToPinboard",
         method({{"clips", "as"}, pinboard}, {},
                [callers](const DBusInvocation& call) {
                    // Decoded into locals first and then copied into the action, which may outlive
                    // the call's arguments.
                    auto clips = BusArguments::identifiers<ClipID>(BusArguments::texts(call, 0), "clip");
                    PinboardID board(BusArguments::uuid(BusArguments::text(call, 1), "pinboard"));
                    return perform<PinboardIntents>(
                        callers, call, [clips, board](const PinboardIntents& intents) { return intents.addToPinboard(clips, board); });
                })},
        {"ApplyTransform",
         method({text, {"transform", "s"}}, {{"result", "s"}},
                [callers](const DBusInvocation& call) {
                    return perform<PinboardIntents>(
                        callers, call,
                        [text = BusArguments::text(call, 0), transform = BusArguments::text(call, 1)](const PinboardIntents& intents) {
                            // The transform is passed on as the text received; unlike a paste
                            // shape, it is not looked up here.
                            return intents.applyTransform(text, transform);
                        });
                })},
        {"ClearPinboard",
         method({pinboard}, {{"removed", "x"}},
                [callers](const DBusInvocation& call) {
                    // The action's 64-bit result becomes the "x" output named removed.
                    PinboardID board(BusArguments::uuid(BusArguments::text(call, 0), "pinboard"));
                    return perform<PinboardIntents>(callers, call,
                                                    [board](const PinboardIntents& intents) { return intents.clearPinboard(board); });
                })},
        {"FindPinboards",
         method({M::options}, {{"pinboards", "aa{sv}"}},
                [callers](const DBusInvocation& call) {
                    // A missing name is passed on as an empty optional, so it is the action that
                    // decides what a search without a name returns.
                    auto name = BusOptions(call.arguments[0], {"name"}).text("name");
                    return perform<PinboardIntents>(callers, call,
                                                    [name](const PinboardIntents& intents) { return intents.findPinboards(name); });
                })},
        {"FindTransforms",
         method({M::options}, {{"transforms", "aa{sv}"}},
                [callers](const DBusInvocation& call) {
                    auto name = BusOptions(call.arguments[0], {"name"}).text("name");
                    return perform<PinboardIntents>(callers, call,
                                                    [name](const PinboardIntents& intents) { return intents.findTransforms(name); });
                })},
        {"CopyClip",
         method({clip}, {},
                [callers](const DBusInvocation& call) {
                    ClipID id(BusArguments::uuid(BusArguments::text(call, 0), "clip"));
                    return perform<ClipIntents>(callers, call, [id](const ClipIntents& intents) { return intents.copyClip(id); });
                })},
        {"CopyText",
         method({text}, {},
                [callers](const DBusInvocation& call) {
                    return perform<ClipIntents>(
                        callers, call, [text = BusArguments::text(call, 0)](const ClipIntents& intents) { return intents.copyText(text); });
                })},
        {"CreateClip",
         method({text}, {},
                [callers](const DBusInvocation& call) {
                    return perform<ClipIntents>(callers, call, [text = BusArguments::text(call, 0)](const ClipIntents& intents) {
                        return intents.createClip(text);
                    });
                })},
        {"GetClipByIndex",
         method({M::options}, {{"clip", "a{sv}"}},
                [callers](const DBusInvocation& call) {
                    // With no options at all this reads as index 1 without sensitive clips.
                    const HistoryOptions read(call.arguments[0], "index", defaultIndex);
                    return perform<HistoryIntents>(callers, call, [read](const HistoryIntents& intents) {
                        return intents.getClipByIndex(read.number, read.includeSensitive);
                    });
                })},
        {"GetRecentClips",
         method({M::options}, {{"clips", "aa{sv}"}},
                [callers](const DBusInvocation& call) {
                    const HistoryOptions read(call.arguments[0], "count", defaultRecentCount);
                    return perform<HistoryIntents>(callers, call, [read](const HistoryIntents& intents) {
                        return intents.getRecentClips(read.number, read.includeSensitive);
                    });
                })},
        {"SearchClips",
         method({{"query", "s"}, M::options}, {{"clips", "aa{sv}"}},
                [callers](const DBusInvocation& call) {
                    // The options are the second argument here, after the query, whereas the other
                    // two history methods take them first.
                    const HistoryOptions read(call.arguments[1], "count", defaultSearchCount);
                    return perform<HistoryIntents>(callers, call,
                                                   [query = BusArguments::text(call, 0), read](const HistoryIntents& intents) {
                                                       return intents.searchClips(query, read.number, read.includeSensitive);
                                                   });
                })},
        {"PasteClip",
         method({clip, M::options}, {},
                [callers](const DBusInvocation& call) {
                    ClipID id(BusArguments::uuid(BusArguments::text(call, 0), "clip"));
                    const BusOptions read(call.arguments[1], {"shape", "transforms"});
                    std::optional<PasteShape> shape;
                    // Leaving the shape out and giving an unknown one are different: the first
                    // passes an empty optional to the action, the second ends the call with an
                    // error before any paste starts.
                    if (const auto rawValue = read.text("shape"))
                        shape = shapeOf(*rawValue);
                    // A missing list and an empty one come out the same, so the action cannot tell
                    // them apart. The order given by the caller is kept.
                    auto transforms = read.texts("transforms").value_or(std::vector<std::string>{});
                    return perform<PasteIntents>(callers, call, [id, shape, transforms](const PasteIntents& intents) {
                        return intents.pasteClip(id, shape, transforms);
                    });
                })},
        {"PasteClipboard",
         method({}, {},
                [callers](const DBusInvocation& call) {
                    return perform<PasteIntents>(callers, call, [](const PasteIntents& intents) { return intents.pasteClipboard(); });
                })},
        {"PauseCapture",
         method({M::options}, {},
                [callers](const DBusInvocation& call) {
                    // Whole minutes, whereas the command-line channel takes seconds and rounds
                    // them up. No default is filled in: a missing value reaches the action as an
                    // empty optional.
                    auto minutes = BusOptions(call.arguments[0], {"minutes"}).integer("minutes");
                    return perform<PasteIntents>(callers, call,
                                                 [minutes](const PasteIntents& intents) { return intents.pauseCapture(minutes); });
                })},
        {"ResumeCapture",
         method({}, {},
                [callers](const DBusInvocation& call) {
                    return perform<PasteIntents>(callers, call, [](const PasteIntents& intents) { return intents.resumeCapture(); });
                })},
        {"StartQueue",
         method({}, {},
                [callers](const DBusInvocation& call) {
                    return perform<PasteIntents>(callers, call, [](const PasteIntents& intents) { return intents.startQueue(); });
                })},
        {"StopQueue",
         method({}, {},
                [callers](const DBusInvocation& call) {
                    return perform<PasteIntents>(callers, call, [](const PasteIntents& intents) { return intents.stopQueue(); });
                })},
    };
    return object;
}

} // namespace tavlo
