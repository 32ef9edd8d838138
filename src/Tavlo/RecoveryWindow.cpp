#include "Tavlo/RecoveryWindow.h"

#include "Platform/UI/QtConversions.h"
#include "Tavlo/AppStrings.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo {

namespace {

QPushButton* button(const std::string& title, const char* name, QWidget* parent)
{
    auto* made = new QPushButton(qtString(title), parent);
    made->setObjectName(name);
    return made;
}

} // namespace

RecoveryWindow::Texts RecoveryWindow::Texts::standard()
{
    return {"Tavlo",
            AppStrings::text("app.recovery.heading"),
            AppStrings::text("app.recovery.damaged"),
            AppStrings::text("app.recovery.missing"),
            AppStrings::format("app.recovery.backupFrom %@", {"%1"}),
            AppStrings::text("app.recovery.noBackup"),
            AppStrings::text("app.recovery.restoreFailed"),
            AppStrings::text("app.recovery.startEmptyFailed"),
            AppStrings::text("app.recovery.restore"),
            AppStrings::text("app.recovery.startEmpty"),
            AppStrings::text("app.recovery.quit")};
}

QString RecoveryWindow::dateText(Timestamp date)
{
    return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(date.milliseconds), QLocale::ShortFormat);
}

RecoveryWindow::RecoveryWindow(std::shared_ptr<DatabaseRecoveryModel> model, Texts texts)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), model_(std::move(model)),
      texts_(std::move(texts))
{
    setWindowTitle(qtString(texts_.title));
    setObjectName("TavloRecovery");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(qtString(texts_.heading), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    auto* problem = new QLabel(qtString(model_->problem == DatabaseRecovery::Problem::damaged ? texts_.damaged : texts_.missing), this);
    problem->setWordWrap(true);
    layout->addWidget(problem);
    auto* backup = new QLabel(model_->backup ? qtString(texts_.backupFrom).arg(dateText(model_->backup->date)) : qtString(texts_.noBackup), this);
    backup->setWordWrap(true);
    layout->addWidget(backup);
    issue_ = new QLabel(this);
    issue_->setObjectName(issueLabelName);
    layout->addWidget(issue_);

    auto* buttons = new QHBoxLayout;
    QPushButton* restore = button(texts_.restore, restoreButtonName, this);
    restore->setEnabled(model_->backup.has_value());
    QPushButton* startEmpty = button(texts_.startEmpty, startEmptyButtonName, this);
    QPushButton* quit = button(texts_.quit, quitButtonName, this);
    buttons->addWidget(quit);
    buttons->addStretch();
    buttons->addWidget(startEmpty);
    buttons->addWidget(restore);
    layout->addLayout(buttons);
    (model_->backup ? restore : startEmpty)->setDefault(true);

    connect(restore, &QPushButton::clicked, this, [this] { model_->restoreBackup(); });
    connect(startEmpty, &QPushButton::clicked, this, [this] { model_->startEmpty(); });
    connect(quit, &QPushButton::clicked, this, [this] { model_->quit(); });
    // The model changes on the main thread, from these buttons; the label follows at once.
    QPointer<RecoveryWindow> window(this);
    issueObservation_ = model_->issue.observe([window](const std::optional<UserFacingIssue>&) {
        if (window)
            window->showIssue();
    });
    showIssue();
}

void RecoveryWindow::showIssue()
{
    const std::optional<UserFacingIssue> issue = model_->issue.get();
    if (!issue) {
        issue_->clear();
        return;
    }
    issue_->setText(qtString(issue->detail == "restoreFailed" ? texts_.restoreFailed : texts_.startEmptyFailed));
}

void RecoveryWindow::closeEvent(QCloseEvent* event)
{
    model_->quit();
    QWidget::closeEvent(event);
}

} // namespace tavlo
