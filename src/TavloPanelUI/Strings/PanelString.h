// One text of the panel's catalogue as the table of its family gives it, and the macros that turn a
// family's table into its rows and accessors.
//
// Each family header holds its table as a list macro whose rows are of four kinds:
//   TEXT(name, key, english, comment)              no argument but the locale; the accessor
//                                                  `PanelUIStrings::name(locale)` is generated.
//   OWN(name, key, format, comment)                arguments or a lookup of its own; the accessor is
//                                                  written beside the table.
//   COUNTED(name, key, singular, plural, comment)  chooses its English form by its first argument, a
//                                                  count: `singular` for exactly 1, `plural` for
//                                                  every other count; written beside the table.
//   CASE(name, accessor, key, format, comment)     one of the keys that `accessor` picks by an
//                                                  enumeration case; `name` only names the row.
// A text's name is its key without a leading "panel." or "panelui.", the remaining components
// joined in lowerCamelCase ("panel.action.pasteAll" is `actionPasteAll`). A format is the English
// text in the form LocalizationValue::format() gives: "%lld" for a count, "%@" for a text, in the
// order of the accessor's arguments, and "%%" for a literal "%". The comment tells translators
// where the text is shown.
#pragma once

#include "Platform/Text/Locale.h"

#include <span>
#include <string>
#include <string_view>

namespace tavlo {

struct PanelString {
    std::string_view key;
    // The accessor that serves the key: the text's name, or the accessor of its enumeration.
    std::string_view accessor;
    std::string_view table;
    std::string_view format;
    // The form for a count of exactly 1 of a text that chooses by count; empty for every other text.
    std::string_view singularFormat;
    std::string_view comment;
    // The generated accessor of a text without arguments; null for the others.
    std::string (*plainAccessor)(const Locale&) = nullptr;

    bool choosesByCount() const { return !singularFormat.empty(); }
};

// The tables of the panel's bundle: the default one holds the "panel." keys and the self-test
// sample, the named ones the "detail." and the "tools." keys.
namespace PanelStringTable {
inline constexpr std::string_view standard = "Localizable";
inline constexpr std::string_view details = "PanelDetails";
inline constexpr std::string_view tools = "PanelTools";
// The organization features' texts (OrganizationStrings.h).
inline constexpr std::string_view organization = "Organization";
} // namespace PanelStringTable

} // namespace tavlo

// In a family header, inside namespace PanelUIStrings: the declarations of the generated accessors.
#define TAVLO_PANEL_DECLARE_TEXT(name, key, english, comment) std::string name(const Locale& locale);
#define TAVLO_PANEL_SKIP(...)

// In a family source, inside namespace tavlo: the family's rows, one constant per row in namespace
// `row` for the accessors written beside the table, its generated accessors, and the function of
// PanelStringTables that lists the rows. The accessors are members of PanelUIStrings, or of the
// namespace TAVLO_STRING_FAMILY names.
#define TAVLO_PANEL_FAMILY(LIST, familyTable, tableFunction) TAVLO_STRING_FAMILY(LIST, familyTable, tableFunction, PanelUIStrings)
#define TAVLO_STRING_FAMILY(LIST, familyTable, tableFunction, accessorNamespace)                                                           \
    namespace {                                                                                                                            \
    namespace accessors = ::tavlo::accessorNamespace;                                                                                      \
    constexpr std::string_view table = familyTable;                                                                                        \
    namespace row {                                                                                                                        \
    LIST(TAVLO_PANEL_TEXT_ROW, TAVLO_PANEL_OWN_ROW, TAVLO_PANEL_COUNTED_ROW, TAVLO_PANEL_CASE_ROW)                                         \
    }                                                                                                                                      \
    constexpr PanelString rows[] = {LIST(TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY)};     \
    }                                                                                                                                      \
    LIST(TAVLO_PANEL_DEFINE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)                                                    \
    std::span<const PanelString> PanelStringTables::tableFunction()                                                                        \
    {                                                                                                                                      \
        return rows;                                                                                                                       \
    }

#define TAVLO_PANEL_TEXT_ROW(name, key, english, comment)                                                                                  \
    constexpr PanelString name{key, #name, table, english, {}, comment, &accessors::name};
#define TAVLO_PANEL_OWN_ROW(name, key, format, comment) constexpr PanelString name{key, #name, table, format, {}, comment};
#define TAVLO_PANEL_COUNTED_ROW(name, key, singular, plural, comment)                                                                      \
    constexpr PanelString name{key, #name, table, plural, singular, comment};
#define TAVLO_PANEL_CASE_ROW(name, accessor, key, format, comment) constexpr PanelString name{key, #accessor, table, format, {}, comment};
#define TAVLO_PANEL_ROW_ENTRY(name, ...) row::name,
#define TAVLO_PANEL_DEFINE_TEXT(name, key, english, comment)                                                                               \
    std::string accessors::name(const Locale& locale)                                                                                      \
    {                                                                                                                                      \
        return PanelStringLookup::text(row::name, locale);                                                                                 \
    }
