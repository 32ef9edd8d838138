/*
 * Writes a history query as a JSON object and reads it back under the same four keys.
 */
#include "TavloIPC/IPCHistoryQuery.h"

#include <nlohmann/json.hpp>

namespace tavlo {

void to_json(nlohmann::json& json, const IPCHistoryQuery& query)
{
    JSONObjectWriter writer(json);
    writer.optional("text", query.text);
    writer.required("limit", query.limit);
    writer.optional("board", query.board);
    writer.optional("since", query.since);
}

IPCHistoryQuery from_json(const nlohmann::json& json, JSONTag<IPCHistoryQuery>)
{
    JSONObjectReader reader(json);
    // Designated initialisers must follow the declaration order, so a field moved in the struct
    // has to move here too.
    return IPCHistoryQuery{
        .text = reader.optional<std::string>("text"),
        .limit = reader.required<std::int64_t>("limit"),
        .board = reader.optional<std::string>("board"),
        .since = reader.optional<Timestamp>("since"),
    };
}

} // namespace tavlo
