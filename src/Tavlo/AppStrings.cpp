/*
 * Looks up the program's texts by key in compiled-in tables and returns them in the language
 * chosen for the process. text() and format() both go through find(), so they treat a missing key
 * alike. The tables are constant and the language is settled once, which leaves no state that
 * changes after the first lookup.
 */
#include "Tavlo/AppStrings.h"

#include "Platform/Text/FilledText.h"
#include "Platform/Text/MessageLanguage.h"

#include <algorithm>
#include <array>

namespace tavlo::AppStrings {

namespace {

// A linear search, launch table first, so a key present in both tables would get the launch
// wording. The pointer refers to static storage and stays valid for the whole run; null means no
// table has the key.
const AppString* find(std::string_view key)
{
    for (const auto table : {launchTable(), shellTable()}) {
        const auto found = std::find_if(table.begin(), table.end(), [&](const AppString& entry) { return entry.key == key; });
        if (found != table.end())
            return &*found;
    }
    return nullptr;
}

} // namespace

const std::string& language()
{
    // The override is handed over before any text is read and the variables do not change while
    // the program runs, so the first answer holds for the whole run.
    static const std::string chosen = MessageLanguage::current();
    return chosen;
}

std::string text(std::string_view key)
{
    const AppString* entry = find(key);
    if (!entry)
        return std::string(key);
    // Turkish is chosen for exactly "tr"; any other language value reads as English.
    return std::string(language() == "tr" ? entry->turkish : entry->english);
}

// The placeholders are part of the key, so callers must write the key in full:
// "app.restore.confirm.message %@", not the part before the space. A key that is not found is
// filled itself, so its arguments still show in the result.
std::string format(std::string_view key, std::initializer_list<std::string_view> arguments)
{
    return filledText(text(key), arguments);
}

std::span<const AppString> launchTable()
{
    // Static because the returned span only points at the array, and so do the pointers find()
    // hands out; an ordinary local would be gone on return. In a translation, placeholders are
    // filled by position, so both wordings need the arguments in the same order.
    static constexpr AppString table[]{
        {"app.selftest.sample", "Tavlo is ready.", "Tavlo hazır."},
        {"app.window.settings.title", "Settings", "Ayarlar"},
        {"app.window.ledger.title", "Privacy Ledger", "Gizlilik Kaydı"},
        {"app.restore.confirm.message %@",
         "Restore the backup from %@? Tavlo will quit and open again with that history; your current history is kept in the Backups "
         "folder.",
         "%@ tarihli yedek geri yüklensin mi? Tavlo kapanıp bu geçmişle yeniden açılacak; şu anki geçmişiniz Yedekler klasöründe "
         "saklanır."},
        {"app.restore.done.title", "Backup restored", "Yedek geri yüklendi"},
        {"app.restore.done.message", "Tavlo restored your backup. The previous history was kept in the Backups folder.",
         "Tavlo yedeğinizi geri yükledi. Önceki geçmiş Yedekler klasöründe saklandı."},
        {"app.common.ok", "OK", "Tamam"},
        {"app.common.quit", "Quit", "Çık"},
        {"app.instance.newer.title", "A newer Tavlo is already running", "Daha yeni bir Tavlo zaten çalışıyor"},
        {"app.instance.newer.message", "This copy of Tavlo is older than the one running, so it quits.",
         "Tavlo'nun bu kopyası çalışandan daha eski olduğu için kapanıyor."},
        {"app.instance.libraryInUse.title", "Tavlo is already running with this history", "Tavlo bu geçmişle zaten çalışıyor"},
        {"app.instance.libraryInUse.message %@ %@",
         "Another Tavlo (process %@, display %@) is using this history, so this copy quits without touching it. Quit the other one "
         "first, or start this one with another data folder (--data-dir).",
         "Başka bir Tavlo (işlem %@, ekran %@) bu geçmişi kullanıyor; bu kopya ona dokunmadan kapanıyor. Önce diğerinden çıkın ya "
         "da bunu başka bir veri klasörüyle (--data-dir) başlatın."},
        {"app.instance.libraryInUse.unknown", "unknown", "bilinmiyor"},
        {"app.launch.failed.title", "Tavlo cannot open its history", "Tavlo geçmişini açamıyor"},
    };
    return table;
}

} // namespace tavlo::AppStrings
