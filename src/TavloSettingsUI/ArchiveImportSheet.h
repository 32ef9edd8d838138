// The sheet that imports one chosen archive: how many of its snippets clash by keyword with the
// library's (and what to do with them), whether a full import applies the archive's settings too,
// then the import in the data-transfer model, whose progress, report or failure (for a refused
// archive, what was wrong with it) the sheet's status line shows: its own import's, never what an
// earlier import left. The import is not tied to the sheet: closing it while it runs leaves it
// running. Whether the item is an archive at all is the model's to find out: a folder that is
// not one gives no conflict count and a failed import.
//
// Window-modal, 440 wide; Escape closes, Return imports.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/SettingsActions.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;

namespace tavlo {
class MainExecutor;
}

namespace tavlo::settingsui {

class TransferStatus;

struct ArchiveImportRequest {
    std::filesystem::path url;
    bool snippetsOnly = false;
    bool operator==(const ArchiveImportRequest&) const = default;
};

class ArchiveImportSheet final : public QDialog {
public:
    struct Services {
        std::shared_ptr<DataTransferModel> transfer;
        MainExecutor* main = nullptr;
        // Handed to the status line once the import has returned (its show-imported button).
        SettingsActions actions;
    };

    // Asks the model for the keyword clashes at once.
    ArchiveImportSheet(Services services, ArchiveImportRequest request, Locale locale, QWidget* parent = nullptr);

    static QString conflictsLabel(std::int64_t conflicts, const Locale& locale);

    const ArchiveImportRequest& request() const { return request_; }
    // The import call has returned, whatever its outcome.
    bool isFinished() const { return finished_; }
    // Imports with the choices as they are now.
    void startImport();

private:
    void refresh();

    Services services_;
    ArchiveImportRequest request_;
    Locale locale_;
    std::optional<std::int64_t> conflicts_;
    bool finished_ = false;
    QWidget* conflictRow_;
    QComboBox* choice_;
    QCheckBox* includeSettings_ = nullptr;
    TransferStatus* status_;
    QPushButton* close_;
    QPushButton* import_;
};

} // namespace tavlo::settingsui
