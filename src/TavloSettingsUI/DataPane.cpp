/*
 * Builds the page for storage, backups, transfer and advanced settings. A DataPaneState, owned by
 * the page, makes the rows that need state and opens the sheets, while plain toggles bind straight
 * to the preferences. Once the page is laid out, the appear coroutine loads the statistics,
 * detects import sources and fills in their previews one by one. Work that may outlast the page
 * holds the state through a QPointer and tests it before use.
 */
#include "TavloSettingsUI/DataPane.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/FileURL.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AnchoredSection.h"
#include "TavloSettingsUI/ArchiveImportSheet.h"
#include "TavloSettingsUI/ArchiveDropZone.h"
#include "TavloSettingsUI/ExportSheet.h"
#include "TavloSettingsUI/HiddenSettingsSheet.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SheetLayout.h"
#include "TavloSettingsUI/StorageSummary.h"
#include "TavloSettingsUI/TransferViews.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// The string key doubles as the object name, so the button can be found without its translated
// text. Without a parent it waits for a layout to adopt it.
QPushButton* dataPaneButton(const char* key, const Locale& locale, QWidget* parent = nullptr)
{
    auto* made = new QPushButton(settingsText(key, locale), parent);
    made->setObjectName(QString::fromLatin1(key));
    return made;
}

// The stretch keeps the leading widgets at their own width and pushes the trailing one to the far
// edge. With an anchor the row itself is the search anchor, otherwise a plain widget.
QWidget* dataButtonRow(const std::vector<QWidget*>& leading, QWidget* trailing = nullptr, const char* anchor = nullptr)
{
    QWidget* row = anchor ? new SettingsSearchAnchor(anchor) : new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    for (QWidget* widget : leading)
        line->addWidget(widget);
    line->addStretch(1);
    if (trailing)
        line->addWidget(trailing);
    return row;
}

// The pane's view state and the sheets it shows; lives as long as the page.
class DataPaneState final : public QObject {
public:
    // The page is also the QObject parent and deletes this object, which ends the connections made
    // with it as context.
    DataPaneState(const SettingsPaneEnvironment& environment, DataPaneChoosers choosers, QWidget* page)
        : QObject(page), page_(page), context_(environment.context), locale_(environment.locale), main_(*environment.main),
          choosers_(std::move(choosers))
    {
    }

    AppModel& app() const { return context_->app(); }
    const SettingsActions& actions() const { return context_->actions(); }

    // Creates the container that showStorage empties and refills, so it must be called before
    // anything can show statistics.
    QWidget* storageRows()
    {
        storage_ = new QWidget;
        storage_->setObjectName(QStringLiteral("storageContent"));
        auto* column = new QVBoxLayout(storage_);
        column->setContentsMargins(0, 0, 0, 0);
        followChanges(storage_, {changeOf(app().capture->statistics)}, [this] { showStorage(); });
        return storage_;
    }

    // Also creates the outcome label, which stays hidden until a first backup has finished and
    // showBackupOutcome fills it.
    QWidget* backupButtons()
    {
        QPushButton* now = dataPaneButton("settings.data.backUpNow", locale_);
        QPushButton* show = dataPaneButton("settings.data.showBackups", locale_);
        QPushButton* restore = dataPaneButton("settings.data.restore", locale_);
        outcome_ = new QLabel;
        outcome_->setObjectName(QStringLiteral("backupOutcome"));
        outcome_->setFont(tokenFont(TavloFont::meta));
        outcome_->hide();
        connect(now, &QPushButton::clicked, this, [this] { backUpNow(); });
        connect(show, &QPushButton::clicked, this, [this] { showPlace(SettingsDestination::Place::backups); });
        connect(restore, &QPushButton::clicked, this, [this] { showPlace(SettingsDestination::Place::restoreBackup); });
        return dataButtonRow({now, show, restore}, outcome_);
    }

