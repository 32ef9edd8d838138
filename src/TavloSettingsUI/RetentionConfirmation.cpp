#include "TavloSettingsUI/RetentionConfirmation.h"

#include "TavloSettingsUI/MessageBoxTitle.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QMessageBox>
#include <QPushButton>

namespace tavlo::settingsui {

QMessageBox* makeConfirmationBox(QWidget* parent, const std::string& titleKey, const std::string& confirmKey, const Locale& locale,
                                 std::function<void(bool confirmed)> answer)
{
    auto* box = new QMessageBox(parent);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setText(settingsText(titleKey, locale));
    box->setWindowTitle(box->text());
    keepWindowTitleWhole(*box);
    QPushButton* confirm = box->addButton(settingsText(confirmKey, locale), QMessageBox::DestructiveRole);
    confirm->setObjectName("confirm");
    QPushButton* cancel = box->addButton(settingsText("settings.common.cancel", locale), QMessageBox::RejectRole);
    cancel->setObjectName("cancel");
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // Every way out ends in `finished`; the clicked button tells a confirmation from the rest.
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, confirm, answer = std::move(answer)] { answer(box->clickedButton() == confirm); });
    return box;
}

QMessageBox* attachRetentionConfirmation(QWidget* pane, std::shared_ptr<RetentionProposal> proposal, const Locale& locale)
{
    QMessageBox* box = makeConfirmationBox(pane, "settings.history.lower.title", "settings.history.lower.confirm", locale,
                                           [proposal](bool confirmed) { confirmed ? proposal->confirm() : proposal->cancel(); });
    const auto showMessage = [box, locale](std::optional<std::int64_t> count) {
        box->setInformativeText(QString::fromStdString(RetentionProposal::message(count, locale)
                                                       + SettingsUIStrings::shared().string("settings.history.lower.message", locale)));
    };
    auto subscriptions = std::make_shared<std::pair<Subscription, Subscription>>(
        proposal->pending.observe([box, proposal, showMessage](const std::optional<RetentionPolicy>& pending) {
            if (pending) {
                showMessage(proposal->count.get());
                box->open();
            } else if (box->isVisible()) {
                box->hide();
            }
        }),
        proposal->count.observe(showMessage));
    QObject::connect(box, &QObject::destroyed, [subscriptions] {
        subscriptions->first.cancel();
        subscriptions->second.cancel();
    });
    return box;
}

} // namespace tavlo::settingsui
