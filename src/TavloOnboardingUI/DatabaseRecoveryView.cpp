/*
 * Draws the recovery screen from the state of DatabaseRecoveryModel and hands the user's choice
 * back to it. The model's problem, repair state and backup decide the title, the paragraphs, the
 * buttons and what Return does. The visible buttons and the key handler work out the default
 * choice separately, in buttons and defaultAction, so a change to one must be matched in the
 * other. The text functions take the model and localizer as arguments and need no view context.
 */
#include "TavloOnboardingUI/DatabaseRecoveryView.h"

#include "TavloAppCore/DatabaseRecoveryModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloOnboardingUI/OnboardingButton.h"
#include "TavloOnboardingUI/OnboardingHeading.h"
#include "TavloOnboardingUI/OnboardingLocalizer.h"
#include "TavloOnboardingUI/OnboardingParagraph.h"

#include "Platform/Text/DateStyleText.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"

namespace tavlo {

namespace {

using Problem = DatabaseRecovery::Problem;

// What Return does on the screen as it stands; nothing when no button is the default.
std::function<void()> defaultAction(const std::shared_ptr<DatabaseRecoveryModel>& model)
{
    // The order is the rule here: a finished repair comes before everything else, then a running
    // one, then the problem. Below that, repair wins over the backup, just as the prominent button
    // does in the row.
    if (model->repaired.get())
        return [model] { model->continueAfterRepair(); };
    // The key handler stays attached while the buttons are hidden, so Return has to be without
    // effect here too, or it could start a second choice during the repair.
    if (model->isRepairing.get())
        return {};
    if (model->problem == Problem::unwritable)
        return [model] { model->tryAgain(); };
    if (model->offersRepair())
        return [model] { model->repair(); };
    if (model->backup)
        return [model] { model->restoreBackup(); };
    // A missing library without a backup ends here when no repair is offered: Start Empty is then
    // the way on, and it takes a deliberate press.
    return {};
}

bool handleKey(const std::shared_ptr<DatabaseRecoveryModel>& model, const ui::KeyPress& press)
{
    // A key with a modifier is left alone, so Ctrl+Return does not trigger the default choice.
    if (!press.modifiers.isEmpty())
        return false;
    if (press.key == ui::KeyPress::Key::escape) {
        model->quit();
        return true;
    }
    if (press.key == ui::KeyPress::Key::enter) {
        // Without a default action Return is reported as not handled.
        if (const std::function<void()> action = defaultAction(model)) {
            action();
            return true;
        }
    }
    return false;
}

std::string titleKey(Problem problem)
{
    switch (problem) {
    case Problem::damaged:
        return "recovery.title.damaged";
    case Problem::missing:
        return "recovery.title.missing";
    case Problem::unwritable:
        return "recovery.title.unwritable";
    }
    // Reached only by a value outside the enumeration; the function still has to return a title.
    return "recovery.title.damaged";
}

ui::View paragraph(std::string text, std::string tag)
{
    return ui::View(OnboardingParagraph{std::move(text), ui::TextAlignment::leading, TavloColor::textPrimary()}).testTag(std::move(tag));
}

std::vector<ui::View> buttons(const std::shared_ptr<DatabaseRecoveryModel>& model, const OnboardingLocalizer& localizer)
{
    if (model->repaired.get()) {
        std::vector<ui::View> row{ui::Spacer(0)};
        // Restoring is offered after a repair only when the repair recovered nothing and there is
        // a backup to go to. Continue stays prominent, because Return still means Continue.
        if (model->repairGaveBackNothing() && model->backup)
            row.push_back(OnboardingButton(localizer.text("recovery.button.restore"), OnboardingButtonKind::bordered, [model] {
                              model->restoreBackup();
                          }).testTag("recovery.restore"));
        row.push_back(OnboardingButton(localizer.text("recovery.button.continue"), OnboardingButtonKind::prominent, [model] {
                          model->continueAfterRepair();
                      }).testTag("recovery.continue"));
        return row;
    }
    std::vector<ui::View> row{
        OnboardingButton(localizer.text("recovery.button.quit"), OnboardingButtonKind::bordered, [model] { model->quit(); })
            .testTag("recovery.quit"),
        ui::Spacer(0),
    };
    // Returns before the choices that replace the library: trying again leaves the files as they
    // are.
    if (model->problem == Problem::unwritable) {
        row.push_back(OnboardingButton(localizer.text("recovery.button.tryAgain"), OnboardingButtonKind::prominent, [model] {
                          model->tryAgain();
                      }).testTag("recovery.tryAgain"));
        return row;
    }
    if (model->offersRepair())
        row.push_back(OnboardingButton(localizer.text("recovery.button.repair"), OnboardingButtonKind::prominent, [model] {
                          model->repair();
                      }).testTag("recovery.repair"));
    if (model->backup)
        row.push_back(OnboardingButton(localizer.text("recovery.button.restore"),
                                       model->offersRepair() ? OnboardingButtonKind::bordered : OnboardingButtonKind::prominent,
                                       [model] { model->restoreBackup(); })
                          .testTag("recovery.restore"));
    row.push_back(OnboardingButton(localizer.text("recovery.button.startEmpty"), OnboardingButtonKind::bordered, [model] {
                      model->startEmpty();
                  }).testTag("recovery.startEmpty"));
    return row;
}

} // namespace

// The instant is in milliseconds, as the callers pass it. The time zone is looked up on each call,
// so a changed zone shows the next time the text is built.
std::string DatabaseRecoveryView::backupDateText(std::int64_t instant, const Locale& locale)
{
    const std::string zone = currentTimeZoneIdentifier();
    return formattedDate(instant, DateTextStyle::long_, DateTextStyle::short_, {locale.identifier(), zone});
}

std::vector<std::string> DatabaseRecoveryView::paragraphs(const DatabaseRecoveryModel& model, const OnboardingLocalizer& localizer)
{
    if (model.problem == Problem::unwritable) {
        // The reason's raw value becomes the end of the catalogue key, so a new reason needs its
        // own entry under "recovery.body.unwritable.". Without a reason the text for missing
        // permission is used.
        const DatabaseRecovery::Unwritable reason = model.unwritable.value_or(DatabaseRecovery::Unwritable::noPermission);
        return {
            localizer.format(localizer.text("recovery.body.unwritable." + std::string(rawValue(reason))), {model.libraryFolder().string()}),
            localizer.text("recovery.body.unwritable.kept"),
        };
    }
    // The order is fixed: what is wrong, what Repair does, the backup or its absence, and last
    // that the files are kept.
    std::vector<std::string> texts{localizer.text(model.problem == Problem::damaged ? "recovery.body.damaged" : "recovery.body.missing")};
    if (model.offersRepair())
        texts.push_back(localizer.text("recovery.body.repair"));
    texts.push_back(model.backup ? localizer.format(localizer.text("recovery.body.backup"),
                                                    {backupDateText(model.backup->date.milliseconds, localizer.locale)})
                                 : localizer.text("recovery.body.noBackup"));
    texts.push_back(localizer.text("recovery.body.kept"));
    return texts;
}

std::string DatabaseRecoveryView::repairedText(const DatabaseRecoveryModel& model, const OnboardingLocalizer& localizer)
{
    const std::optional<LibraryRepair::Result> result = model.repaired.get();
    if (!result)
        return {};
    // The test is whether the earlier count is known, not whether it is above zero. With 90 of 120
    // clips back, the plural form follows 120 and the values are 90 and 120; with no earlier
    // count, the form follows the 90.
    std::string text = result->clipsBefore
        ? localizer.plural("recovery.repaired.counted", *result->clipsBefore, {result->clipsRecovered, *result->clipsBefore})
        : localizer.plural("recovery.repaired", result->clipsRecovered, {result->clipsRecovered});
    text += " " + localizer.text("recovery.repaired.kept");
    // Nothing came back: what else there is to try.
    if (model.repairGaveBackNothing())
        text += " "
            + (model.backup ? localizer.format(localizer.text("recovery.repaired.restore"),
                                               {backupDateText(model.backup->date.milliseconds, localizer.locale)})
                            : localizer.text("recovery.body.noBackup"));
    return text;
}

ui::View DatabaseRecoveryView::body(ui::Context& context) const
{
    // Only these three are observed. The problem and the backup are plain members, read afresh
    // each time the body runs.
    context.observe(model->issue);
    context.observe(model->isRepairing);
    context.observe(model->repaired);
    // The module's own catalogue: the screen is not part of onboarding's environment.
    const OnboardingLocalizer localizer = OnboardingLocalizer::standard(context.environment(ui::env::locale));
    const ui::View header = ui::HStack(
        {ui::VerticalAlignment::top, 16},
        {
            ui::Symbol("externaldrive.badge.exclamationmark", 36).foregroundStyle(TavloColor::textSecondary()).accessibilityHidden(),
            OnboardingHeading{localizer.text(titleKey(model->problem)), paragraphs(*model, localizer), ui::HorizontalAlignment::leading,
                              false},
        });
    std::vector<ui::View> parts{header};
    if (model->issue.get())
        parts.push_back(paragraph(localizer.text("recovery.error"), "recovery.error"));
    // While a repair runs its line takes precedence over a result, and the buttons below are left
    // out.
    if (model->isRepairing.get())
        parts.push_back(paragraph(localizer.text("recovery.repairing"), "recovery.repairing"));
    else if (model->repaired.get())
        parts.push_back(paragraph(repairedText(*model, localizer), "recovery.repaired"));
    if (!model->isRepairing.get())
        parts.push_back(ui::HStack({ui::VerticalAlignment::center, 12}, buttons(model, localizer)));
    // The width is set after the padding, so the 48 pays for 24 on either side and the content
    // keeps 480. The key monitor captures a copy of the model pointer, not this view, which may be
    // gone when a key arrives.
    return ui::VStack({ui::HorizontalAlignment::leading, 20}, std::move(parts))
        .padding(24)
        .frame(ui::FixedFrame{.width = 480 + 48})
        .onKeyMonitor([model = model](const ui::KeyPress& press) { return handleKey(model, press); })
        .testTag("recovery.root");
}

} // namespace tavlo
