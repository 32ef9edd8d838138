// The texts of the shell's windows, alerts and dialogs.
#include "Tavlo/AppStrings.h"

#include <array>

namespace tavlo::AppStrings {

namespace {

constexpr std::array shellStrings{
    // Alert title when a tavlo:// link asks to paste, delete or change clips.
    AppString{"app.url.confirm.title", "Allow this link to change your clips?", "Bu bağlantı kliplerinizi değiştirebilsin mi?"},
    // Alert text when a tavlo:// link asks to paste, delete or change clips.
    AppString{"app.url.confirm.message", "A tavlo:// link wants to paste, delete or change clips in your history.",
              "Bir tavlo:// bağlantısı geçmişinizdeki klipleri yapıştırmak, silmek ya da değiştirmek istiyor."},
    // Button that lets a tavlo:// link run.
    AppString{"app.common.allow", "Allow", "İzin Ver"},
    // Button that dismisses an alert or a file dialog.
    AppString{"app.common.cancel", "Cancel", "Vazgeç"},
    // Message of the folder dialog that installs the tavlo command-line tool.
    AppString{"app.cli.choose.message", "Choose a folder on your command search path for the tavlo command.",
              "tavlo komutu için komut arama yolunuzdaki bir klasörü seçin."},
    // Button of the folder dialog that installs the tavlo tool.
    AppString{"app.cli.choose.button", "Install Here", "Buraya Kur"},
    // Button of the dialog that picks an app to exclude.
    AppString{"app.chooseApp.button", "Exclude App", "Uygulamayı Hariç Tut"},
    // Button of the dialog that picks a backup to restore.
    AppString{"app.restore.choose.button", "Restore", "Geri Yükle"},
    // Alert title before restoring a backup.
    AppString{"app.restore.confirm.title", "Restore this backup?", "Bu yedek geri yüklensin mi?"},
    // Button that restores the chosen backup and restarts.
    AppString{"app.restore.confirm.button", "Restore and Restart", "Geri Yükle ve Yeniden Başlat"},
    // Message of the folder dialog that saves a diagnostics bundle (no clip content).
    AppString{"app.diagnostics.choose.message",
              "Choose where to save the diagnostics. They hold no clip content.",
              "Tanılama bilgilerinin kaydedileceği yeri seçin. Hiçbir klip içeriği yoktur."},
    // Button of the folder dialog that saves diagnostics.
    AppString{"app.diagnostics.choose.button", "Save Diagnostics", "Tanılamayı Kaydet"},
    // Default file name of the exported Privacy Ledger.
    AppString{"app.ledger.export.fileName", "Tavlo Privacy Ledger.csv", "Tavlo Gizlilik Kaydı.csv"},
    // Button of the save dialog that exports the ledger.
    AppString{"app.ledger.export.button", "Export", "Dışa Aktar"},
    // Title of the onboarding window.
    AppString{"app.window.onboarding.title", "Welcome to Tavlo", "Tavlo'ya Hoş Geldiniz"},
    // The onboarding window's one button: finishes onboarding and starts keeping what you copy.
    AppString{"app.onboarding.start", "Start capturing", "Kaydetmeye başla"},
    // Heading of the window shown when the history cannot be opened.
    AppString{"app.recovery.heading", "Tavlo needs your help", "Tavlo'nun yardımınıza ihtiyacı var"},
    // The history file exists but cannot be read.
    AppString{"app.recovery.damaged", "Your clipboard history is damaged and cannot be opened.",
              "Pano geçmişiniz hasar görmüş ve açılamıyor."},
    // The history file is gone although backups exist.
    AppString{"app.recovery.missing", "Your clipboard history is missing, but backups of it exist.",
              "Pano geçmişiniz kayıp, ancak yedekleri var."},
    // The newest sound backup; the argument is its date and time.
    AppString{"app.recovery.backupFrom %@", "The newest sound backup is from %@.", "Sağlam olan en yeni yedek %@ tarihli."},
    // No backup could be restored.
    AppString{"app.recovery.noBackup", "There is no sound backup to restore.", "Geri yüklenebilecek sağlam bir yedek yok."},
    // Restoring the backup failed.
    AppString{"app.recovery.restoreFailed", "The backup could not be restored. Try again or choose another way.",
              "Yedek geri yüklenemedi. Yeniden deneyin ya da başka bir yol seçin."},
    // Setting the damaged history aside failed.
    AppString{"app.recovery.startEmptyFailed", "The damaged history could not be set aside. Try again or quit.",
              "Hasarlı geçmiş kenara alınamadı. Yeniden deneyin ya da çıkın."},
    // Button that restores the newest backup.
    AppString{"app.recovery.restore", "Restore Backup", "Yedeği Geri Yükle"},
    // Button that keeps the damaged file in the Backups folder and starts with an empty history.
    AppString{"app.recovery.startEmpty", "Start Empty", "Boş Başla"},
    // Button that quits without changing anything.
    AppString{"app.recovery.quit", "Quit", "Çık"},
};

} // namespace

std::span<const AppString> shellTable()
{
    return shellStrings;
}

} // namespace tavlo::AppStrings
