// The three flows the Settings window starts that need a file dialog of our own: choosing a backup
// to restore (then confirming, staging and relaunching), choosing a folder for a diagnostics
// bundle, and choosing a file for the Privacy Ledger's CSV export. Failures end in the log only.
//
// A chosen backup must pass the library's health check before it is staged: staging any file
// would let the next launch replace the library with something that is not one.
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Files/DurableFile.h"
#include "Platform/Log/ErrorDescription.h"
#include "Platform/Text/FileURL.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Tavlo/AppStrings.h"
#include "Tavlo/ShellController.h"
#include "TavloSupport/TimeSource.h"
#include "Tavlo/ShellDialogs.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/BackupRestore.h"
#include "TavloAppCore/BackupSchedule.h"
#include "TavloAppCore/BuildVersion.h"
#include "TavloAppCore/DiagnosticsBundle.h"
#include "TavloAppCore/LedgerExport.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloSettings/Preferences.h"
#include "TavloStorage/TavloDatabase.h"

#include <QDateTime>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>

#include <chrono>

namespace tavlo {

namespace {

constexpr std::size_t diagnosticsLogLimit = 5000;
// 86'400 seconds are 24 hours. The export's own timestamp goes to collectLog together with this
// window.
constexpr Duration diagnosticsLogWindow = Duration::seconds(86'400);
constexpr std::int64_t ledgerExportLimit = 1'000'000;

// The backup's time: the stamp of a dated backup's name, else the file's modification time, else
// now.
Timestamp backupTime(const std::filesystem::path& file)
{
    // The stamp in the name comes first because copying a backup to another disk can change its
    // modification time but not its name.
    if (const std::optional<Timestamp> stamped = BackupSchedule::backupDate(file.filename().string()))
        return *stamped;
    // The error_code overload does not throw, so a file whose time cannot be read still gets a
    // date for the confirmation; restoreBackup checks later that it exists.
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return SystemTimeSource().now();
    // The epoch of file_clock is left to the implementation, so the time is converted to the
    // system clock before its count is used as Unix milliseconds. The cast drops the rest:
    // 1'700'000'000.9876 s becomes 1'700'000'000'987.
    const auto system = std::chrono::file_clock::to_sys(modified);
    return Timestamp(std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count());
}

// Gives the dialogs a folder to start in: Desktop if it is a directory, else the home folder, and
// an empty path when HOME is not set.
std::filesystem::path desktopFolder()
{
    const char* home = std::getenv("HOME");
    if (!home)
        return {};
    const std::filesystem::path desktop = std::filesystem::path(home) / "Desktop";
    std::error_code error;
    return std::filesystem::is_directory(desktop, error) ? desktop : std::filesystem::path(home);
}

} // namespace

// Each step returns early unless the one before it succeeded. The open library is not touched
// here: the backup is only staged, and bootstrap() applies it in the next run, before it opens the
// database.
void ShellController::restoreBackup()
{
    if (!environment)
        return;
    // A copy, so that staging after the two dialogs does not depend on the environment still being
    // held.
    const TavloPaths paths = environment->paths;
    std::error_code ignored;
    // The panel starts in this folder, which may not exist yet. A failure is ignored, since the
    // user can still pick a file elsewhere.
    std::filesystem::create_directories(paths.backups, ignored);
    const std::optional<std::filesystem::path> chosen =
        dialogs->runOpenPanel({paths.backups, false, false, {}, AppStrings::text("app.restore.choose.button"), {"*.sqlite"}});
    if (!chosen)
        return;
    // The date as the alerts show it: abbreviated date, short time, local zone and locale.
    const std::string dateText =
        QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(backupTime(*chosen).milliseconds), QLocale::ShortFormat).toStdString();
    const std::optional<std::size_t> answer =
        dialogs->runAlert({ShellDialogs::Alert::Style::informational,
                           AppStrings::text("app.restore.confirm.title"),
                           restoreConfirmationMessage(dateText),
                           {AppStrings::text("app.restore.confirm.button"), AppStrings::text("app.common.cancel")}});
    // The answer is the index of the button: 0 is restore and 1 is cancel. An empty answer also
    // differs from 0, so nothing but an explicit confirmation goes on.
    if (answer != std::size_t{0})
        return;
    try {
        // The file can disappear while the alert is open; checking here logs that cause rather
        // than a failed health check.
        if (!std::filesystem::exists(*chosen))
            throw std::filesystem::filesystem_error("There is no backup to restore", *chosen,
                                                    std::make_error_code(std::errc::no_such_file_or_directory));
        if (!TavloDatabase::checkHealth(*chosen))
            throw std::runtime_error("The chosen file is not a sound Tavlo library: " + chosen->string());
        BackupRestore(paths).stage(*chosen);
    } catch (...) {
        logger.error("Staging the restore failed: {}", publicValue(currentErrorDescription()));
        // Without a staged backup a relaunch would change nothing, so the application keeps
        // running.
        return;
    }
    relaunch();
}

void ShellController::exportDiagnostics(std::shared_ptr<AppModel> model)
{
    if (!environment || !model)
        return;
    const std::optional<std::filesystem::path> folder = dialogs->runOpenPanel({desktopFolder(),
                                                                               true,
                                                                               true,
                                                                               AppStrings::text("app.diagnostics.choose.message"),
                                                                               AppStrings::text("app.diagnostics.choose.button"),
                                                                               {}});
    if (!folder)
        return;
    // A reference is enough here: the paths are read before this method returns, and the worker
    // captures none of them.
    const TavloPaths& paths = environment->paths;
    DiagnosticsBundle bundle;
    bundle.environment.appVersion = std::string(BuildVersion::shortVersion);
    bundle.environment.build = std::string(BuildVersion::build);
    bundle.environment.systemVersion = DiagnosticsBundle::systemVersion();
    bundle.environment.locale = QLocale::system().name().toStdString();
    // Permissions and preferences are read before the hand-over, so the worker needs neither the
    // model nor the environment.
    bundle.environment.permissions = model->permissions->status.get();
    bundle.environment.storeSizes = {{"database", DiagnosticsBundle::measureStoreSizes(paths.database)},
                                     {"blobs", DiagnosticsBundle::measureStoreSizes(paths.blobs)},
                                     {"backups", DiagnosticsBundle::measureStoreSizes(paths.backups)}};
    bundle.settings = model->preferences->diagnosticsSummary();
    // Collecting the log and writing run off the main thread; only the reveal comes back to it.
    ThreadPool::shared().execute(
        [bundle = std::move(bundle), folder = *folder, log = logger, weak = weak_from_this(), main = &runtime.main]() mutable {
            // One timestamp serves both the log collection and the write, so the two agree however
            // long collecting takes.
            const Timestamp written = SystemTimeSource().now();
            std::filesystem::path location;
            try {
                bundle.log = DiagnosticsBundle::collectLog(diagnosticsLogLimit, diagnosticsLogWindow, written);
                location = bundle.write(folder, written, currentTimeZoneIdentifier());
            } catch (...) {
                log.error("Diagnostics export failed: {}", publicValue(currentErrorDescription()));
                return;
            }
            main->execute([weak, location] {
                // The shell is locked only on the main thread. If it is gone by then, the bundle
                // stays on disk and just the reveal is left out.
                if (const auto shell = weak.lock())
                    shell->revealInFileManager({FileURL::fromPath(location, true)});
            });
        });
}

Task<void> ShellController::exportLedger()
{
    // Keeps the controller alive while the coroutine is suspended, as the logger and the reveal
    // are used afterwards. The controller must therefore be owned by a shared_ptr.
    const auto self = shared_from_this();
    if (!environment || !environment->ledger)
        co_return;
    const std::optional<std::filesystem::path> file = dialogs->runSavePanel(
        {desktopFolder(), AppStrings::text("app.ledger.export.fileName"), AppStrings::text("app.ledger.export.button"), {"*.csv"}});
    if (!file)
        co_return;
    // A separate owner of the store, so the read can finish even if the environment is released
    // meanwhile.
    const std::shared_ptr<LedgerStore> ledger = environment->ledger;
    std::optional<std::string> failure;
    try {
        // The start is the Unix epoch, and ledgerExportLimit caps the request at 1'000'000
        // entries.
        const std::vector<LedgerEntry> entries = co_await ledger->entries(Timestamp(0), ledgerExportLimit);
        // Reached only once the entries are read and the CSV text is complete in memory, so a
        // failed read leaves an existing file at the chosen path as it was.
        replaceFileDurably(*file, std::string_view(LedgerExport::csv(entries)));
    } catch (...) {
        failure = currentErrorDescription();
    }
    if (failure) {
        logger.error("Ledger export failed: {}", publicValue(*failure));
        co_return;
    }
    revealInFileManager({FileURL::fromPath(*file, false)});
}

} // namespace tavlo
