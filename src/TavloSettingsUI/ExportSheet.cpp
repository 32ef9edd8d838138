/*
 * Lets the user choose what goes into an archive, asks for a folder and runs the export through
 * the shared transfer model. The checkboxes write into one stored selection, while the date limits
 * stay in their widgets until the export starts and both are combined. A single refresh step
 * derives what is visible and enabled from that selection, the transfer's state and the finished
 * archive's path. Once that path is set, the primary button reveals the archive instead of
 * exporting.
 */
#include "TavloSettingsUI/ExportSheet.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/ISO8601Writer.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SheetLayout.h"
#include "TavloSettingsUI/TransferViews.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

Calendar::Day calendarDayOf(const QDate& date)
{
    return {date.year(), date.month(), date.day()};
}

} // namespace

// The widest choice except for sensitive clips, which have to be ticked by the user. No value for
// the clips or the date range means no limit.
ExportSheet::Selection ExportSheet::everything()
{
    return {.history = true,
            .pinboards = true,
            .snippets = true,
            .imagesAndFiles = true,
            .sensitive = false,
            .clips = std::nullopt,
            .settings = true,
            .createdRange = std::nullopt};
}

// Images, sensitive clips and settings only add to an export, so ticking settings alone does not
// enable the button.
bool ExportSheet::hasContent(const Selection& selection)
{
    return selection.history || selection.pinboards || selection.snippets;
}

// Turns two days into a range that includes both of them whole, in either order: 10 March to 3
// March becomes 3 March to 10 March.
ExportOptions::CreatedRange ExportSheet::dayRange(Calendar::Day first, Calendar::Day last, const Calendar& calendar)
{
    const auto key = [](const Calendar::Day& day) { return std::tuple(day.year, day.month, day.day); };
    if (key(last) < key(first))
        std::swap(first, last);
    const std::int64_t lower = calendar.startOfDay(first).value_or(0);
    const std::int64_t lastStart = calendar.startOfDay(last).value_or(lower);
    // The end is found by adding a calendar day, not 24 hours, so a last day of 23 or 25 hours at
    // a clock change is still covered exactly. Subtracting one keeps the first instant of the
    // following day out.
    const std::int64_t next = calendar.adding(Calendar::Unit::day, 1, lastStart).value_or(lastStart);
    return {Timestamp(lower), Timestamp(next - 1)};
}

ExportSheet::ExportSheet(Services services, Selection selection, Locale locale, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), selection_(std::move(selection)), locale_(std::move(locale))
{
    setObjectName(QStringLiteral("settings.data.export.title"));
    setWindowTitle(settingsText("settings.data.export.title", locale_));
    setWindowModality(Qt::WindowModal);
    auto* column = sheetColumn(*this);
    column->addWidget(sheetTitle("settings.data.export.title", locale_, this));
    auto* include = new QLabel(settingsText("settings.data.export.include", locale_), this);
    include->setFont(tokenFont(TavloFont::body));
    column->addWidget(include);

    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(8, 0, 0, 0);
    boxes->setSpacing(6);
    // The tick is set before the signal is connected. Otherwise the starting state would call
    // refresh while the date row, the notes and the primary button do not exist yet.
    const auto checkbox = [this, boxes](const char* key, bool checked, std::function<void(bool)> set) {
        auto* box = new QCheckBox(settingsText(key, locale_), this);
        box->setObjectName(QString::fromLatin1(key));
        box->setChecked(checked);
        boxes->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, set = std::move(set)](bool on) {
            set(on);
            refresh();
        });
        return box;
    };
    checkbox("settings.data.export.history", selection_.history, [this](bool on) { selection_.history = on; });
    checkbox("settings.data.export.pinboards", selection_.pinboards, [this](bool on) { selection_.pinboards = on; });
    checkbox("settings.data.export.snippets", selection_.snippets, [this](bool on) { selection_.snippets = on; });
    // The boxes collected here qualify clips, so refresh disables them when neither history nor
    // pinboards is chosen.
    needsClips_.push_back(
        checkbox("settings.data.export.images", selection_.imagesAndFiles, [this](bool on) { selection_.imagesAndFiles = on; }));
    needsClips_.push_back(checkbox("settings.data.export.sensitive", selection_.sensitive, [this](bool on) { selection_.sensitive = on; }));
    checkbox("settings.data.export.settings", selection_.settings, [this](bool on) { selection_.settings = on; });
    // Its setter is empty because the tick is read straight from the box when the export starts.
    // Toggling still runs refresh, which shows or hides the date row.
    limitsDates_ = checkbox("settings.data.export.dateRange", false, [](bool) {});
    needsClips_.push_back(limitsDates_);

    dateRow_ = new QWidget(this);
    auto* dates = new QHBoxLayout(dateRow_);
    dates->setContentsMargins(16, 0, 0, 0);
    dates->setSpacing(8);
    const QDate today = QDate::currentDate();
    const auto dateEdit = [this, dates](const char* key, QDate date) {
        auto* label = new QLabel(settingsText(key, locale_), dateRow_);
        auto* edit = new QDateEdit(date, dateRow_);
        edit->setObjectName(QString::fromLatin1(key));
        edit->setCalendarPopup(true);
        // The format follows the sheet's locale, which may differ from the one Qt uses by default.
        edit->setDisplayFormat(QLocale(QString::fromStdString(locale_.identifier())).dateFormat(QLocale::ShortFormat));
        edit->setAccessibleName(label->text());
        label->setBuddy(edit);
        dates->addWidget(label);
        dates->addWidget(edit);
        return edit;
    };
    // A month back is clamped to a day that exists, so 31 March gives the last day of February.
    firstDay_ = dateEdit("settings.data.export.dateFrom", today.addMonths(-1));
    lastDay_ = dateEdit("settings.data.export.dateTo", today);
    dates->addStretch(1);
    boxes->addWidget(dateRow_);
    column->addLayout(boxes);

    warning_ = sheetNote(TavloSymbol::warning, TavloColor::statusPausedInk(), "settings.data.export.sensitiveWarning", locale_, this);
    column->addWidget(warning_);
    column->addWidget(makeSettingsFootnote("settings.data.export.format", locale_, this));
    column->addWidget(new TransferStatus(services_.transfer, std::nullopt, locale_, this));
    done_ = sheetNote(TavloSymbol::success, TavloColor::statusCapturingInk(), "settings.data.export.done", locale_, this);
    column->addWidget(done_);

    auto [buttons, close, primary] = sheetButtons("settings.common.close", "settings.data.export.button", locale_, this);
    primary_ = primary;
    column->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(primary_, &QPushButton::clicked, this, [this] { pressPrimary(); });
    // The primary button depends on whether a transfer is running, so progress has to trigger a
    // refresh too, including that of a transfer begun outside this sheet.
    followChanges(this, {changeOf(services_.transfer->progress)}, [this] { refresh(); });
}

