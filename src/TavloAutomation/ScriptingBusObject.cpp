/*
 * Builds the D-Bus object through which scripts reach the application: a table of method names,
 * each with its argument signatures and a handler. Handlers take one of two routes: those that
 * capture `commands` run ScriptingCommands, while those that capture `elements` read through a
 * single shared ScriptElements. A handler decodes the call's arguments and starts a Task, and
 * small adapter coroutines turn typed results into the list of D-Bus values that the declared
 * outputs describe. A change to a signature therefore has to be made together with its handler and
 * adapter.
 */
#include "TavloAutomation/ScriptingBusObject.h"

#include "TavloAutomation/AutomationBusMethod.h"
#include "TavloAutomation/AutomationBusValues.h"
#include "TavloAutomation/BusArguments.h"
#include "TavloAutomation/BusOptions.h"
#include "TavloAutomation/ScriptElements.h"
#include "TavloAutomation/ScriptingCommands.h"

#include <set>

namespace tavlo {

namespace {

using Values = std::vector<DBusValue>;
using M = AutomationBusMethod;

// The signatures have to agree with what AutomationBusValues::list builds in clipsOf and boardsOf:
// an array of string-to-variant dictionaries.
const DBusArgument clipList{"clips", "aa{sv}"};
const DBusArgument boardList{"boards", "aa{sv}"};

// Takes the task by value so that it lives in this coroutine's frame while awaited. The result
// holds one value because the methods using it declare one output.
Task<Values> clipsOf(Task<std::vector<ScriptingCatalog::Clip>> work)
{
    std::vector<ScriptingCatalog::Clip> clips = co_await std::move(work);
    co_return Values{AutomationBusValues::list(clips)};
}

Task<Values> boardsOf(Task<std::vector<ScriptingRequests::Board>> work)
{
    std::vector<ScriptingRequests::Board> boards = co_await std::move(work);
    co_return Values{AutomationBusValues::list(boards)};
}

// D-Bus has no null value, so a missing element becomes an empty dictionary, which keeps the
// declared a{sv} signature.
template <typename Element> Task<Values> elementOf(Task<std::optional<Element>> work)
{
    std::optional<Element> element = co_await std::move(work);
    co_return Values{element ? AutomationBusValues::of(*element) : DBusValue::array("{sv}", {})};
}

// Every identifier names an element without its text, so each text is fetched. The element reads
// share one ledger window, so they share one ScriptElements, which lives on the main executor; each
// read holds it until it ends.
Task<Values> readContent(std::shared_ptr<ScriptElements> elements, std::vector<std::string> ids)
{
    std::vector<ScriptingCatalog::Clip> targets;
    // Only the identifier is real in these records; the other fields are fillers. The closing
    // `true` is hasMoreText, which marks the clip as one whose text can still be fetched. The
    // identifiers are copied, as they are needed again as keys below.
    for (const std::string& id : ids)
        targets.push_back({{id, std::nullopt, std::nullopt, "", false, 0}, true});
    // The answers are matched to the identifiers by position, so the targets must stay in the
    // order of `ids`.
    std::vector<std::optional<std::string>> texts = co_await elements->content(std::move(targets));
    std::vector<DBusValue> entries;
    // A dictionary should hold a key once, but a script may repeat an identifier: A, B, A with
    // texts for all gives two entries, A and B.
    std::set<std::string> answered;
    for (std::size_t index = 0; index < ids.size() && index < texts.size(); ++index) {
        // The text is tested first, so a position without text does not mark its identifier as
        // answered, and a later repeat that has text can still supply it.
        if (texts[index] && answered.insert(ids[index]).second)
            entries.push_back(DBusValue::dictEntry(DBusValue::string(ids[index]), DBusValue::string(*texts[index])));
    }
    co_return Values{DBusValue::array("{ss}", std::move(entries))};
}

} // namespace

DBusObject ScriptingBusObject::make(std::shared_ptr<ScriptingShell> shell, const ContinuousClock& clock, Executor& main)
{
    // Each handler below captures its own copy, and the copies share the one shell through its
    // shared_ptr.
    const ScriptingCommands commands(shell);
    // Created once, outside the handlers: a ScriptElements per call would start with an empty
    // ledger window each time, and polling would no longer be held to one record a minute.
    auto elements = std::make_shared<ScriptElements>(shell, clock);
    // Binds what the methods have in common, the executor and the error message style, so that the
    // table states only signatures and work. `main` is captured by reference.
    const auto method = [&main](std::vector<DBusArgument> inputs, std::vector<DBusArgument> outputs, AutomationBusMethod::Work work) {
        return AutomationBusMethod::on(main, AutomationBusError::Message::code, std::move(inputs), std::move(outputs), std::move(work));
    };

    DBusObject object{std::string(path), std::string(interface), {}};
    object.methods = {
        {"Search",
         method({M::options}, {},
                [commands](const DBusInvocation& call) {
                    // The options are decoded before the command starts, and the result is
                    // captured by value because the call is only borrowed here. An absent text
                    // stays none, which search treats as empty.
                    auto text = BusOptions(call.arguments[0], {"text"}).text("text");
                    // The commands are member coroutines that reach the shell through `this`, so
                    // the object they run on has to live until the task ends, not merely until
                    // this lambda returns.
                    return M::holding(commands, [text](const ScriptingCommands& c) { return M::noValues(c.search(text)); });
                })},
        {"PasteClipboard",
         method({}, {},
                [commands](const DBusInvocation&) {
                    return M::holding(commands, [](const ScriptingCommands& c) { return M::noValues(c.pasteClipboard()); });
                })},
        {"Pause",
         method({M::options}, {},
                [commands](const DBusInvocation& call) {
                    // No range is checked here; ScriptingCommands::pause refuses minutes outside
                    // its limits.
                    auto minutes = BusOptions(call.arguments[0], {"minutes"}).integer("minutes");
                    return M::holding(commands, [minutes](const ScriptingCommands& c) { return M::noValues(c.pause(minutes)); });
                })},
        {"Resume",
         method({}, {},
                [commands](const DBusInvocation&) {
                    return M::holding(commands, [](const ScriptingCommands& c) { return M::noValues(c.resume()); });
                })},
        {"RecentClips",
         method({M::options}, {clipList},
                [commands](const DBusInvocation& call) {
                    // An absent count stays none, and recentClips then uses its default of 10.
                    auto count = BusOptions(call.arguments[0], {"count"}).integer("count");
                    return M::holding(commands, [count](const ScriptingCommands& c) { return clipsOf(c.recentClips(count)); });
                })},
        {"FindClips",
         method({{"query", "s"}, M::options}, {clipList},
                [commands](const DBusInvocation& call) {
                    // The options are argument 1 here because the query comes first; the index
                    // follows the order of the declared inputs.
                    auto count = BusOptions(call.arguments[1], {"count"}).integer("count");
                    return M::holding(commands, [query = BusArguments::text(call, 0), count](const ScriptingCommands& c) {
                        return clipsOf(c.findClips(query, count));
                    });
                })},
        {"ListBoards",
         method({}, {boardList},
                [commands](const DBusInvocation&) {
                    // Goes through the scripting host's requests, whereas Boards below reads
                    // through the shared elements.
                    return M::holding(commands, [](const ScriptingCommands& c) { return boardsOf(c.listBoards()); });
                })},
        {"CreateClip",
         method({{"text", "s"}}, {},
                [commands](const DBusInvocation& call) {
                    return M::holding(commands, [text = BusArguments::text(call, 0)](const ScriptingCommands& c) {
                        return M::noValues(c.createClip(text));
                    });
                })},
        {"CopyClip",
         method({{"id", "s"}}, {},
                [commands](const DBusInvocation& call) {
                    return M::holding(commands, [text = BusArguments::text(call, 0)](const ScriptingCommands& c) {
                        return M::noValues(c.copyClip(text));
                    });
                })},
        {"PasteClip",
         method({{"id", "s"}}, {},
                [commands](const DBusInvocation& call) {
                    return M::holding(commands, [text = BusArguments::text(call, 0)](const ScriptingCommands& c) {
                        return M::noValues(c.pasteClip(text));
                    });
                })},
        {"Clips",
         method(
             {}, {clipList},
             [elements](const DBusInvocation&) { return M::holding(elements, [](const auto& read) { return clipsOf(read->clips()); }); })},
        {"Clip",
         method({{"uniqueID", "s"}}, {{"clip", "a{sv}"}},
                [elements](const DBusInvocation& call) {
                    // The identifier is decoded now and moved into the closure, so the work does
                    // not refer back to the call.
                    return M::holding(elements, [id = BusArguments::text(call, 0)](const auto& read) { return elementOf(read->clip(id)); });
                })},
        {"Boards",
         method({}, {boardList},
                [elements](const DBusInvocation&) {
                    return M::holding(elements, [](const auto& read) { return boardsOf(read->boards()); });
                })},
        {"Board",
         method({{"uniqueID", "s"}}, {{"board", "a{sv}"}},
                [elements](const DBusInvocation& call) {
                    return M::holding(elements,
                                      [id = BusArguments::text(call, 0)](const auto& read) { return elementOf(read->board(id)); });
                })},
        {"GetContent",
         method({{"uniqueIDs", "as"}}, {{"contents", "a{ss}"}},
                [elements](const DBusInvocation& call) { return readContent(elements, BusArguments::texts(call, 0)); })},
    };
    return object;
}

} // namespace tavlo
