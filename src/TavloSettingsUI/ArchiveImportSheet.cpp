/*
 * Asks how to import one archive, runs the import and shows its outcome in the same dialog. The
 * constructor builds the controls and starts a preview that counts the conflicts; the import
 * button starts the transfer. Both run as detached coroutines that may outlast the sheet, so they
 * hold a QPointer to it and test that after their wait. They and the progress changes end in
 * refresh, which sets the controls from the conflict count, the finished flag and the model's
 * transfer state.
 */
#include "TavloSettingsUI/ArchiveImportSheet.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/LocalizedInteger.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/MiddleElidedLabel.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/SheetLayout.h"
#include "TavloSettingsUI/TransferViews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

using Choice = DataTransferModel::KeywordConflictChoice;

// The combo box is filled in this order and startImport maps its index back through the same
// array, so the two can't drift apart. The first entry is the one selected at the start.
constexpr std::array conflictChoices{std::pair{Choice::keepBoth, "settings.import.conflict.keepBoth"},
                                     std::pair{Choice::keepExisting, "settings.import.conflict.keepExisting"},
                                     std::pair{Choice::replace, "settings.import.conflict.replace"}};

} // namespace

QString ArchiveImportSheet::conflictsLabel(std::int64_t conflicts, const Locale& locale)
{
    return QString::fromStdString(
        SettingsUIStrings::shared().formatted("settings.import.conflicts %lld", {localizedInteger(conflicts, locale)}, locale));
}

ArchiveImportSheet::ArchiveImportSheet(Services services, ArchiveImportRequest request, Locale locale, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), request_(std::move(request)), locale_(std::move(locale))
{
    const std::string titleKey = request_.snippetsOnly ? "settings.import.snippetsTitle" : "settings.import.title";
    setObjectName(QStringLiteral("archiveImportSheet"));
    setWindowTitle(settingsText(titleKey, locale_));
    setWindowModality(Qt::WindowModal);
    auto* column = sheetColumn(*this);
    column->addWidget(sheetTitle(titleKey, locale_, this));
    std::filesystem::path shown = request_.url;
    // A path that ends in a separator has an empty file name: for "/a/notes.pkg/" the parent is
    // "/a/notes.pkg", whose file name "notes.pkg" is then shown.
    if (!shown.has_filename())
        shown = shown.parent_path();
    auto* name = new MiddleElidedLabel(QString::fromStdString(shown.filename().string()), this);
    name->setObjectName(QStringLiteral("archiveName"));
    name->setFont(tokenFont(TavloFont::meta));
    QPalette secondary = name->palette();
    secondary.setColor(QPalette::WindowText, tokenColor(TavloColor::textSecondary(), *name));
    name->setPalette(secondary);
    column->addWidget(name);

    conflictRow_ = new QWidget(this);
    conflictRow_->setObjectName(QStringLiteral("settings.import.conflicts"));
    auto* conflictLine = new QHBoxLayout(conflictRow_);
    conflictLine->setContentsMargins(0, 0, 0, 0);
    auto* conflictLabel = new QLabel(conflictRow_);
    conflictLabel->setObjectName(QStringLiteral("conflictsLabel"));
    conflictLabel->setWordWrap(true);
    choice_ = new QComboBox(conflictRow_);
    for (const auto& [value, key] : conflictChoices)
        choice_->addItem(settingsText(key, locale_));
    conflictLabel->setBuddy(choice_);
    conflictLine->addWidget(conflictLabel, 1);
    conflictLine->addWidget(choice_);
    column->addWidget(conflictRow_);

    // An import of snippets alone has no settings to offer, so the box is not made, and later uses
    // test the pointer first.
    if (!request_.snippetsOnly) {
        includeSettings_ = new QCheckBox(settingsText("settings.import.includeSettings", locale_), this);
        includeSettings_->setObjectName(QStringLiteral("settings.import.includeSettings"));
        column->addWidget(includeSettings_);
    }
    column->addWidget(
        makeSettingsFootnote(request_.snippetsOnly ? "settings.import.snippetsFootnote" : "settings.import.footnote", locale_, this));
    // Fresh for each archive: an earlier import's report or failure is not this one's.
    status_ = new TransferStatus(services_.transfer, std::nullopt, locale_, this, TransferStatus::Outcomes::fromItsOwnTransfer);
    column->addWidget(status_);
    auto [buttons, close, primary] = sheetButtons("settings.common.cancel", "settings.import.button", locale_, this);
    close_ = close;
    import_ = primary;
    column->addLayout(buttons);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(import_, &QPushButton::clicked, this, [this] {
        // Once an import has ended, the finished flag keeps this sheet from starting a second one.
        if (import_->isEnabled() && !finished_)
            startImport();
    });
    // The model is shared, so a transfer can begin or end without this sheet's doing; each
    // progress change brings the buttons up to date.
    followChanges(this, {changeOf(services_.transfer->progress)}, [this] { refresh(); });

    // The preview runs while the sheet is already usable. What it needs is passed as parameters,
    // which live in the coroutine frame, whereas captures would end with the temporary lambda.
    spawnDetached(*services_.main,
                  [](std::shared_ptr<DataTransferModel> transfer, std::filesystem::path package, QPointer<ArchiveImportSheet> sheet,
                     QLabel* label) -> Task<void> {
                      std::optional<std::int64_t> conflicts = co_await transfer->previewArchive(std::move(package));
                      // This test covers the plain label pointer too, because the label is a
                      // descendant of the sheet and is deleted with it.
                      if (!sheet)
                          co_return;
                      sheet->conflicts_ = conflicts;
                      // Without a count the label gets no text, and refresh treats the missing
                      // value as zero and hides the row.
                      if (conflicts) {
                          label->setText(conflictsLabel(*conflicts, sheet->locale_));
                          sheet->choice_->setAccessibleName(label->text());
                      }
                      sheet->refresh();
                  }(services_.transfer, request_.url, QPointer<ArchiveImportSheet>(this), conflictLabel));
}