// Works on a copy, so the ticks in the sheet stay as they are.
ExportSheet::Selection ExportSheet::exportSelection() const
{
    Selection chosen = selection_;
    // With only snippets ticked, an empty list asks for no clips at all, whereas no list would
    // mean no limit.
    if (!chosen.history && !chosen.pinboards)
        chosen.clips = std::vector<ClipID>{};
    // A range handed in when the sheet was opened is dropped, so the export is limited only by the
    // dates the user can see.
    chosen.createdRange = std::nullopt;
    if (limitsDates_->isChecked())
        chosen.createdRange = dayRange(calendarDayOf(firstDay_->date()), calendarDayOf(lastDay_->date()),
                                       Calendar(currentTimeZoneIdentifier(), locale_.identifier()));
    return chosen;
}

// The selection is taken when the folder arrives, so later changes to the boxes do not affect the
// running export.
void ExportSheet::folderChosen(const std::filesystem::path& folder)
{
    QPointer<ExportSheet> self(this);
    // The coroutine holds a share of the transfer model, so the export can go on after the sheet
    // is closed.
    spawnDetached(*services_.main,
                  [](std::shared_ptr<DataTransferModel> transfer, Selection selection, std::filesystem::path destination,
                     QPointer<ExportSheet> sheet) -> Task<void> {
                      std::optional<std::filesystem::path> written =
                          co_await transfer->export_(std::move(destination), std::move(selection));
                      // Checked after the wait, since the sheet may be gone by then. Without a
                      // written path the sheet stays in its export state and the user can try
                      // again.
                      if (sheet && written) {
                          sheet->exported_ = std::move(written);
                          sheet->refresh();
                      }
                  }(services_.transfer, exportSelection(), folder, self));
}

void ExportSheet::pressPrimary()
{
    // A finished export takes precedence, so the same sheet does not export twice.
    if (exported_) {
        if (services_.reveal)
            services_.reveal(*exported_);
        return;
    }
    // A disabled button sends no clicks, so this covers calls that do not come from one.
    if (!primary_->isEnabled())
        return;
    // The chooser may answer after the sheet has been destroyed, and the answer is then dropped.
    auto chosen = [self = QPointer<ExportSheet>(this)](std::filesystem::path folder) {
        if (self)
            self->folderChosen(folder);
    };
    if (services_.chooseFolder)
        services_.chooseFolder(*this, std::move(chosen));
    else
        openFolderChooser(*this, settingsText("settings.data.export.chooseFolder", locale_), std::move(chosen));
}

void ExportSheet::refresh()
{
    const bool clipsChosen = selection_.history || selection_.pinboards;
    // Disabled boxes keep their ticks, so the earlier choices are back when history or pinboards
    // is ticked again.
    for (QCheckBox* box : needsClips_)
        box->setEnabled(clipsChosen);
    dateRow_->setVisible(limitsDates_->isChecked());
    dateRow_->setEnabled(clipsChosen);
    warning_->setVisible(selection_.sensitive);
    done_->setVisible(exported_.has_value());
    if (exported_) {
        primary_->setText(settingsText("settings.data.export.showInFinder", locale_));
        // The object name changes along with the text, so a lookup by name finds the button by its
        // present role.
        primary_->setObjectName(QStringLiteral("settings.data.export.showInFinder"));
        // Return should no longer press this button, now that it opens the archive's place instead
        // of exporting.
        primary_->setDefault(false);
        primary_->setAutoDefault(false);
        primary_->setEnabled(true);
        return;
    }
    // Only one transfer runs at a time, so the button waits for any that is under way and for
    // something to export.
    primary_->setEnabled(!services_.transfer->isTransferring() && hasContent(selection_));
}

} // namespace tavlo::settingsui
