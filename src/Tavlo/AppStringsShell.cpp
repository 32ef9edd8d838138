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
    // Button of the dialog that picks a backup to restore.
    AppString{"app.restore.choose.button", "Restore", "Geri Yükle"},
    // Alert title before restoring a backup.
    AppString{"app.restore.confirm.title", "Restore this backup?", "Bu yedek geri yüklensin mi?"},
    // Button that restores the chosen backup and restarts.
    AppString{"app.restore.confirm.button", "Restore and Restart", "Geri Yükle ve Yeniden Başlat"},
    // Message of the folder dialog that saves a diagnostics bundle (no clip content).
    AppString{"app.diagnostics.choose.message", "Choose where to save the diagnostics. They hold no clip content.",
              "Tanılama bilgilerinin kaydedileceği yeri seçin. Hiçbir klip içeriği yoktur."},
    // Button of the folder dialog that saves diagnostics.
    AppString{"app.diagnostics.choose.button", "Save Diagnostics", "Tanılamayı Kaydet"},
    // Default file name of the exported Privacy Ledger.
    AppString{"app.ledger.export.fileName", "Tavlo Privacy Ledger.csv", "Tavlo Gizlilik Kaydı.csv"},
    // Button of the save dialog that exports the ledger.
    AppString{"app.ledger.export.button", "Export", "Dışa Aktar"},
    // The prompt before a program that asked over D-Bus gets the text of sensitive clips: its
    // window title, its question (with the program's file name), what happened (with the program's
    // path and process number), the advice, and its three buttons.
    AppString{"app.consent.window.title", "Sensitive Clips Requested", "Hassas Klipler İsteniyor"},
    AppString{"app.consent.title %@", "Allow \u201c%@\u201d to read sensitive clips?", "\u201c%@\u201d hassas klipleri okuyabilsin mi?"},
    AppString{"app.consent.body %@ %@",
              "The program %@ (process %@) asked Tavlo over D-Bus for the text of sensitive clips, such as passwords and keys.",
              "%@ programı (süreç %@) D-Bus üzerinden Tavlo'dan parolalar ve anahtarlar gibi hassas kliplerin metnini istedi."},
    AppString{"app.consent.advice",
              "Allow it only if you started this program for that. Without an answer within 20 seconds, Tavlo denies it.",
              "Yalnızca bu programı bunun için siz başlattıysanız izin verin. 20 saniye içinde yanıt verilmezse Tavlo reddeder."},
    // Shown when the program is a shell or a script interpreter, named twice.
    AppString{"app.consent.sharedIdentity %@ %@",
              "Tavlo knows a program by the file it runs, and every %@ script runs the same file: allowing this one allows any %@ "
              "program.",
              "Tavlo bir programı çalıştırdığı dosyayla tanır ve her %@ betiği aynı dosyayı çalıştırır: buna izin vermek her %@ "
              "programına izin verir."},
    // Shown in a prompt that lets a secret out or changes clips, where Tavlo cannot tell the
    // user's clicks from a program's: no click answers it.
    AppString{"app.prompt.keysOnly",
              "Tavlo cannot tell your clicks from a program's here: press Tab to choose a button and Space to press it.",
              "Tavlo burada sizin tıklamalarınızı bir programınkilerden ayırt edemiyor: bir düğme seçmek için Tab'a, basmak "
              "için Boşluk'a basın."},
    AppString{"app.consent.deny", "Deny", "Reddet"},
    AppString{"app.consent.allowOnce", "Allow Once", "Bir Kez İzin Ver"},
    AppString{"app.consent.allowUntilQuit", "Allow Until Tavlo Quits", "Tavlo Kapanana Dek İzin Ver"},
};

} // namespace

std::span<const AppString> shellTable()
{
    return shellStrings;
}

} // namespace tavlo::AppStrings