    QWidget* exportRow()
    {
        QPushButton* exportButton = dataPaneButton("settings.data.export.button", locale_);
        connect(exportButton, &QPushButton::clicked, this, [this] { openExport(); });
        return makeSettingsRow("settings.data.export", exportButton, locale_, "settings.data.export.footnote");
    }

    QWidget* dropZone()
    {
        // A plain callback is not cut off when this object dies, as a connection would be, hence
        // the guarded pointer.
        auto* zone = new ArchiveDropZone(locale_, [self = QPointer<DataPaneState>(this)](std::filesystem::path item) {
            if (self)
                self->openImport({std::move(item), false});
        });
        QPushButton* choose = zone->chooseButton();
        connect(choose, &QPushButton::clicked, this, [this] {
            // The chooser answers later, possibly after the page has gone; then the chosen path is
            // dropped.
            auto chosen = [self = QPointer<DataPaneState>(this)](std::filesystem::path item) {
                if (self)
                    self->openImport({std::move(item), false});
            };
            // A chooser handed in by the caller takes precedence; without one the folder chooser
            // opens over the page's window.
            if (choosers_.chooseArchive)
                choosers_.chooseArchive(*page_, std::move(chosen));
            else
                openFolderChooser(*page_->window(), settingsText("settings.data.import.choose", locale_), std::move(chosen));
        });
        // The handler shares ownership of the model, so it does not depend on this object.
        // Choosing is disabled while a transfer runs.
        std::shared_ptr<DataTransferModel> transfer = app().dataTransfer;
        followChanges(choose, {changeOf(transfer->progress)}, [choose, transfer] { choose->setEnabled(!transfer->isTransferring()); });
        return zone;
    }

