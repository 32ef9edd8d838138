/*
 * Turns the shell's dialog requests into Qt dialogs and their outcome into an optional button
 * index or path. The alert and the file dialogs live on the stack with the active window as
 * parent, and `exec` holds the caller in a nested event loop until the user is done. Open and save
 * differ only in how they set up the dialog; both read the result through one helper, where
 * cancelling gives nullopt.
 */
#include "Tavlo/QtShellDialogs.h"

#include "Platform/UI/Windows/QtConversions.h"
#include "Tavlo/AppStrings.h"
#include "Tavlo/HandInputGate.h"
#include "Tavlo/UserHands.h"
#include "TavloSettingsUI/ExcludedAppsList.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace tavlo {

namespace {

QString folder(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

QStringList filters(const std::vector<std::string>& patterns)
{
    if (patterns.empty())
        return {};
    QStringList joined;
    for (const std::string& pattern : patterns)
        joined << qtString(pattern);
    // Qt takes each list entry as one choice in the filter box, with its patterns separated by
    // spaces: "*.png" and "*.jpg" become the single entry "*.png *.jpg".
    return {joined.join(' ')};
}

// A dialog asked for from a window (the panel's export, Settings' restore) is transient for it, so
// the window manager keeps it above that window; the panel floats above every parentless window.
QWidget* askingWindow()
{
    return QApplication::activeWindow();
}

std::optional<std::filesystem::path> chosen(QFileDialog& dialog)
{
    // An accepted dialog without a selection counts as cancelled, which also keeps `first()` off
    // an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

} // namespace

std::optional<std::size_t> QtShellDialogs::runAlert(const Alert& alert)
{
    QMessageBox box(alert.style == Alert::Style::critical ? QMessageBox::Critical : QMessageBox::Information, qtString(alert.title),
                    qtString(alert.title), QMessageBox::NoButton, askingWindow());
    std::string message = alert.message;
    if (alert.answeredByHand) {
        const std::shared_ptr<UserHands> hands = UserHands::ofThisSession();
        new HandInputGate(box, hands);
        if (!hands->tellsSources())
            message += "\n\n" + AppStrings::text("app.prompt.keysOnly");
    }
    box.setInformativeText(qtString(message));
    std::vector<QPushButton*> buttons;
    // The list is still empty when the first title's role is picked, so only that button gets
    // AcceptRole.
    for (const std::string& title : alert.buttons)
        buttons.push_back(box.addButton(qtString(title), buttons.empty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    // Return picks the first button and Escape the last; with a single button both give index 0.
    if (!buttons.empty()) {
        box.setDefaultButton(buttons.front());
        box.setEscapeButton(buttons.back());
    }
    box.exec();
    // The index follows the order of `alert.buttons`, not the order on screen, which Qt arranges
    // by role.
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (box.clickedButton() == buttons[index])
            return index;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> QtShellDialogs::runOpenPanel(const OpenPanel& panel)
{
    QFileDialog dialog(askingWindow(), qtString(panel.message), folder(panel.startFolder));
    // Set before the other properties, as Qt asks for this option.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (panel.choosesFolders) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters(panel.nameFilters));
    }
    // Qt's ReadOnly option also turns off renaming and deleting in the dialog, not just creating
    // folders.
    dialog.setOption(QFileDialog::ReadOnly, !panel.canCreateFolders);
    dialog.setLabelText(QFileDialog::Accept, qtString(panel.button));
    return chosen(dialog);
}

std::optional<std::filesystem::path> QtShellDialogs::runSavePanel(const SavePanel& panel)
{
    QFileDialog dialog(askingWindow(), {}, folder(panel.startFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user enter a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters(panel.nameFilters));
    dialog.selectFile(qtString(panel.fileName));
    dialog.setLabelText(QFileDialog::Accept, qtString(panel.button));
    return chosen(dialog);
}

std::optional<std::filesystem::path> QtShellDialogs::runApplicationChooser()
{
    const std::vector<std::filesystem::path> chosen = settingsui::chooseApplications(askingWindow(), false);
    if (chosen.empty())
        return std::nullopt;
    // Only the first application is passed on, even if the chooser returns several.
    return chosen.front();
}

} // namespace tavlo
