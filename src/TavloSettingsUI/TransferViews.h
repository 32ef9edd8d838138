// The two small views over the data-transfer model: the row of another clipboard manager's history
// found on this computer (what an import would bring, two options, the import button), and the
// status line of the running or last transfer. Both only read the model's observable state and
// start its operations, so they change as soon as it does; an import runs on its own and is not
// cancelled when its row or sheet goes away.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/SettingsActions.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tavlo {
class MainExecutor;
}

namespace tavlo::settingsui {

struct ImportSourceRow {
    // The source's name, or its name and count when it was counted.
    static QString sourceLine(const DataTransferModel::DetectedSource& source, const Locale& locale);
    // The pinned and existing counts of a preview (never its total).
    static QString previewLine(const DataTransferModel::SourcePreview& preview, const Locale& locale);
    // Both options start on; the button is disabled while any transfer runs and imports with the
    // options as they are when it is pressed.
    static QWidget* make(const DataTransferModel::DetectedSource& source, const std::optional<DataTransferModel::SourcePreview>& preview,
                         std::shared_ptr<DataTransferModel> transfer, MainExecutor& main, const Locale& locale);
    // Puts a preview that arrived later under the source's line of a row `make` built, leaving
    // the options the user may have changed as they are.
    static void showPreview(QWidget& row, const DataTransferModel::SourcePreview& preview, const Locale& locale);
};

// Shows the first that applies: the running transfer's progress, the failure of the last request
// (newer than any report, since a success clears it; for a refused archive, what was wrong with
// it), the last import's report (with a button to the pinboard that received it when there is one
// and actions to open it); otherwise nothing, taking no room. A status made for one transfer
// (Outcomes::fromItsOwnTransfer) shows no failure or report until `showOutcome`: the archive
// import sheet's, which opens fresh each time, whatever an earlier import brought.
class TransferStatus final : public QWidget {
public:
    enum class Shown { nothing, progress, report, failure };
    enum class Outcomes { lastOfAny, fromItsOwnTransfer };

    TransferStatus(std::shared_ptr<DataTransferModel> transfer, std::optional<SettingsActions> actions, Locale locale,
                   QWidget* parent = nullptr, Outcomes outcomes = Outcomes::lastOfAny);

    static Shown shownFor(const DataTransferModel& transfer);
    static QString reportText(const DataTransferModel::ImportSummary& report, const Locale& locale);
    // What went wrong: why the archive was refused, or that the transfer failed.
    static QString failureText(const std::optional<ArchiveRefusal>& refusal, const Locale& locale);

    // From now on the outcome of the model's transfers shows: the one its owner has just started.
    void showOutcome();

    // The archive import sheet hands its actions over once its import has returned.
    void setActions(std::optional<SettingsActions> actions);
    Shown shown() const;

private:
    void refresh();

    std::shared_ptr<DataTransferModel> transfer_;
    std::optional<SettingsActions> actions_;
    Locale locale_;
    QProgressBar* progress_;
    QWidget* report_;
    QLabel* reportText_;
    QPushButton* showImported_;
    QWidget* failure_;
    QLabel* failureText_;
    bool showsOutcome_;
};

} // namespace tavlo::settingsui