    // Starts empty and hidden, so no gap shows before showSources knows whether there is anything
    // to import.
    QWidget* sourceRows()
    {
        sources_ = new QWidget;
        sources_->setObjectName(QStringLiteral("importSources"));
        auto* column = new QVBoxLayout(sources_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        sources_->hide();
        return sources_;
    }

    // The footnote may be null and is turned into an empty optional first, since a std::string
    // must not be built from a null pointer.
    QWidget* advancedRow(const char* key, const char* footnote, const char* buttonKey, std::function<void()> action)
    {
        QPushButton* made = dataPaneButton(buttonKey, locale_);
        connect(made, &QPushButton::clicked, this, std::move(action));
        return makeSettingsRow(key, made, locale_, footnote ? std::optional<std::string>(footnote) : std::nullopt);
    }

    // The action is optional; without it the buttons that lead here do nothing.
    void showPlace(SettingsDestination::Place place) const
    {
        if (actions().show)
            actions().show(SettingsDestination{place});
    }

    // Makes a new sheet for each click. It is deleted through deleteLater because finished is
    // still being emitted by the sheet at that moment.
    void showHiddenSettings()
    {
        QDialog* sheet = makeHiddenSettingsSheet(locale_, page_->window());
        connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
        sheet->open();
    }

    // The steps run strictly in order: statistics, then sources, then one preview after another.
    static Task<void> appear(QPointer<DataPaneState> self, std::shared_ptr<CaptureStatusModel> capture,
                             std::shared_ptr<DataTransferModel> transfer)
    {
        // The page may close during any of the waits, so self is tested after each one before it
        // is touched. The shared pointers in the frame keep both models alive meanwhile.
        co_await capture->refreshStatistics();
        if (!self)
            co_return;
        // Set before the redraw, since it turns "loading" into "unavailable" when there are still
        // no statistics. The explicit call is needed for that case: a failed refresh need not
        // change the value that the follower watches.
        self->statisticsLoaded_ = true;
        self->showStorage();
        std::vector<DataTransferModel::DetectedSource> sources = co_await transfer->detectSources();
        if (!self)
            co_return;
        // The state gets a copy, while the loop below runs over the coroutine's own list and so
        // does not depend on the page's members.
        self->sourceList_ = sources;
        self->showSources();
        for (const DataTransferModel::DetectedSource& source : sources) {
            std::optional<DataTransferModel::SourcePreview> preview = co_await transfer->previewImport(source);
            if (!self)
                co_return;
            // Without a preview the row stays as showSources built it.
            if (preview)
                self->showPreview(source, *preview);
        }
    }

private:
    // Shows the breakdown when there are statistics, otherwise a footnote: "loading" until the
    // first refresh has ended, "unavailable" after it.
    void showStorage()
    {
        auto* column = static_cast<QVBoxLayout*>(storage_->layout());
        // Takes the first item until none is left. A layout item does not own its widget, so both
        // are deleted, the widget first while the item can still name it.
        while (QLayoutItem* item = column->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (const std::optional<StoreStatistics>& statistics = app().capture->statistics.get())
            column->addWidget(new StorageSummary(StorageBreakdown::of(*statistics), locale_, storage_));
        else
            column->addWidget(makeSettingsFootnote(
                statisticsLoaded_ ? "settings.data.storage.unavailable" : "settings.data.storage.loading", locale_, storage_));
    }

    // Builds a row for each source without a preview, as the counts arrive later through
    // showPreview. An empty list hides the container again.
    void showSources()
    {
        auto* column = static_cast<QVBoxLayout*>(sources_->layout());
        while (QLayoutItem* item = column->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const DataTransferModel::DetectedSource& source : sourceList_)
            column->addWidget(ImportSourceRow::make(source, std::nullopt, app().dataTransfer, main_, locale_));
        sources_->setVisible(!sourceList_.empty());
    }

    // Into the source's row as it stands: rebuilding the rows would reset the options the user
    // changed while the counting ran.
    void showPreview(const DataTransferModel::DetectedSource& source, const DataTransferModel::SourcePreview& preview)
    {
        // Finds the row by its object name, so this prefix and path must match the name the row
        // was given: a source at /data/clips is looked up as "importSource:/data/clips". Only
        // direct children are searched, and if no row matches the preview is dropped.
        const QString name = QString::fromStdString("importSource:" + source.location.string());
        if (auto* row = sources_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            ImportSourceRow::showPreview(*row, preview, locale_);
    }

    void backUpNow()
    {
        if (!actions().backUpNow)
            return;
        // The lambda captures nothing and takes what it needs as parameters. Parameters are kept
        // in the coroutine frame, whereas captures would die with the temporary lambda at the end
        // of this statement, before the backup has finished.
        spawnDetached(main_, [](std::function<Task<bool>()> backUp, QPointer<DataPaneState> self) -> Task<void> {
            const bool made = co_await backUp();
            if (self)
                self->showBackupOutcome(made);
        }(actions().backUpNow, QPointer<DataPaneState>(this)));
    }

    // Replaces the text and colour of an earlier outcome, so a failure after a success does not
    // keep the calmer colour.
    void showBackupOutcome(bool made)
    {
        outcome_->setText(settingsText(made ? "settings.data.backUpNow.done" : "settings.data.backUpNow.failed", locale_));
        QPalette palette = outcome_->palette();
        palette.setColor(QPalette::WindowText, tokenColor(made ? TavloColor::textSecondary() : TavloColor::statusProblemInk(), *outcome_));
        outcome_->setPalette(palette);
        outcome_->show();
    }

    void openExport()
    {
        // Held weakly so that an open export sheet does not keep the shell alive; if the shell has
        // gone, nothing is revealed.
        std::weak_ptr<AppShell> shell = app().shell();
        ExportSheet::Services services{app().dataTransfer, &main_,
                                       [shell](const std::filesystem::path& archive) {
                                           if (const auto alive = shell.lock())
                                               alive->revealInFileManager(
                                                   {FileURL::fromPath(archive, std::filesystem::is_directory(archive))});
                                       },
                                       choosers_.chooseExportFolder};
        auto* sheet = new ExportSheet(std::move(services), ExportSheet::everything(), locale_, page_->window());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    }

    // Serves both dropped and chosen archives. A sheet that is still open is closed first, so the
    // newest request replaces the older one instead of stacking on it.
    void openImport(ArchiveImportRequest request)
    {
        if (pendingImport_)
            pendingImport_->close();
        auto* sheet = new ArchiveImportSheet({app().dataTransfer, &main_, actions()}, std::move(request), locale_, page_->window());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        // The guarded pointer turns null when the sheet deletes itself, so the next request does
        // not touch a dead one.
        pendingImport_ = sheet;
        sheet->open();
    }

    QWidget* page_;
    std::shared_ptr<SettingsContext> context_;
    Locale locale_;
    MainExecutor& main_;
    DataPaneChoosers choosers_;
    // These three stay null until storageRows, sourceRows and backupButtons have run; the methods
    // that fill them do not test for null.
    QWidget* storage_ = nullptr;
    QWidget* sources_ = nullptr;
    QLabel* outcome_ = nullptr;
    // Tells "not asked yet" from "asked, but nothing came"; set once by appear and not cleared.
    bool statisticsLoaded_ = false;
    std::vector<DataTransferModel::DetectedSource> sourceList_;
    QPointer<ArchiveImportSheet> pendingImport_;
};

} // namespace

// With empty choosers the import button falls back to the built-in folder chooser.
QWidget* makeDataPane(const SettingsPaneEnvironment& environment)
{
    return makeDataPane(environment, {});
}

// The state is created first because the sections are assembled from its rows. The preferences are
// bound by reference and must outlive the page.
QWidget* makeDataPane(const SettingsPaneEnvironment& environment, DataPaneChoosers choosers)
{
    auto* page = new QWidget;
    auto* state = new DataPaneState(environment, std::move(choosers), page);
    AppModel& app = state->app();
    Preferences& preferences = *app.preferences;
    const Locale& locale = environment.locale;

    QPushButton* largest = dataPaneButton("settings.data.largest", locale);
    QObject::connect(largest, &QPushButton::clicked, state, [state] { state->showPlace(SettingsDestination::Place::largestClips); });
    QWidget* storage = makeAnchoredSection("settings.data.storage", {state->storageRows(), dataButtonRow({}, largest)}, locale);
    QWidget* backups = makeSettingsSection(
        "settings.data.section.backups",
        {makeToggleRow("settings.data.backups", bindingTo(preferences.automaticBackups), locale, "settings.data.backups.footnote"),
         state->backupButtons(),
         makeToggleRow("settings.data.timeMachine", bindingTo(preferences.includeInTimeMachine), locale,
                       "settings.data.timeMachine.footnote")},
        locale);
    // The source rows sit between the drop zone and the transfer status, and take no space while
    // hidden.
    QWidget* transfer = makeSettingsSection(
        "settings.data.section.transfer",
        {state->exportRow(), state->dropZone(), state->sourceRows(), new TransferStatus(app.dataTransfer, state->actions(), locale)},
        locale);
    QWidget* advanced = makeSettingsSection(
        "settings.data.section.advanced",
        {state->advancedRow("settings.data.location", nullptr, "settings.data.location.show",
                            [state] { state->showPlace(SettingsDestination::Place::dataFolder); }),
         makeToggleRow("settings.data.debugLogging", bindingTo(preferences.debugLogging), locale, "settings.data.debugLogging.footnote"),
         state->advancedRow("settings.data.diagnostics", "settings.data.diagnostics.footnote", "settings.data.diagnostics.export",
                            [state] { state->showPlace(SettingsDestination::Place::exportDiagnostics); }),
         state->advancedRow("settings.data.hiddenSettings", "settings.data.hiddenSettings.footnote", "settings.data.hiddenSettings.show",
                            [state] { state->showHiddenSettings(); })},
        locale);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makeSettingsForm({storage, backups, transfer, advanced}));
    // Started last: appear writes into the storage and source containers, which exist only once
    // the sections above have been built. It gets a guarded pointer, so closing the page early
    // ends it at its next check.
    spawnDetached(*environment.main, DataPaneState::appear(QPointer<DataPaneState>(state), app.capture, app.dataTransfer));
    return page;
}

} // namespace tavlo::settingsui