void ArchiveImportSheet::startImport()
{
    // An index of -1, meaning no selection, becomes 0 and so keepBoth; index 2 gives replace. The
    // choices are read before the coroutine starts, so touching the controls during the transfer
    // doesn't alter it.
    const Choice choice = conflictChoices[static_cast<std::size_t>(std::max(0, choice_->currentIndex()))].first;
    const bool includeSettings = includeSettings_ && includeSettings_->isChecked();
    spawnDetached(*services_.main,
                  [](std::shared_ptr<DataTransferModel> transfer, ArchiveImportRequest request, Choice chosen, bool settings,
                     QPointer<ArchiveImportSheet> sheet) -> Task<void> {
                      // The coroutine owns a copy of the request and a share of the model, so it
                      // needs nothing from the sheet if that is closed meanwhile.
                      co_await transfer->importArchive(request.url, chosen, request.snippetsOnly, settings);
                      if (!sheet)
                          co_return;
                      // Set once the call returns, without looking at how it went; the status view
                      // is left to show that. It must come before refresh, which reads it.
                      sheet->finished_ = true;
                      sheet->status_->setActions(sheet->services_.actions);
                      sheet->status_->showOutcome();
                      sheet->refresh();
                  }(services_.transfer, request_, choice, includeSettings, QPointer<ArchiveImportSheet>(this)));
}

void ArchiveImportSheet::refresh()
{
    // A missing count and a count of 0 both hide the row; 1 or more shows it.
    conflictRow_->setVisible(conflicts_.value_or(0) >= 1);
    choice_->setEnabled(!finished_);
    if (includeSettings_)
        includeSettings_->setEnabled(!finished_);
    import_->setVisible(!finished_);
    // Any transfer running in the shared model blocks the button, not just one started from this
    // sheet.
    import_->setEnabled(!finished_ && !services_.transfer->isTransferring());
    // One button serves both stages: it cancels before the import has ended and closes the sheet
    // afterwards.
    close_->setText(settingsText(finished_ ? "settings.common.close" : "settings.common.cancel", locale_));
    // The import button is hidden by now, so Return is given to the close button.
    if (finished_)
        close_->setDefault(true);
}

} // namespace tavlo::settingsui
