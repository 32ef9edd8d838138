// A walk over every family's table: the 538 keys, their names, tables and families, and every
// accessor without arguments giving its own English default through the cache or past it.
#include "TavloPanelUI/Strings/PanelStringCache.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// Checks the panel's string tables against rules worked out here from each key alone. The helpers
// split a key at its dots and derive the accessor name and table it should have, so a row that
// disagrees with its own key fails. The tests run over one flat copy of every family: first names
// and tables, then the number of keys per family, then the texts themselves. The last test calls
// the real accessors and afterwards looks into the shared cache, so there the call has to come
// before the look.
std::vector<std::string> components(std::string_view key)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        // For the last component dot is npos, and substr cuts the oversized length down to what is
        // left. The piece is stored before the exit test, so even an empty key yields one empty
        // part and front() is valid for the callers.
        parts.emplace_back(key.substr(start, dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

// The key without a leading "panel." or "panelui.", its components joined in lowerCamelCase.
std::string accessorNameOf(std::string_view key)
{
    std::vector<std::string> parts = components(key);
    // Only the panel prefixes are dropped: "panel.action.pasteAll" gives "actionPasteAll", while
    // "detail.image.zoomLevel" keeps its first word and gives "detailImageZoomLevel". A key needs
    // a component after the prefix, or front() below would read an empty vector.
    if (parts.front() == "panel" || parts.front() == "panelui")
        parts.erase(parts.begin());
    std::string name = parts.front();
    for (std::size_t index = 1; index < parts.size(); ++index) {
        // The cast to unsigned char matters because toupper is undefined for negative values other
        // than EOF.
        parts[index][0] = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[index][0])));
        name += parts[index];
    }
    return name;
}

std::string_view tableOf(std::string_view key)
{
    const std::string first = components(key).front();
    if (first == "detail")
        return PanelStringTable::details;
    if (first == "tools")
        return PanelStringTable::tools;
    // Both "panel" and "panelui" keys end up here, as would a key with a new, unlisted prefix.
    return PanelStringTable::standard;
}

// The English text of a format without arguments.
std::string withoutEscapes(std::string_view format)
{
    std::string text(format);
    // The search resumes after the percent sign that was kept, so "%%%%" becomes "%%". Resuming at
    // the same place would pair the kept sign with the next one and leave a single "%".
    for (std::size_t percent = text.find("%%"); percent != std::string::npos; percent = text.find("%%", percent + 1))
        text.erase(percent, 1);
    return text;
}

std::vector<PanelString> everyString()
{
    std::vector<PanelString> strings;
    for (std::span<const PanelString> family : PanelStringTables::all())
        strings.insert(strings.end(), family.begin(), family.end());
    return strings;
}

// The region and hotkey families each share one accessor that takes a value, so their keys are
// held to that fixed name and stay out of the uniqueness check on names.
TEST(PanelStringCatalogue, EveryKeyHasOneAccessorNamedByTheRuleAndItsTable)
{
    std::set<std::string_view> keys;
    std::set<std::string_view> names;
    for (const PanelString& string : everyString()) {
        SCOPED_TRACE(string.key);
        EXPECT_TRUE(keys.insert(string.key).second) << "key twice";
        EXPECT_EQ(string.table, tableOf(string.key));
        EXPECT_FALSE(string.comment.empty());
        if (string.key.starts_with("detail.region."))
            EXPECT_EQ(string.accessor, "regionName");
        else if (string.key.starts_with("tools.hotkey."))
            EXPECT_EQ(string.accessor, "hotkeyName");
        else {
            EXPECT_EQ(string.accessor, accessorNameOf(string.key));
            EXPECT_TRUE(names.insert(string.accessor).second) << "name twice";
        }
    }
}

TEST(PanelStringCatalogue, HoldsFiveHundredAndTwentyOneKeysInTheirFamilies)
{
    const std::map<std::string, int> expected{
        {"detail.image", 5},      {"detail.window", 4},       {"detail.note", 1},      {"detail.redo", 1},   {"detail.query", 1},
        {"detail.region", 9},     {"panel.action", 41},       {"panel.sheet", 8},      {"panel.cmd", 53},    {"panel.empty", 23},
        {"panel.scope", 3},       {"panel.boards", 4},        {"panel.chip", 17},      {"panel.tray", 10},   {"panel.area", 19},
        {"panel.export", 1},      {"panel.drop", 7},          {"panel.a11y", 20},      {"panel.shape", 9},   {"panel.lock", 5},
        {"panel.statusText", 13}, {"panel.tags", 3},          {"panel.kind", 16},      {"panel.footer", 21}, {"panel.time", 1},
        {"panel.info", 14},       {"panel.lift", 39},         {"panel.sep", 9},        {"panel.query", 4},   {"panel.status", 10},
        {"panel.pause", 6},       {"panel.clip", 1},          {"panel.queue", 22},     {"panel.hud", 17},    {"panel.more", 10},
        {"panel.layout", 2},      {"panel.density", 3},       {"panel.size", 3},       {"panel.edge", 3},    {"panel.banner", 16},
        {"panel.reason", 5},      {"panel.issue", 8},         {"panel.selection", 9},  {"panel.code", 3},    {"panel.badge", 1},
        {"panel.actions", 4},     {"panel.peek", 5},          {"panel.drag", 1},       {"panel.debug", 1},   {"panel.lockedDelete", 3},
        {"panel.find", 9},        {"panel.textSelection", 1}, {"panelui.selftest", 1}, {"tools.link", 2},    {"tools.action", 6},
        {"tools.sheet", 7},       {"tools.info", 12},         {"tools.edit", 1},       {"tools.merge", 1},   {"tools.hotkey", 19},
    };
    std::map<std::string, int> found;
    const std::vector<PanelString> strings = everyString();
    for (const PanelString& string : strings) {
        const std::vector<std::string> parts = components(string.key);
        // A family is the first two components, so "panel.action.pasteAll" counts under
        // "panel.action". A key without a dot would have no parts[1].
        ++found[parts[0] + "." + parts[1]];
    }
    // The family counts above add up to this total, so adding a key means raising both its
    // family's number and this one.
    EXPECT_EQ(strings.size(), 553U);
    // Comparing whole maps also catches a family that is missing or one that is not listed.
    EXPECT_EQ(found, expected);
}

// Run under a locale no other test uses, so that the cache holds none of these keys yet.
TEST(PanelStringCatalogue, AccessorsWithoutArgumentsGiveTheirDefaultCachedOnlyFromTheDefaultTable)
{
    const Locale canada("en_CA");
    const PanelStringCache& cache = PanelStringCache::shared();
    for (const PanelString& string : everyString()) {
        if (string.plainAccessor == nullptr)
            continue;
        SCOPED_TRACE(string.key);
        EXPECT_EQ(string.plainAccessor(canada), withoutEscapes(string.format));
        // The accessor call above is what fills the cache. A key of the default table must now
        // have an entry, and one of the details or tools tables must have none.
        EXPECT_EQ(cache.text(PanelStringCache::cacheKey(string.key, canada)).has_value(), string.table == PanelStringTable::standard);
    }
}

} // namespace
} // namespace tavlo
