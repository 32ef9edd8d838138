// The sheet that exports the library to an archive folder: which contents go in, optionally only
// clips created on a range of days, then a destination folder; the export runs in the
// data-transfer model and is not cancelled by closing the sheet. Once it has written the archive
// the sheet offers to show it in the file manager and stays done until closed.
//
// Window-modal, 440 wide; Escape closes, Return exports.
#pragma once

#include "Platform/Text/Calendar.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/DataTransferModel.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace tavlo {
class MainExecutor;
}

namespace tavlo::settingsui {

class ExportSheet final : public QDialog {
public:
    using Selection = DataTransferModel::ExportSelection;

    // What the Data pane exports: everything but sensitive clips.
    static Selection everything();
    // History, pinboards or snippets: settings, files and sensitive clips alone export nothing.
    static bool hasContent(const Selection& selection);
    // The whole local days from the earlier to the later date, both ends included.
    static ExportOptions::CreatedRange dayRange(Calendar::Day first, Calendar::Day last, const Calendar& calendar);

    struct Services {
        std::shared_ptr<DataTransferModel> transfer;
        MainExecutor* main = nullptr;
        // Shows the written archive in the file manager.
        std::function<void(const std::filesystem::path&)> reveal;
        // Asks for the destination folder and answers through the callback, or never when the
        // user cancels. A non-native folder chooser when absent.
        std::function<void(QWidget& sheet, std::function<void(std::filesystem::path)>)> chooseFolder;
    };

    ExportSheet(Services services, Selection selection, Locale locale, QWidget* parent = nullptr);

    // The selection an export started now would carry.
    Selection exportSelection() const;
    // Starts the export into `folder` with the sheet's choices.
    void folderChosen(const std::filesystem::path& folder);
    const std::optional<std::filesystem::path>& exported() const { return exported_; }

private:
    void refresh();
    void pressPrimary();

    Services services_;
    Selection selection_;
    Locale locale_;
    std::optional<std::filesystem::path> exported_;
    QCheckBox* limitsDates_;
    QDateEdit* firstDay_;
    QDateEdit* lastDay_;
    QWidget* dateRow_;
    QWidget* warning_;
    QWidget* done_;
    QPushButton* primary_;
    std::vector<QCheckBox*> needsClips_;
};

} // namespace tavlo::settingsui
