// What the user puts between clips joined into one text: one of nine named separators, or a text
// of their own.
//
// Stored as the case name ("newLine", "comma", ...) or as "custom:" followed by the text; a stored
// text that begins with "custom:" is always a custom separator, even "custom:newLine". Its JSON
// form names the case: {"newLine": {}}, {"custom": {"_0": "<text>"}}.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSettings/PreferenceStorable.h"

#include <array>
#include <string>
#include <string_view>

namespace tavlo {

class MergeSeparatorPreference {
public:
    enum class Case {
        newLine,
        blankLine,
        space,
        comma,
        tab,
        bulletedList,
        numberedList,
        markdownTableRow,
        jsonArray,
        custom,
    };

    // One of the nine named separators.
    explicit MergeSeparatorPreference(Case kind);
    static MergeSeparatorPreference custom(std::string text);

    Case kind() const { return kind_; }
    // The text of a custom separator; empty for the named ones.
    const std::string& customText() const { return customText_; }

    // The separator of the merge and copy operations with the same meaning. The two enumerations
    // order `space` and `comma` differently, so this goes by meaning, never by position.
    MergeOptions::Separator separator() const;
    // The preference of the same meaning as a merge's separator, so the next merge proposes it.
    static MergeSeparatorPreference of(const MergeOptions::Separator& separator);

    bool operator==(const MergeSeparatorPreference&) const = default;

private:
    MergeSeparatorPreference(Case kind, std::string customText) : kind_(kind), customText_(std::move(customText)) { }
    Case kind_;
    std::string customText_;
};

template <> struct RawValues<MergeSeparatorPreference::Case> {
    static constexpr std::array<std::string_view, 10> texts{"newLine",      "blankLine",        "space",     "comma", "tab", "bulletedList",
                                                            "numberedList", "markdownTableRow", "jsonArray", "custom"};
};

template <> struct PreferenceStorable<MergeSeparatorPreference> {
    static PropertyListValue preferenceValue(const MergeSeparatorPreference& separator);
    static std::optional<MergeSeparatorPreference> fromPreferenceValue(const PropertyListValue& stored);
};

void to_json(nlohmann::json& json, const MergeSeparatorPreference& separator);
MergeSeparatorPreference from_json(const nlohmann::json& json, JSONTag<MergeSeparatorPreference>);

} // namespace tavlo
