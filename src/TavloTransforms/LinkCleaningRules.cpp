// The JSON form of link-cleaning rules, through the domain's JSON coding: the redirect table is an
// object keyed by its entries rather than the coding's flat array of pairs.
#include "TavloTransforms/LinkCleaningRules.h"

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

// The redirect table as a JSON object of strings.
struct RedirectTable {
    std::map<std::string, std::string> entries;
};

void to_json(nlohmann::json& json, const RedirectTable& table)
{
    json = nlohmann::json::object();
    for (const auto& [key, value] : table.entries)
        encodeJSON(json[key], value);
}

RedirectTable from_json(const nlohmann::json& json, JSONTag<RedirectTable>)
{
    if (!json.is_object())
        throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch,
                                std::string("Expected an object but found ") + json.type_name() + ".");
    RedirectTable table;
    for (const auto& [key, value] : json.items()) {
        try {
            table.entries.emplace(key, decodeJSON<std::string>(value));
        } catch (const JSONDecodingError& error) {
            throw error.underKey(key);
        }
    }
    return table;
}

} // namespace

void to_json(nlohmann::json& json, const LinkCleaningRules& rules)
{
    JSONObjectWriter writer(json);
    writer.required("removeParameters", rules.removeParameters);
    writer.required("redirectUnwrappers", RedirectTable{rules.redirectUnwrappers});
}

LinkCleaningRules from_json(const nlohmann::json& json, JSONTag<LinkCleaningRules>)
{
    JSONObjectReader reader(json);
    return {reader.required<std::vector<std::string>>("removeParameters"), reader.required<RedirectTable>("redirectUnwrappers").entries};
}

} // namespace tavlo
