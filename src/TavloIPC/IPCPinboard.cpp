/*
 * Converts a pinboard with its clip count to and from a JSON object; both directions use the same
 * two member names, so they must change together.
 */
#include "TavloIPC/IPCPinboard.h"

#include <nlohmann/json.hpp>

namespace tavlo {

void to_json(nlohmann::json& json, const IPCPinboard& pinboard)
{
    JSONObjectWriter writer(json);
    writer.required("board", pinboard.board);
    writer.required("clipCount", pinboard.clipCount);
}

IPCPinboard from_json(const nlohmann::json& json, JSONTag<IPCPinboard>)
{
    JSONObjectReader reader(json);
    return IPCPinboard{.board = reader.required<Pinboard>("board"), .clipCount = reader.required<std::int64_t>("clipCount")};
}

} // namespace tavlo
