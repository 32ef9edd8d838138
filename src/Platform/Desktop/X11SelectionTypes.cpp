/*
 * Translates between the target names X11 selection owners use and the clipboard type names used
 * by the rest of the program, with one static table of rows driving both directions. Reading folds
 * an owner's target list into types, each with the targets it can be fetched from; serving expands
 * a type into the targets to offer and the property type to answer with. Names absent from the
 * table pass through unchanged both ways, except protocol targets, which are dropped. Separate
 * helpers split and join URI lists.
 */
#include "Platform/Desktop/X11SelectionTypes.h"

#include <algorithm>
#include <array>

namespace tavlo {

namespace {

constexpr std::string_view plainText = X11SelectionTypes::plainTextType;
constexpr std::string_view concealed = "org.nspasteboard.ConcealedType";
constexpr std::string_view passwordManagerHint = "x-kde-passwordManagerHint";

// How one target relates to a type.
enum class Role {
    canonical, // read as the type and served under it
    readOnly, // read as the type, never served
    legacy, // read under its own name, redundant beside the type; served when `served`
};

struct Row {
    std::string_view target;
    std::string_view type;
    Role role;
    // The role is not consulted when serving, only this flag, so a readOnly row must set it to
    // false.
    bool served;
    std::string_view propertyType; // empty: the target itself
};

// Served targets of a type keep this order, so the most precise target comes first.
constexpr std::array rows{
    Row{"UTF8_STRING", plainText, Role::canonical, true, {}},
    Row{"text/plain;charset=utf-8", plainText, Role::canonical, true, {}},
    Row{"text/plain", plainText, Role::legacy, true, {}},
    Row{"TEXT", plainText, Role::legacy, true, "UTF8_STRING"},
    Row{"STRING", plainText, Role::legacy, false, {}},
    Row{"COMPOUND_TEXT", plainText, Role::legacy, false, {}},
    Row{"text/html", "public.html", Role::canonical, true, {}},
    Row{"text/rtf", "public.rtf", Role::canonical, true, {}},
    Row{"application/rtf", "public.rtf", Role::readOnly, false, {}},
    Row{"image/png", "public.png", Role::canonical, true, {}},
    Row{"image/tiff", "public.tiff", Role::canonical, true, {}},
    Row{"image/jpeg", "public.jpeg", Role::canonical, true, {}},
    Row{"image/gif", "com.compuserve.gif", Role::canonical, true, {}},
    Row{"application/pdf", "com.adobe.pdf", Role::canonical, true, {}},
    Row{"text/uri-list", X11SelectionTypes::fileURLType, Role::canonical, true, {}},
    Row{passwordManagerHint, concealed, Role::canonical, true, {}},
};

// Targets that are part of the selection protocol rather than content. Converting DELETE or
// INSERT_* changes the owner's data, and SAVE_TARGETS hands the content to a clipboard manager.
constexpr std::array protocolTargets{
    std::string_view("TARGETS"), std::string_view("TIMESTAMP"),        std::string_view("MULTIPLE"),       std::string_view("SAVE_TARGETS"),
    std::string_view("DELETE"),  std::string_view("INSERT_SELECTION"), std::string_view("INSERT_PROPERTY")};

// Null when the table has no such target; otherwise the pointer stays valid for the whole run, as
// the table is static.
const Row* rowOfTarget(std::string_view target)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.target == target; });
    return found == rows.end() ? nullptr : &*found;
}

// The type a target reads as.
std::string typeOfTarget(const std::string& target)
{
    const Row* row = rowOfTarget(target);
    // A legacy target keeps its own name, so it is listed as a separate type beside plain text
    // instead of becoming another source for it.
    if (row == nullptr || row->role == Role::legacy)
        return target;
    return std::string(row->type);
}

} // namespace

// Types appear in the order the owner first named them, and so do the targets within a type. For
// example, TARGETS, UTF8_STRING, STRING, text/plain;charset=utf-8 gives the plain text type with
// UTF8_STRING and text/plain;charset=utf-8, then STRING on its own.
std::vector<X11SelectionTypes::OfferedType> X11SelectionTypes::offeredTypes(const std::vector<std::string>& targets)
{
    std::vector<OfferedType> offered;
    for (const std::string& target : targets) {
        if (isProtocolTarget(target))
            continue;
        std::string type = typeOfTarget(target);
        auto existing = std::find_if(offered.begin(), offered.end(), [&](const OfferedType& candidate) { return candidate.type == type; });
        if (existing == offered.end()) {
            offered.push_back({std::move(type), {target}});
            continue;
        }
        // An owner may list a target twice; it is kept once.
        if (std::find(existing->targets.begin(), existing->targets.end(), target) == existing->targets.end())
            existing->targets.push_back(target);
    }
    return offered;
}

std::vector<X11SelectionTypes::ServedTarget> X11SelectionTypes::servedTargets(const std::string& type)
{
    std::vector<ServedTarget> served;
    for (const Row& row : rows) {
        if (row.type != type || !row.served)
            continue;
        // TEXT is answered with data typed UTF8_STRING, while text/html is answered as text/html.
        const std::string_view propertyType = row.propertyType.empty() ? row.target : row.propertyType;
        served.push_back({std::string(row.target), std::string(propertyType)});
    }
    // A type without served rows goes out under its own name, unless that name would pose as a
    // protocol request; then the result is empty.
    if (served.empty() && !isProtocolTarget(type))
        served.push_back({type, type});
    return served;
}

// An empty concealed marker is sent as the word "secret", the value KDE's hint carries. Otherwise
// the result is a view of the caller's bytes, valid only as long as they are.
std::string_view X11SelectionTypes::servedData(const std::string& type, std::string_view data)
{
    if (type == concealed && data.empty())
        return "secret";
    return data;
}

const std::unordered_map<std::string, std::string>& X11SelectionTypes::legacyTypeAliases()
{
    // Built once on the first call, so the returned reference stays valid and later calls cost
    // nothing.
    static const std::unordered_map<std::string, std::string> aliases = [] {
        std::unordered_map<std::string, std::string> table;
        for (const Row& row : rows) {
            if (row.role == Role::legacy)
                table.emplace(row.target, row.type);
        }
        return table;
    }();
    return aliases;
}

bool X11SelectionTypes::isProtocolTarget(std::string_view target)
{
    return std::find(protocolTargets.begin(), protocolTargets.end(), target) != protocolTargets.end();
}

std::vector<std::string_view> X11SelectionTypes::splitURIList(std::string_view list)
{
    std::vector<std::string_view> uris;
    // A line per file: the list of a large folder is held while its files are read.
    uris.reserve(static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n')) + 1);
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        // The last line may lack a newline; without the npos case, end + 1 would wrap to 0 and the
        // loop would never finish.
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        // Removes the carriage return of a CRLF ending, and any padding or terminating NULs an
        // owner sent along.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\0'))
            line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        // Lines starting with # are comments in the text/uri-list format.
        if (line.empty() || line.front() == '#')
            continue;
        uris.push_back(line);
    }
    return uris;
}

// Every URI, the last included, ends in CRLF as text/uri-list asks; no URIs give an empty string.
std::string X11SelectionTypes::joinURIList(const std::vector<std::string>& uris)
{
    std::string list;
    for (const std::string& uri : uris)
        list.append(uri).append("\r\n");
    return list;
}

} // namespace tavlo
