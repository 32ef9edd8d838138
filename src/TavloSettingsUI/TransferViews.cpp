/*
 * Builds the row that starts a history import and the status line that follows a transfer. Neither
 * view talks to the other: the row's button starts the model's import, the model changes its
 * observable values, and both views react to those. In the status, `shownFor` picks one state from
 * the model, `shown` may hold back an outcome, and `refresh` applies the result to widgets that
 * all exist from the start and are only shown or hidden. The row's preview label works the same
 * way, found again by its object name.
 */
#include "TavloSettingsUI/TransferViews.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/LocalizedInteger.h"
#include "TavloAppCore/AppCoreStrings.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <string_view>

namespace tavlo::settingsui {

namespace {

// Passes the texts first and the counts after them, whatever order the caller has in mind, so a
// key must take its arguments in that order: a source's name, then its clip count. Counts are
// turned into the locale's digits here and reach the formatter as strings.
QString countedText(std::string_view key, const std::vector<std::int64_t>& counts, const std::vector<std::string>& texts,
                    const Locale& locale)
{
    std::vector<std::string> arguments = texts;
    for (const std::int64_t count : counts)
        arguments.push_back(localizedInteger(count, locale));
    return QString::fromStdString(SettingsUIStrings::shared().formatted(key, arguments, locale));
}

// The text of each refusal of an archive, in the order of the reasons; one with "%@" names the
// package's file (the version found, for a newer format).
constexpr std::array<std::string_view, 12> refusalKeys{
    "settings.data.import.refused.notAFolder",    "settings.data.import.refused.noManifest",
    "settings.data.import.refused.link %@",       "settings.data.import.refused.fifo %@",
    "settings.data.import.refused.device %@",     "settings.data.import.refused.socket %@",
    "settings.data.import.refused.folder %@",     "settings.data.import.refused.tooLarge %@",
    "settings.data.import.refused.unreadable %@", "settings.data.import.refused.undecodable %@",
    "settings.data.import.refused.missing %@",    "settings.data.import.refused.newerFormat %@",
};
// `failureText` indexes the table by reason, so a reason added before `newerFormat` stops the
// build until it has a key. This holds while `newerFormat` stays last; the order of the keys is
// not checked and must be kept by hand.
static_assert(refusalKeys.size() == static_cast<std::size_t>(ArchiveRefusal::Reason::newerFormat) + 1);

QLabel* transferSymbol(std::string_view symbol, const TavloColorToken& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(settingsSymbolPixmap(std::string(symbol), color, 14, *label));
    label->setAccessibleName(QString());
    return label;
}

QLabel* transferNote(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(tokenFont(TavloFont::meta));
    label->setWordWrap(true);
    return label;
}

} // namespace

QString ImportSourceRow::sourceLine(const DataTransferModel::DetectedSource& source, const Locale& locale)
{
    // Tests whether a count is there, not its value: a source counted as empty still shows its 0.
    if (!source.clipCount)
        return QString::fromStdString(source.name);
    return countedText("settings.data.import.source %@ %lld", {*source.clipCount}, {source.name}, locale);
}

QString ImportSourceRow::previewLine(const DataTransferModel::SourcePreview& preview, const Locale& locale)
{
    // Both placeholders are numbers, so only their order tells them apart: pinned first, then
    // existing.
    return countedText("settings.data.import.preview %lld %lld", {preview.pinned, preview.existing}, {}, locale);
}

QWidget* ImportSourceRow::make(const DataTransferModel::DetectedSource& source,
                               const std::optional<DataTransferModel::SourcePreview>& preview, std::shared_ptr<DataTransferModel> transfer,
                               MainExecutor& main, const Locale& locale)
{
    // Made without a parent, so the caller has to place it in a layout or own it; all other
    // widgets here hang from it.
    auto* row = new QWidget;
    row->setObjectName(QString::fromStdString("importSource:" + source.location.string()));
    row->setAccessibleName(QString::fromStdString(source.name));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* name = new QLabel(sourceLine(source, locale), row);
    name->setObjectName(QStringLiteral("settings.data.import.source"));
    lines->addWidget(name);
    QLabel* counts = transferNote(row);
    counts->setObjectName(QStringLiteral("settings.data.import.preview"));
    QPalette secondary = counts->palette();
    secondary.setColor(QPalette::WindowText, tokenColor(TavloColor::textSecondary(), *counts));
    counts->setPalette(secondary);
    // The label is made even without a preview and kept hidden, so `showPreview` can fill it later
    // without rebuilding the row and losing the options.
    counts->hide();
    lines->addWidget(counts);
    top->addLayout(lines, 1);
    top->addSpacing(8);
    auto* button = new QPushButton(settingsText("settings.data.import.sourceButton", locale), row);
    button->setObjectName(QStringLiteral("settings.data.import.sourceButton"));
    top->addWidget(button, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* keepDates = new QCheckBox(settingsText("settings.data.import.keepDates", locale), row);
    keepDates->setObjectName(QStringLiteral("settings.data.import.keepDates"));
    keepDates->setChecked(true);
    auto* collect = new QCheckBox(QString::fromStdString(SettingsUIStrings::shared().formatted(
                                      "settings.data.import.collect %@", {AppCoreStrings::importPinboardName(source.name)}, locale)),
                                  row);
    collect->setObjectName(QStringLiteral("settings.data.import.collect"));
    collect->setChecked(true);
    column->addWidget(keepDates);
    column->addWidget(collect);
    if (preview)
        showPreview(*row, *preview, locale);
    // Follows the progress value, so a transfer started from anywhere disables this button too,
    // not just one begun in this row.
    followChanges(button, {changeOf(transfer->progress)}, [button, transfer] { button->setEnabled(!transfer->isTransferring()); });
    QObject::connect(button, &QPushButton::clicked, button, [transfer, &main, source, keepDates, collect] {
        // The coroutine's lambda captures nothing and takes all it needs as parameters. Those are
        // stored in the coroutine's frame, while captures would vanish with the temporary lambda
        // at its first suspension. The shared pointer among them keeps the model alive if the row
        // goes away during the import, and the check boxes are read now, before the task starts.
        spawnDetached(
            main,
            [](std::shared_ptr<DataTransferModel> model, DataTransferModel::DetectedSource from, bool dates, bool pinboard) -> Task<void> {
                co_await model->importHistory(std::move(from), dates, pinboard);
            }(transfer, source, keepDates->isChecked(), collect->isChecked()));
    });
    return row;
}

void ImportSourceRow::showPreview(QWidget& row, const DataTransferModel::SourcePreview& preview, const Locale& locale)
{
    // Finds the label by the object name given in `make`; the two names must stay equal, and `row`
    // must come from there, since the result is used without a null check.
    auto* counts = row.findChild<QLabel*>(QStringLiteral("settings.data.import.preview"));
    counts->setText(previewLine(preview, locale));
    counts->show();
}

// Builds the progress bar, the report and the failure side by side in one column; `refresh` later
// leaves at most one visible. `outcomes` only sets where `showsOutcome_` starts.
TransferStatus::TransferStatus(std::shared_ptr<DataTransferModel> transfer, std::optional<SettingsActions> actions, Locale locale,
                               QWidget* parent, Outcomes outcomes)
    : QWidget(parent), transfer_(std::move(transfer)), actions_(std::move(actions)), locale_(std::move(locale)),
      showsOutcome_(outcomes == Outcomes::lastOfAny)
{
    setObjectName(QStringLiteral("transferStatus"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar(this);
    // The model's progress is a fraction while the bar takes whole numbers, so it runs in
    // thousandths: 0.4567 becomes 456.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setAccessibleName(settingsText("settings.data.transfer.running", locale_));
    column->addWidget(progress_);

    report_ = new QWidget(this);
    auto* reportRow = new QHBoxLayout(report_);
    reportRow->setContentsMargins(0, 0, 0, 0);
    reportRow->addWidget(transferSymbol(TavloSymbol::success, TavloColor::statusCapturingInk(), report_), 0, Qt::AlignTop);
    reportText_ = transferNote(report_);
    reportText_->setObjectName(QStringLiteral("settings.data.import.report"));
    reportRow->addWidget(reportText_, 1);
    showImported_ = new QPushButton(settingsText("settings.data.import.showImported", locale_), report_);
    showImported_->setObjectName(QStringLiteral("settings.data.import.showImported"));
    reportRow->addWidget(showImported_, 0, Qt::AlignTop);
    column->addWidget(report_);
    connect(showImported_, &QPushButton::clicked, this, [this] {
        // The pinboard is read at the click, so the button opens the one the latest import filled.
        // Without a pinboard, actions or a `show` function, the click does nothing.
        const std::optional<PinboardID> pinboard = transfer_->lastImportPinboard.get();
        if (pinboard && actions_ && actions_->show)
            actions_->show(SettingsDestination{SettingsDestination::Pinboard{*pinboard}});
    });

    failure_ = new QWidget(this);
    auto* failureRow = new QHBoxLayout(failure_);
    failureRow->setContentsMargins(0, 0, 0, 0);
    failureRow->addWidget(transferSymbol(TavloSymbol::warning, TavloColor::statusProblemInk(), failure_), 0, Qt::AlignTop);
    failureText_ = transferNote(failure_);
    failureText_->setObjectName(QStringLiteral("settings.data.transfer.failed"));
    failureRow->addWidget(failureText_, 1);
    column->addWidget(failure_);

    // Names each of the model's values that `refresh` and `shownFor` read. A further value read
    // there has to be added here, or its changes would not redraw the status.
    followChanges(this,
                  {changeOf(transfer_->progress), changeOf(transfer_->lastReport), changeOf(transfer_->issue),
                   changeOf(transfer_->archiveRefusal), changeOf(transfer_->lastImportPinboard)},
                  [this] { refresh(); });
}

QString TransferStatus::failureText(const std::optional<ArchiveRefusal>& refusal, const Locale& locale)
{
    if (!refusal)
        return settingsText("settings.data.transfer.failed", locale);
    // The key itself tells whether an argument is needed: `tooLarge` ends in "%@" and gets the
    // refusal's subject, `noManifest` does not and is looked up as it stands.
    const std::string_view key = refusalKeys[static_cast<std::size_t>(refusal->reason)];
    return key.ends_with("%@") ? countedText(key, {}, {refusal->subject}, locale) : settingsText(std::string(key), locale);
}

TransferStatus::Shown TransferStatus::shown() const
{
    // Progress passes in either mode; a failure or report is turned into nothing until
    // `showsOutcome_` is set.
    const Shown now = shownFor(*transfer_);
    return now == Shown::progress || showsOutcome_ ? now : Shown::nothing;
}

void TransferStatus::showOutcome()
{
    // Nothing sets this back, so later outcomes show as well. It is no observable value, hence the
    // refresh by hand.
    showsOutcome_ = true;
    refresh();
}

// The order of the tests is the rule: progress hides whatever came before, and with both an issue
// and a report present the issue wins.
TransferStatus::Shown TransferStatus::shownFor(const DataTransferModel& transfer)
{
    if (transfer.progress.get())
        return Shown::progress;
    // The model clears its issue with every success, so an issue is newer than the last report:
    // the request the user just made failed, whatever an earlier import brought.
    if (transfer.issue.get())
        return Shown::failure;
    if (transfer.lastReport.get())
        return Shown::report;
    return Shown::nothing;
}

QString TransferStatus::reportText(const DataTransferModel::ImportSummary& report, const Locale& locale)
{
    QString text = countedText("settings.data.import.report %lld %lld", {report.imported, report.merged}, {}, locale);
    // The sentence about failures is added only when there are some: 12 imported, 3 merged and 0
    // failed give the first sentence alone.
    if (report.failed >= 1)
        text += QStringLiteral(" ") + countedText("settings.data.import.failed %lld", {report.failed}, {}, locale);
    return text;
}

void TransferStatus::setActions(std::optional<SettingsActions> actions)
{
    // The actions decide whether the pinboard button shows, and no model change announces them, so
    // the view is refreshed here.
    actions_ = std::move(actions);
    refresh();
}

// Safe to repeat at any time, as it derives everything from the current values and keeps nothing
// from the last call.
void TransferStatus::refresh()
{
    const Shown now = shown();
    progress_->setVisible(now == Shown::progress);
    report_->setVisible(now == Shown::report);
    failure_->setVisible(now == Shown::failure);
    // Hiding the whole widget, not just its parts, is what makes an idle status take no room in
    // the layout around it.
    setVisible(now != Shown::nothing);
    // The contents are brought up to date even for parts now hidden, so they are right once shown;
    // without progress the bar keeps its last value.
    if (const std::optional<double> fraction = transfer_->progress.get())
        progress_->setValue(static_cast<int>(*fraction * 1000));
    if (const auto& report = transfer_->lastReport.get())
        reportText_->setText(reportText(*report, locale_));
    failureText_->setText(failureText(transfer_->archiveRefusal.get(), locale_));
    // The button sits inside the report, so this makes it appear only while the report itself is
    // shown.
    showImported_->setVisible(transfer_->lastImportPinboard.get().has_value() && actions_.has_value());
}

} // namespace tavlo::settingsui
