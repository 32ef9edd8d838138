// What the user puts between clips joined into one text.
#include "TavloSettings/MergeSeparatorPreference.h"

#include <nlohmann/json.hpp>

#include <cassert>

namespace tavlo {
namespace {
constexpr std::string_view customPrefix = "custom:";
}

MergeSeparatorPreference::MergeSeparatorPreference(Case kind) : kind_(kind)
{
    assert(kind != Case::custom && "a custom separator carries its text: use MergeSeparatorPreference::custom");
}

MergeSeparatorPreference MergeSeparatorPreference::custom(std::string text)
{
    return MergeSeparatorPreference(Case::custom, std::move(text));
}

MergeOptions::Separator MergeSeparatorPreference::separator() const
{
    using Separator = MergeOptions::Separator;
    switch (kind_) {
    case Case::newLine:
        return Separator(Separator::Case::newline);
    case Case::blankLine:
        return Separator(Separator::Case::blankLine);
    case Case::space:
        return Separator(Separator::Case::space);
    case Case::comma:
        return Separator(Separator::Case::comma);
    case Case::tab:
        return Separator(Separator::Case::tab);
    case Case::bulletedList:
        return Separator(Separator::Case::bulletList);
    case Case::numberedList:
        return Separator(Separator::Case::numberedList);
    case Case::markdownTableRow:
        return Separator(Separator::Case::markdownTableRow);
    case Case::jsonArray:
        return Separator(Separator::Case::jsonArray);
    case Case::custom:
        return Separator::custom(customText_);
    }
    return Separator(Separator::Case::newline);
}

MergeSeparatorPreference MergeSeparatorPreference::of(const MergeOptions::Separator& separator)
{
    using Separator = MergeOptions::Separator;
    switch (separator.separatorCase()) {
    case Separator::Case::newline:
        return MergeSeparatorPreference(Case::newLine);
    case Separator::Case::blankLine:
        return MergeSeparatorPreference(Case::blankLine);
    case Separator::Case::comma:
        return MergeSeparatorPreference(Case::comma);
    case Separator::Case::space:
        return MergeSeparatorPreference(Case::space);
    case Separator::Case::tab:
        return MergeSeparatorPreference(Case::tab);
    case Separator::Case::bulletList:
        return MergeSeparatorPreference(Case::bulletedList);
    case Separator::Case::numberedList:
        return MergeSeparatorPreference(Case::numberedList);
    case Separator::Case::markdownTableRow:
        return MergeSeparatorPreference(Case::markdownTableRow);
    case Separator::Case::jsonArray:
        return MergeSeparatorPreference(Case::jsonArray);
    case Separator::Case::custom:
        return custom(separator.customText());
    }
    return MergeSeparatorPreference(Case::newLine);
}

PropertyListValue PreferenceStorable<MergeSeparatorPreference>::preferenceValue(const MergeSeparatorPreference& separator)
{
    if (separator.kind() == MergeSeparatorPreference::Case::custom)
        return std::string(customPrefix) + separator.customText();
    return std::string(rawValue(separator.kind()));
}

std::optional<MergeSeparatorPreference> PreferenceStorable<MergeSeparatorPreference>::fromPreferenceValue(const PropertyListValue& stored)
{
    const auto* text = stored.string();
    if (!text)
        return std::nullopt;
    if (text->starts_with(customPrefix))
        return MergeSeparatorPreference::custom(text->substr(customPrefix.size()));
    const auto kind = fromRawValue<MergeSeparatorPreference::Case>(*text);
    if (!kind || *kind == MergeSeparatorPreference::Case::custom)
        return std::nullopt;
    return MergeSeparatorPreference(*kind);
}

void to_json(nlohmann::json& json, const MergeSeparatorPreference& separator)
{
    auto payload = writeCase(json, rawValue(separator.kind()));
    if (separator.kind() == MergeSeparatorPreference::Case::custom)
        payload.required("_0", separator.customText());
}

MergeSeparatorPreference from_json(const nlohmann::json& json, JSONTag<MergeSeparatorPreference>)
{
    constexpr auto& caseNames = RawValues<MergeSeparatorPreference::Case>::texts;
    const JSONCaseReader reader(json, caseNames);
    const auto kind = static_cast<MergeSeparatorPreference::Case>(reader.caseIndex());
    if (kind == MergeSeparatorPreference::Case::custom)
        return MergeSeparatorPreference::custom(reader.value<std::string>());
    return MergeSeparatorPreference(kind);
}

} // namespace tavlo
