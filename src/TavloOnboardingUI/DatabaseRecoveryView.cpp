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
#include "Platform/UI/KeyPress.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Symbol.h"

namespace tavlo {

namespace {

using Problem = DatabaseRecovery::Problem;

bool handleKey(const std::shared_ptr<DatabaseRecoveryModel>& model, const ui::KeyPress& press)
{
    if (!press.modifiers.isEmpty())
        return false;
    if (press.key == ui::KeyPress::Key::escape) {
        model->quit();
        return true;
    }
    if (press.key == ui::KeyPress::Key::enter && model->backup) {
        model->restoreBackup();
        return true;
    }
    return false;
}

} // namespace

std::string DatabaseRecoveryView::backupDateText(std::int64_t instant, const Locale& locale)
{
    const std::string zone = currentTimeZoneIdentifier();
    return formattedDate(instant, DateTextStyle::long_, DateTextStyle::short_, {locale.identifier(), zone});
}

std::vector<std::string> DatabaseRecoveryView::paragraphs(const DatabaseRecoveryModel& model, const OnboardingLocalizer& localizer)
{
    return {
        localizer.text(model.problem == Problem::damaged ? "recovery.body.damaged" : "recovery.body.missing"),
        model.backup ? localizer.format(localizer.text("recovery.body.backup"), {backupDateText(model.backup->date.milliseconds, localizer.locale)})
                     : localizer.text("recovery.body.noBackup"),
        localizer.text("recovery.body.kept"),
    };
}

ui::View DatabaseRecoveryView::body(ui::Context& context) const
{
    context.observe(model->issue);
    // The module's own catalogue: the screen is not part of onboarding's environment.
    const OnboardingLocalizer localizer = OnboardingLocalizer::standard(context.environment(ui::env::locale));
    const ui::View header = ui::HStack(
        {ui::VerticalAlignment::top, 16},
        {
            ui::Symbol("externaldrive.badge.exclamationmark", 36).foregroundStyle(TavloColor::textSecondary()).accessibilityHidden(),
            OnboardingHeading{localizer.text(model->problem == Problem::missing ? "recovery.title.missing" : "recovery.title.damaged"),
                              paragraphs(*model, localizer), ui::HorizontalAlignment::leading, false},
        });
    std::vector<ui::View> buttons{
        OnboardingButton(localizer.text("recovery.button.quit"), OnboardingButtonKind::bordered, [model = model] { model->quit(); })
            .testTag("recovery.quit"),
        ui::Spacer(0),
        OnboardingButton(localizer.text("recovery.button.startEmpty"), OnboardingButtonKind::bordered, [model = model] { model->startEmpty(); })
            .testTag("recovery.startEmpty"),
    };
    if (model->backup)
        buttons.push_back(OnboardingButton(localizer.text("recovery.button.restore"), OnboardingButtonKind::prominent,
                                           [model = model] { model->restoreBackup(); })
                              .testTag("recovery.restore"));
    return ui::VStack({ui::HorizontalAlignment::leading, 20},
                      {
                          header,
                          model->issue.get() ? ui::View(OnboardingParagraph{localizer.text("recovery.error"), ui::TextAlignment::leading,
                                                                           TavloColor::textPrimary()})
                                                   .testTag("recovery.error")
                                             : ui::View(),
                          ui::HStack({ui::VerticalAlignment::center, 12}, std::move(buttons)),
                      })
        .padding(24)
        .frame(ui::FixedFrame{.width = 480 + 48})
        .onKeyMonitor([model = model](const ui::KeyPress& press) { return handleKey(model, press); })
        .testTag("recovery.root");
}

} // namespace tavlo
