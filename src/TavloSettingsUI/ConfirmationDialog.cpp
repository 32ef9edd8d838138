/*
 * Opens a message box with a confirming button and Cancel, and reports the answer through
 * callbacks.
 */
#include "TavloSettingsUI/ConfirmationDialog.h"

#include "TavloSettingsUI/MessageBoxTitle.h"
#include "TavloSettingsUI/SettingsSection.h"

#include <QMessageBox>
#include <QPushButton>

namespace tavlo::settingsui {

QMessageBox* openConfirmation(QWidget* parent, const QString& title, const QString& message, const QString& confirmTitle, bool destructive,
                              const Locale& locale, std::function<void()> confirmed, std::function<void()> closed)
{
    // The question is passed twice, as the window title and as the text inside the box.
    auto* dialog = new QMessageBox(destructive ? QMessageBox::Warning : QMessageBox::Question, title, title, QMessageBox::NoButton, parent);
    dialog->setObjectName("confirmation");
    dialog->setInformativeText(message);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    keepWindowTitleWhole(*dialog);
    QPushButton* confirm = dialog->addButton(confirmTitle, destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    confirm->setObjectName("confirm");
    QPushButton* cancel = dialog->addButton(settingsText("settings.common.cancel", locale), QMessageBox::RejectRole);
    cancel->setObjectName("cancel");
    // With Cancel as the default, a stray Return does not confirm.
    dialog->setDefaultButton(cancel);
    dialog->setEscapeButton(cancel);
    // One handler on finished covers every way of closing. It compares the clicked button because
    // result codes are not meaningful for custom buttons.
    QObject::connect(dialog, &QMessageBox::finished, dialog,
                     [dialog, confirm, confirmed = std::move(confirmed), closed = std::move(closed)] {
                         if (dialog->clickedButton() == confirm && confirmed)
                             confirmed();
                         if (closed)
                             closed();
                     });
    // Returns at once, so what the callbacks capture must last until the answer. The returned
    // pointer is dangling after the dialog has closed.
    dialog->open();
    return dialog;
}

} // namespace tavlo::settingsui
