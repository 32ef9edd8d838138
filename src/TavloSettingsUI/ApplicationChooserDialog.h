// The chooser behind every "Add Application…" button: the installed applications, each by its
// icon and the name menus show it by, in alphabetical order, narrowed by a search field. The
// applications are those the desktop's menus list (DesktopEntryIndex::listedApplications).
//
// Keys: typing narrows the list and keeps its first match selected, so Return adds it; Tab goes
// on to the list, where the arrows move; Escape cancels. Several may be chosen (Ctrl or Shift with a click or an arrow)
// where the caller takes several. A double click adds the application clicked.
#pragma once

#include "Platform/Desktop/DesktopEntryIndex.h"
#include "Platform/Text/Locale.h"

#include <QDialog>

#include <filesystem>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavlo::settingsui {

class ApplicationChooserDialog final : public QDialog {
public:
    ApplicationChooserDialog(std::vector<DesktopEntry> applications, bool several, const Locale& locale, QWidget* parent = nullptr);

    // The desktop files of the applications chosen, in the list's order; empty until accepted.
    std::vector<std::filesystem::path> chosenFiles() const;

private:
    void narrow(const QString& query);

    QLineEdit* search_;
    QListWidget* list_;
    QPushButton* add_;
    QLabel* empty_;
};

} // namespace tavlo::settingsui
