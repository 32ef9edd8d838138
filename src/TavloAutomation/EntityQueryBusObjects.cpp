/*
 * Publishes the clip, pinboard and transform queries as bus objects with the same three methods.
 * One template builds them all; they differ in the query type, the path and the function that
 * converts identifiers. Each call reads its arguments, constructs a new query on the currently
 * registered host and hands it to M::holding with the work to run.
 */
#include "TavloAutomation/EntityQueryBusObjects.h"

#include "TavloAutomation/AutomationBusMethod.h"
#include "TavloAutomation/AutomationBusValues.h"
#include "TavloAutomation/AutomationHostRegistry.h"
#include "TavloAutomation/BusArguments.h"
#include "TavloAutomation/ClipEntityQuery.h"
#include "TavloAutomation/PinboardEntityQuery.h"
#include "TavloAutomation/TransformEntityQuery.h"

namespace tavlo {

namespace {

using M = AutomationBusMethod;

// The query's three methods; `identifiers` turns the texts EntitiesFor gets into what the query
// takes.
template <typename Query, typename Identifiers> DBusObject queryObject(Executor& executor, std::string_view path, Identifiers identifiers)
{
    const auto method = [&executor](std::vector<DBusArgument> inputs, M::Work work) {
        return M::on(executor, AutomationBusError::Message::localized, std::move(inputs), {{"entities", "aa{sv}"}}, std::move(work));
    };
    // Generic, because each query type returns a list of its own entity type.
    const auto entities = [](const auto& list) { return AutomationBusValues::list(list); };
    DBusObject object{std::string(path), std::string(EntityQueryBusObjects::interface), {}};
    object.methods = {
        {"EntitiesFor",
         method({{"identifiers", "as"}},
                [identifiers, entities](const DBusInvocation& call) {
                    // Converted before the query is constructed, so a malformed identifier is
                    // refused without asking for the host.
                    auto ids = identifiers(BusArguments::texts(call, 0));
                    // The query's methods are coroutines that reach their object through `this`,
                    // so the query has to live until the task ends. A temporary destroyed on
                    // return would leave them dangling.
                    return M::holding(Query(AutomationHostRegistry::host()),
                                      [ids, entities](const Query& query) { return M::oneValue(query.entitiesFor(ids), entities); });
                })},
        {"EntitiesMatching",
         method({{"text", "s"}},
                [entities](const DBusInvocation& call) {
                    // The text is copied into the closure here, so the later work does not refer
                    // back to the call.
                    return M::holding(Query(AutomationHostRegistry::host()),
                                      [text = BusArguments::text(call, 0), entities](const Query& query) {
                                          return M::oneValue(query.entitiesMatching(text), entities);
                                      });
                })},
        {"SuggestedEntities",
         method({},
                [entities](const DBusInvocation&) {
                    return M::holding(Query(AutomationHostRegistry::host()),
                                      [entities](const Query& query) { return M::oneValue(query.suggestedEntities(), entities); });
                })},
    };
    return object;
}

} // namespace

std::vector<DBusObject> EntityQueryBusObjects::make(Executor& executor)
{
    // The word ends up in the refusal, as in "x" is no entity identifier.
    const auto uuids = [](const std::vector<std::string>& texts) { return BusArguments::uuids(texts, "entity"); };
    // Transform identifiers are plain texts and pass through unparsed, so the InvalidArgs refusal
    // for malformed UUIDs does not apply to them.
    const auto texts = [](const std::vector<std::string>& texts) { return texts; };
    return {queryObject<ClipEntityQuery>(executor, clipPath, uuids), queryObject<PinboardEntityQuery>(executor, pinboardPath, uuids),
            queryObject<TransformEntityQuery>(executor, transformPath, texts)};
}

} // namespace tavlo
