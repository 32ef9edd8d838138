// The screen the launch shows when the library is damaged or missing, titled with the product's
// name alone: a heading, what is wrong, the date of the newest sound backup (or that there is
// none), the last repair that failed, and three buttons (restore that backup, start with an empty
// library, quit) bound to the recovery model.
//
// It only reads the model and calls its actions; the launch awaits the model's outcome and closes
// the window. Closing it with the window manager counts as quitting. Main thread only.
#pragma once

#include "TavloAppCore/DatabaseRecoveryModel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace tavlo {

class RecoveryWindow final : public QWidget {
public:
    struct Texts {
        std::string title;
        std::string heading;
        std::string damaged;
        std::string missing;
        // "%1" stands for the backup's date.
        std::string backupFrom;
        std::string noBackup;
        std::string restoreFailed;
        std::string startEmptyFailed;
        std::string restore;
        std::string startEmpty;
        std::string quit;

        // The application's own texts, in its language.
        static Texts standard();
    };

    RecoveryWindow(std::shared_ptr<DatabaseRecoveryModel> model, Texts texts);

    // Object names of the buttons, for tests and accessibility tools.
    static constexpr const char* restoreButtonName = "recovery.restore";
    static constexpr const char* startEmptyButtonName = "recovery.startEmpty";
    static constexpr const char* quitButtonName = "recovery.quit";
    static constexpr const char* issueLabelName = "recovery.issue";

    // The date as the alerts show it: abbreviated date, short time, local zone and locale.
    static QString dateText(Timestamp date);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showIssue();

    std::shared_ptr<DatabaseRecoveryModel> model_;
    Texts texts_;
    QLabel* issue_;
    Subscription issueObservation_;
};

} // namespace tavlo
