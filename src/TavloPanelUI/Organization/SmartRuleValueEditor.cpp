#include "TavloPanelUI/Organization/SmartRuleValueEditor.h"

#include "Platform/Text/LocalizedInteger.h"
#include "Platform/Text/LocalizedIntegerParsing.h"
#include "Platform/UI/Controls/ChoiceMenu.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/DatePicker.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Controls/PopUpButton.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/RoundedFieldBorder.h"
#include "TavloPanelUI/Organization/SmartRuleChoices.h"
#include "TavloPanelUI/Organization/SmartRuleEditorModel.h"
#include "TavloPanelUI/Organization/SmartRuleRowEditing.h"

#include <algorithm>

namespace tavlo {
namespace {

using ValueCase = SmartRuleDraft::Value::Case;
using Row = SmartRuleDraft::Row;

constexpr double durationAmountWidth = 56;
constexpr double sizeAmountWidth = 72;
constexpr double amountSpacing = 6;

template <typename Enum> std::vector<Enum> allCasesOf()
{
    std::vector<Enum> cases;
    for (std::size_t index = 0; index < rawValueTexts<Enum>().size(); ++index)
        cases.push_back(static_cast<Enum>(index));
    return cases;
}

// A menu over `options` that toggles entries of the row's list `member`. Its label names what is
// chosen, which is also what assistive technologies read.
template <typename Id>
ui::View choiceMenu(const std::shared_ptr<SmartRuleEditorModel>& editor, const Row& row, std::vector<SmartRuleChoices::Choice<Id>> options,
                    std::vector<Id> SmartRuleDraft::Value::*member, std::string label)
{
    const std::vector<Id>& chosen = row.value.*member;
    std::vector<ui::ChoiceMenuEntry> entries;
    for (const auto& option : options)
        entries.push_back({option.name, std::ranges::find(chosen, option.id) != chosen.end()});
    const UUID id = row.id;
    return ui::ChoiceMenu({.label = std::move(label),
                           .entries = std::move(entries),
                           .toggle =
                               [editor, id, options, member](int index) {
                                   editor->editRow(id, [&](Row& edited) {
                                       SmartRuleRowEditing::toggle(edited.value.*member, options.at(static_cast<std::size_t>(index)).id);
                                   });
                               }})
        .testTag("rule.choices");
}

// The named choices over every case of an enumeration.
template <typename Enum, typename Name> std::vector<SmartRuleChoices::Choice<Enum>> enumChoices(Name name)
{
    std::vector<SmartRuleChoices::Choice<Enum>> options;
    for (Enum each : allCasesOf<Enum>())
        options.push_back({each, name(each)});
    return options;
}

ui::View textField(const std::shared_ptr<SmartRuleEditorModel>& editor, const Row& row, std::string placeholder)
{
    const UUID id = row.id;
    const std::string text = row.value.string;
    return ui::TextField({.text = {[text] { return text; },
                                   [editor, id](std::string typed) {
                                       editor->editRow(id, [&](Row& edited) { edited.value.string = std::move(typed); });
                                   }},
                          .placeholder = placeholder,
                          .accessibilityLabel = placeholder})
        .modifier(RoundedFieldBorder{})
        .testTag("rule.text");
}

ui::View amountEditor(const std::shared_ptr<SmartRuleEditorModel>& editor, const Row& row, const Locale& locale)
{
    const bool isDuration = row.value.valueCase != ValueCase::size;
    const UUID id = row.id;
    const std::string shown = localizedInteger(SmartRuleRowEditing::shownAmount(row), locale);
    ui::View amount =
        ui::TextField({.text = {[shown] { return shown; },
                                [editor, id, locale](std::string typed) {
                                    // Text that is no integer keeps the last value.
                                    if (const std::optional<std::int64_t> parsed = parsedLocalizedInteger(typed, locale))
                                        editor->editRow(id, [&](Row& edited) { SmartRuleRowEditing::setAmount(edited, *parsed); });
                                }},
                       .accessibilityLabel =
                           isDuration ? OrganizationStrings::rulesFieldCopied(locale) : OrganizationStrings::rulesSizeAmount(locale)})
            .modifier(RoundedFieldBorder{})
            .frame(ui::FixedFrame{.width = isDuration ? durationAmountWidth : sizeAmountWidth})
            .testTag("rule.amount");
    std::vector<std::string> units;
    int shownUnit = 0;
    if (isDuration) {
        units = {OrganizationStrings::rulesUnitMinutes(locale), OrganizationStrings::rulesUnitHours(locale),
                 OrganizationStrings::rulesUnitDays(locale), OrganizationStrings::rulesUnitWeeks(locale)};
        shownUnit = static_cast<int>(row.value.unit);
    } else {
        units = {OrganizationStrings::rulesUnitKilobytes(locale), OrganizationStrings::rulesUnitMegabytes(locale),
                 OrganizationStrings::rulesUnitGigabytes(locale)};
        shownUnit = static_cast<int>(row.value.sizeUnit);
    }
    ui::View unit =
        ui::PopUpButton({.items = std::move(units),
                         .selection = {[shownUnit] { return shownUnit; },
                                       [editor, id, isDuration](int chosen) {
                                           editor->editRow(id, [&](Row& edited) {
                                               if (isDuration)
                                                   SmartRuleRowEditing::setUnit(edited, SmartRuleDraft::allUnits[chosen]);
                                               else
                                                   SmartRuleRowEditing::setSizeUnit(edited, SmartRuleDraft::allSizeUnits[chosen]);
                                           });
                                       }}})
            .testTag("rule.unit");
    return ui::HStack({.spacing = amountSpacing}, {amount, unit});
}

} // namespace

ui::View SmartRuleValueEditor::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    AppModel& app = editor->app();
    const std::string choose = OrganizationStrings::rulesChoose(locale);
    const SmartRuleDraft::Value& value = row.value;
    switch (value.valueCase) {
    case ValueCase::kinds: {
        auto options = enumChoices<ContentKind>([&](ContentKind kind) { return OrganizationStrings::kindName(kind, locale); });
        std::string label = SmartRuleChoices::label(
            value.kinds, [&](ContentKind kind) { return OrganizationStrings::kindName(kind, locale); }, choose);
        return choiceMenu(editor, row, std::move(options), &SmartRuleDraft::Value::kinds, std::move(label));
    }
    case ValueCase::facets: {
        auto options = enumChoices<FacetKind>([&](FacetKind facet) { return OrganizationStrings::facetName(facet, locale); });
        std::string label = SmartRuleChoices::label(
            value.facets, [&](FacetKind facet) { return OrganizationStrings::facetName(facet, locale); }, choose);
        return choiceMenu(editor, row, std::move(options), &SmartRuleDraft::Value::facets, std::move(label));
    }
    case ValueCase::apps: {
        context.observe(app.panel->results);
        const std::vector<ClipSummary> results = app.panel->results.get();
        std::string label = SmartRuleChoices::label(
            value.apps, [&](const std::string& bundleID) { return SmartRuleChoices::appName(results, bundleID); }, choose);
        return choiceMenu(editor, row, SmartRuleChoices::apps(results, value.apps), &SmartRuleDraft::Value::apps, std::move(label));
    }
    case ValueCase::tags: {
        std::vector<Tag> tags;
        if (app.organization) {
            context.observe(app.organization->tags);
            tags = app.organization->tags.get();
        }
        std::string label = SmartRuleChoices::label(
            value.tags, [&](const TagID& tag) { return SmartRuleChoices::tagName(tags, tag); }, choose);
        return choiceMenu(editor, row, SmartRuleChoices::tags(tags, value.tags), &SmartRuleDraft::Value::tags, std::move(label));
    }
    case ValueCase::pinboards: {
        std::vector<Pinboard> boards;
        if (app.organization) {
            context.observe(app.organization->pinboards);
            boards = app.organization->pinboards.get();
        }
        std::string label = SmartRuleChoices::label(
            value.pinboards, [&](const PinboardID& board) { return SmartRuleChoices::pinboardName(boards, board); }, choose);
        return choiceMenu(editor, row, SmartRuleChoices::pinboards(boards, value.pinboards, editor->request.board),
                          &SmartRuleDraft::Value::pinboards, std::move(label));
    }
    case ValueCase::text:
    case ValueCase::title:
    case ValueCase::note:
        return textField(editor, row, OrganizationStrings::rulesTextPlaceholder(locale));
    case ValueCase::regex:
        return textField(editor, row, OrganizationStrings::rulesRegexPlaceholder(locale));
    case ValueCase::origin:
        return textField(editor, row, OrganizationStrings::rulesOriginPlaceholder(locale));
    case ValueCase::age:
    case ValueCase::olderThan:
    case ValueCase::size:
        return amountEditor(editor, row, locale);
    case ValueCase::date: {
        const UUID id = row.id;
        const std::int64_t shown = value.time.milliseconds;
        std::shared_ptr<SmartRuleEditorModel> model = editor;
        return ui::DatePicker({.millisecondsSince1970 = {[shown] { return shown; },
                                                         [model, id](std::int64_t picked) {
                                                             model->editRow(id, [&](Row& edited) {
                                                                 SmartRuleRowEditing::setDate(edited, Timestamp(picked));
                                                             });
                                                         }},
                               .accessibilityLabel = OrganizationStrings::rulesDateValue(locale)})
            .testTag("rule.date");
    }
    case ValueCase::pinned:
    case ValueCase::locked:
    case ValueCase::edited:
    case ValueCase::custom:
        return ui::Spacer(0).frame(ui::FixedFrame{.height = 1});
    }
    return ui::View();
}

} // namespace tavlo
