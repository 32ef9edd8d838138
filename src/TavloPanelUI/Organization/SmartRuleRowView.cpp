#include "TavloPanelUI/Organization/SmartRuleRowView.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Controls/PopUpButton.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/SmartRuleEditorModel.h"
#include "TavloPanelUI/Organization/SmartRuleRowEditing.h"
#include "TavloPanelUI/Organization/SmartRuleValueEditor.h"

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

using Field = SmartRuleDraft::Field;
using ValueCase = SmartRuleDraft::Value::Case;

constexpr double rowHeight = 32;
constexpr double fieldWidth = 110;
constexpr double operatorWidth = 150;
// The add button's symbol; the remove button's is the catalogue's "minus.circle".
constexpr std::string_view addRuleSymbol = "plus.circle";

ui::View rowButton(std::string_view symbol, std::string label, std::function<void()> action, std::string tag)
{
    return ui::Button(std::move(action), ui::Symbol(std::string(symbol), 14).foregroundStyle(TavloColor::glyphSecondary()))
        .buttonStyle(ui::plainButtonStyle())
        .help(label)
        .accessibilityLabel(label)
        .testTag(std::move(tag));
}

} // namespace

std::string SmartRuleRowView::fieldTitle(Field field, const Locale& locale)
{
    switch (field) {
    case Field::type:
        return OrganizationStrings::rulesFieldType(locale);
    case Field::app:
        return OrganizationStrings::rulesFieldApp(locale);
    case Field::copied:
        return OrganizationStrings::rulesFieldCopied(locale);
    case Field::date:
        return OrganizationStrings::rulesFieldDate(locale);
    case Field::text:
        return OrganizationStrings::rulesFieldText(locale);
    case Field::regex:
        return OrganizationStrings::rulesFieldRegex(locale);
    case Field::tag:
        return OrganizationStrings::rulesFieldTag(locale);
    case Field::pinboard:
        return OrganizationStrings::rulesFieldPinboard(locale);
    case Field::title:
        return OrganizationStrings::rulesFieldTitle(locale);
    case Field::note:
        return OrganizationStrings::rulesFieldNote(locale);
    case Field::size:
        return OrganizationStrings::rulesFieldSize(locale);
    case Field::has:
        return OrganizationStrings::rulesFieldHas(locale);
    case Field::pinned:
        return OrganizationStrings::rulesFieldPinned(locale);
    case Field::locked:
        return OrganizationStrings::rulesFieldLocked(locale);
    case Field::edited:
        return OrganizationStrings::rulesFieldEdited(locale);
    case Field::origin:
        return OrganizationStrings::rulesFieldOrigin(locale);
    }
    return {};
}

std::vector<std::string> SmartRuleRowView::operatorTitles(const SmartRuleDraft::Row& row, const Locale& locale)
{
    namespace S = OrganizationStrings;
    switch (row.value.valueCase) {
    case ValueCase::size:
        return {S::rulesOpLargerThan(locale), S::rulesOpSmallerThan(locale)};
    case ValueCase::date:
        return {S::rulesOpOnOrAfter(locale), S::rulesOpBefore(locale)};
    case ValueCase::age:
    case ValueCase::olderThan:
        return {S::rulesOpInLast(locale), S::rulesOpNotInLast(locale)};
    case ValueCase::text:
    case ValueCase::title:
    case ValueCase::note:
    case ValueCase::origin:
        return {S::rulesOpContains(locale), S::rulesOpNotContains(locale)};
    case ValueCase::regex:
        return {S::rulesOpMatches(locale), S::rulesOpNotMatches(locale)};
    case ValueCase::facets:
        return {S::rulesOpHas(locale), S::rulesOpHasNot(locale)};
    default:
        return {S::rulesOpIs(locale), S::rulesOpIsNot(locale)};
    }
}

ui::View SmartRuleRowView::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const std::shared_ptr<SmartRuleEditorModel> model = editor;
    const UUID id = row.id;
    const double unbounded = std::numeric_limits<double>::infinity();

    std::vector<ui::View> items;
    if (const std::optional<Field> field = row.field()) {
        std::vector<std::string> fields;
        for (Field each : SmartRuleDraft::allFields)
            fields.push_back(fieldTitle(each, locale));
        const int fieldIndex =
            static_cast<int>(std::ranges::find(SmartRuleDraft::allFields, *field) - std::begin(SmartRuleDraft::allFields));
        items.push_back(ui::PopUpButton({.items = std::move(fields),
                                         .selection = {[fieldIndex] { return fieldIndex; },
                                                       [model, id](int chosen) {
                                                           const Timestamp today = model->startOfToday();
                                                           model->editRow(id, [&](SmartRuleDraft::Row& edited) {
                                                               SmartRuleRowEditing::setField(edited, SmartRuleDraft::allFields[chosen],
                                                                                             today);
                                                           });
                                                       }}})
                            .frame(ui::FixedFrame{.width = fieldWidth, .alignment = ui::Alignment::leading})
                            .testTag("rule.field"));
        const int shownOperator = SmartRuleRowEditing::shownOperator(row);
        items.push_back(ui::PopUpButton({.items = operatorTitles(row, locale),
                                         .selection = {[shownOperator] { return shownOperator; },
                                                       [model, id](int chosen) {
                                                           model->editRow(id, [&](SmartRuleDraft::Row& edited) {
                                                               SmartRuleRowEditing::chooseOperator(edited, chosen);
                                                           });
                                                       }}})
                            .frame(ui::FixedFrame{.width = operatorWidth, .alignment = ui::Alignment::leading})
                            .testTag("rule.operator"));
        items.push_back(
            ui::View(SmartRuleValueEditor{editor, row}).frame(ui::FrameLimits{.maxWidth = unbounded, .alignment = ui::Alignment::leading}));
    } else {
        items.push_back(ui::Symbol(std::string(TavloSymbol::smartPinboard), 12).foregroundStyle(TavloColor::glyphSecondary()));
        items.push_back(ui::Text(OrganizationStrings::rulesCustom(locale))
                            .modifier(tavloFont(TavloFont::body))
                            .foregroundStyle(TavloColor::textSecondary())
                            .frame(ui::FrameLimits{.maxWidth = unbounded, .alignment = ui::Alignment::leading})
                            .testTag("rule.custom"));
    }
    items.push_back(
        rowButton(
            TavloSymbol::negated, OrganizationStrings::rulesRemove(locale), [model, id] { model->removeRow(id); }, "rule.remove")
            .disabled(!canRemove));
    items.push_back(rowButton(
        addRuleSymbol, OrganizationStrings::rulesAdd(locale), [model, id] { model->addRow(id); }, "rule.add"));
    return ui::HStack({.spacing = 8}, std::move(items))
        .frame(ui::FixedFrame{.height = rowHeight})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(OrganizationStrings::rulesRow(index, locale))
        .testTag("rule.row");
}

} // namespace tavlo
