/*
 * Finds the tool's messages by key in one constant table and returns the English or the Turkish
 * wording. A lookup goes through text, which searches the keys first and asks for the language
 * only once an entry is found; format builds on text and then fills in the arguments. The language
 * is worked out on the first successful lookup and kept for the rest of the process, so one run
 * never mixes the two. Both wordings sit side by side in each entry, so a message is added or
 * changed in one place.
 */
#include "TavloTool/ToolTexts.h"

#include "Platform/Text/FilledText.h"
#include "Platform/Text/MessageLanguage.h"

#include <algorithm>

namespace tavlo::ToolTexts {

namespace {

// Each entry is key, English, Turkish, matched by position. The "%@" marks belong to the key, so a
// caller has to write them too. Both wordings need the same marks in the same order, since
// arguments are filled in by order alone: "tool.range %@ %@ %@ %@" takes name, lowest, highest and
// given value in either language. Command names, options and shape names stay as typed in the
// Turkish, because the user has to type them that way. Inside the raw strings each space and line
// break is printed as it stands; "tool.usage" ends with its own line break, the other entries have
// none.
constexpr ToolText toolTexts[]{
    {"tool.usage", R"(Usage: tavlo [--data-dir FOLDER] [--timeout SECONDS] COMMAND [ARGUMENTS]

Drives the running Tavlo. Sensitive clips are listed without their text and never pasted or shown.

Commands:
  ping                       check that Tavlo is running
  paste [N | CLIP] [--shape SHAPE] [--transform ID]...
                             paste the Nth newest clip that is not sensitive (1 by default, at
                             most 1000) or the clip with that identifier; SHAPE is original,
                             plainText, markdown, html, codeBlock, quote, titledLink or file
  push [TEXT...]             make a clip of the words, or of standard input without any
  pop                        print the newest plain clip's text and delete the clip
  queue add TEXT...          add the texts to the paste queue
  queue next                 paste the next entry of the paste queue
  queue clear                empty the paste queue
  pause [MINUTES]            pause capture for 1 to 1440 minutes, or until resumed
  resume                     resume capture
  open [QUERY...]            open the panel, searching for the query
  delete CLIP...             delete the clips
  clear-history              erase the history
  history [--limit N] [--board BOARD] [--since TIME] [QUERY...]
                             list the newest clips (20 by default, at most 10000), or the clips
                             the query finds;
                             TIME is YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] (local time) or
                             milliseconds since 1970
  clip N | CLIP              show the Nth newest clip (N at most 10000) or the clip with that
                             identifier
  content CLIP               print the clip's text, or write the bytes of its first stored format
  pinboards                  list the pinboards and the number of their clips
  doctor                     print Tavlo's diagnostics report
  shortcut ACTION            do what the global shortcut of ACTION does (skipInQueue,
                             toggleQueueCollect, captureSelection, ...): for a compositor's
                             binding, where Tavlo's own shortcuts see no keys

Options:
  --help                     print this text
  --data-dir FOLDER          talk to the Tavlo running with this data folder
  --timeout SECONDS          how long to wait for an answer (10 by default)

Each clip is printed on one line: its identifier, kind and text, separated by tabs.

Exit status: 0 done, 1 Tavlo refused the request (its code and message go to standard error),
2 usage error, 3 Tavlo is not running, 4 the request could not be sent or answered, 5 Tavlo
holds the pushed text in memory until its library can store it again (automation.copy_held):
it is stored by itself then, so do not send it again.
)",
     R"(Kullanım: tavlo [--data-dir KLASÖR] [--timeout SANİYE] KOMUT [ARGÜMANLAR]

Çalışan Tavlo'yu yönetir. Hassas öğeler metinleri olmadan listelenir; hiçbir zaman yapıştırılmaz ya da gösterilmez.

Komutlar:
  ping                       Tavlo'nun çalıştığını denetler
  paste [N | ÖĞE] [--shape BİÇİM] [--transform KİMLİK]...
                             hassas olmayan en yeni N. öğeyi (varsayılan 1, en çok 1000) ya da
                             bu kimliğe sahip öğeyi yapıştırır; BİÇİM original, plainText,
                             markdown, html, codeBlock, quote, titledLink ya da file olabilir
  push [METİN...]            sözcüklerden, sözcük verilmezse standart girdiden bir öğe oluşturur
  pop                        en yeni düz metin öğesinin metnini yazdırır ve öğeyi siler
  queue add METİN...         metinleri yapıştırma kuyruğuna ekler
  queue next                 yapıştırma kuyruğundaki sıradaki girdiyi yapıştırır
  queue clear                yapıştırma kuyruğunu boşaltır
  pause [DAKİKA]             kaydetmeyi 1 ile 1440 dakika arası bir süre ya da sürdürülene dek
                             duraklatır
  resume                     kaydetmeyi sürdürür
  open [SORGU...]            paneli açar ve sorguyu arar
  delete ÖĞE...              öğeleri siler
  clear-history              geçmişin tamamını siler
  history [--limit N] [--board PANO] [--since ZAMAN] [SORGU...]
                             en yeni öğeleri (varsayılan 20, en çok 10000) ya da sorgunun
                             bulduğu öğeleri listeler;
                             ZAMAN YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] (yerel saat) ya da
                             1970'ten bu yana geçen milisaniye olabilir
  clip N | ÖĞE               en yeni N. öğeyi (N en çok 10000) ya da bu kimliğe sahip öğeyi
                             gösterir
  content ÖĞE                öğenin metnini yazdırır ya da saklanan ilk biçiminin baytlarını yazar
  pinboards                  panoları ve her birindeki öğe sayısını listeler
  doctor                     Tavlo'nun tanılama raporunu yazdırır
  shortcut İŞLEM             İŞLEM için atanan genel kısayolun yaptığını yapar (skipInQueue,
                             toggleQueueCollect, captureSelection, ...): Tavlo'nun kendi
                             kısayollarının tuşları göremediği yerde bileşik yöneticinin tuş
                             ataması için

Seçenekler:
  --help                     bu metni yazdırır
  --data-dir KLASÖR          bu veri klasörüyle çalışan Tavlo ile konuşur
  --timeout SANİYE           yanıt için ne kadar bekleneceği (varsayılan 10)

Her öğe tek satırda yazdırılır: kimliği, türü ve metni, aralarında sekmeyle.

Çıkış durumu: 0 tamamlandı, 1 Tavlo isteği reddetti (kodu ve iletisi standart hataya yazılır),
2 kullanım hatası, 3 Tavlo çalışmıyor, 4 istek gönderilemedi ya da yanıtlanamadı, 5 Tavlo
gönderilen metni kitaplığı yeniden saklayabilene dek bellekte tutuyor (automation.copy_held):
metin o zaman kendiliğinden saklanır, yeniden göndermeyin.
)"},
    // After every usage error.
    {"tool.usage.hint", "Run \"tavlo --help\" for the commands.", "Komutlar için \"tavlo --help\" çalıştırın."},

    // An argument the command line ends before.
    {"tool.missing.argument", "missing argument", "bir argüman eksik"},
    {"tool.missing.option", "missing option", "seçenek eksik"},
    {"tool.missing.command", "missing command", "komut eksik"},
    {"tool.missing.folder", "missing folder after --data-dir", "--data-dir seçeneğinden sonra klasör eksik"},
    {"tool.missing.seconds", "missing seconds after --timeout", "--timeout seçeneğinden sonra saniye eksik"},
    {"tool.missing.shape", "missing shape after --shape", "--shape seçeneğinden sonra biçim eksik"},
    {"tool.missing.transform", "missing transform after --transform", "--transform seçeneğinden sonra dönüştürme eksik"},
    {"tool.missing.limit", "missing number after --limit", "--limit seçeneğinden sonra sayı eksik"},
    {"tool.missing.board", "missing pinboard after --board", "--board seçeneğinden sonra pano eksik"},
    {"tool.missing.since", "missing time after --since", "--since seçeneğinden sonra zaman eksik"},
    {"tool.missing.queueAction", "missing queue action (add, next or clear)", "kuyruk işlemi eksik (add, next ya da clear)"},
    {"tool.missing.minutes", "missing minutes", "dakika eksik"},
    {"tool.missing.clipPositionOrIdentifier", "missing clip position or identifier", "öğenin sırası ya da kimliği eksik"},
    {"tool.missing.clipIdentifier", "missing clip identifier", "öğe kimliği eksik"},
    {"tool.missing.deletedClip", "missing clip identifier for delete", "delete komutu için öğe kimliği eksik"},
    {"tool.missing.shortcutAction", "missing shortcut action", "kısayol işlemi eksik"},

    // Arguments the tool cannot use.
    {"tool.unexpected %@ %@", "unexpected argument \"%@\" for %@", "\"%@\" argümanı %@ komutunda beklenmiyor"},
    {"tool.unknown.option %@", "unknown option \"%@\"", "bilinmeyen seçenek: \"%@\""},
    {"tool.unknown.command %@", "unknown command \"%@\"", "bilinmeyen komut: \"%@\""},
    {"tool.unknown.shape %@", "unknown shape \"%@\"", "bilinmeyen biçim: \"%@\""},
    {"tool.unknown.queueAction %@", "unknown queue action \"%@\" (add, next or clear)",
     "bilinmeyen kuyruk işlemi: \"%@\" (add, next ya da clear)"},
    // What the number is, the lowest and highest it may be, and what was given.
    {"tool.range %@ %@ %@ %@", "%@ must be a whole number from %@ to %@, not \"%@\"",
     "%@, %@ ile %@ arasında bir tam sayı olmalı; \"%@\" olamaz"},
    {"tool.range.position", "the clip's position", "öğenin sırası"},
    {"tool.range.pause", "the pause in minutes", "dakika cinsinden duraklama süresi"},
    {"tool.notClip %@", "\"%@\" is not a clip identifier (8-4-4-4-12 hexadecimal digits)",
     "\"%@\" bir öğe kimliği değil (8-4-4-4-12 onaltılık basamak)"},
    {"tool.notTime %@", "\"%@\" is not a time: use YYYY-MM-DD, YYYY-MM-DDTHH:MM or milliseconds since 1970",
     "\"%@\" bir zaman değil: YYYY-MM-DD, YYYY-MM-DDTHH:MM ya da 1970'ten bu yana geçen milisaniye kullanın"},
    {"tool.timeout %@", "--timeout takes a number of seconds from 0 to 86400, not \"%@\"",
     "--timeout 0 ile 86400 arasında bir saniye sayısı alır; \"%@\" olamaz"},
    {"tool.input.tooLarge", "the text on standard input is larger than the 16 MiB a request can carry",
     "standart girdideki metin, bir isteğin taşıyabileceği 16 MiB sınırından büyük"},
    // The reason the system gave.
    {"tool.input.unreadable %@", "could not read the text on standard input: %@", "standart girdideki metin okunamadı: %@"},

    // In a listing, in place of a sensitive clip's text.
    {"tool.clip.sensitive", "(sensitive)", "(hassas)"},

    // What went wrong on the way to the application and back.
    {"tool.notRunning %@", "Tavlo is not running (nothing answers at %@).", "Tavlo çalışmıyor (şu adreslerde yanıt veren yok: %@)."},
    {"tool.noSocketPath", "no usable socket path", "kullanılabilir bir soket yolu yok"},
    {"tool.socketPathTooLong %@", "the socket path is too long for a socket address (%@ bytes); use a data folder with a shorter path.",
     "soket yolu bir soket adresi için fazla uzun (%@ bayt); yolu daha kısa bir veri klasörü kullanın."},
    {"tool.otherUser %@", "the Tavlo at %@ runs as another user; nothing was sent.",
     "%@ adresindeki Tavlo başka bir kullanıcı olarak çalışıyor; hiçbir şey gönderilmedi."},
    {"tool.timedOut %@", "Tavlo did not answer within %@ s; try again or raise --timeout.",
     "Tavlo %@ saniye içinde yanıt vermedi; yeniden deneyin ya da --timeout değerini artırın."},
    {"tool.closed", "Tavlo closed the connection without answering; it may be busy, try again.",
     "Tavlo bağlantıyı yanıt vermeden kapattı; meşgul olabilir, yeniden deneyin."},
    {"tool.tooLarge", "the message is larger than the 16 MiB one request or answer can carry.",
     "ileti, bir istek ya da yanıtın taşıyabileceği 16 MiB sınırından büyük."},
    {"tool.malformed", "the answer was not understood; check that the tavlo tool matches the app version.",
     "yanıt anlaşılamadı; tavlo aracının uygulamanın sürümüyle eşleştiğini denetleyin."},
    // The system call, and the reason the system gave.
    {"tool.systemFailed %@ %@", "%@ failed: %@.", "%@ çağrısı başarısız oldu: %@."},
};

// Chooses between the table's two languages. Only the exact value "tr" selects Turkish; for any
// other language, "de" for instance, the answer is false and the user reads English, so callers
// have no third case to handle. The static is initialised on the first call, not at program start,
// so a run that looks up no text does not pay for finding the language.
bool speaksTurkish()
{
    // The variables do not change while the tool runs, so the first answer holds.
    static const bool turkish = MessageLanguage::current() == "tr";
    // From the second call on this only reads the stored answer, so asking again for each message
    // costs next to nothing.
    return turkish;
}

} // namespace

// Gives the whole table, both languages included, in the order it is written. Nothing is copied:
// the span and the views in it refer to constant data that lives as long as the program. Reading
// it does not settle the language, so a caller can compare the English and Turkish of each entry
// whatever the environment says.
std::span<const ToolText> table()
{
    // The span takes its length from the array's type, so an added or removed entry needs no count
    // changed here.
    return toolTexts;
}

// For a known key the view points at a string literal and stays valid for the whole run. For an
// unknown key the caller's own view comes back, which lasts only as long as the string behind it,
// so a key built at run time must outlive the result. With English chosen, "tool.missing.limit"
// gives "missing number after --limit", while a key missing from the table, such as
// "tool.missing.colour", gives those same characters back.
std::string_view text(std::string_view key)
{
    // Compares the whole key with each entry in turn, so the table needs no sorting, and if two
    // entries had the same key the first would win. Nothing matches by prefix: "tool.timeout" does
    // not find "tool.timeout %@", and "tool.usage" is not confused with "tool.usage.hint". A run
    // reads few texts, so a walk over this short table is enough.
    const auto found = std::ranges::find(toolTexts, key, &ToolText::key);
    // This has to come before the entry is read, since the end iterator refers to no entry.
    // Leaving here also means that an unknown key never causes the language to be worked out.
    if (found == std::end(toolTexts))
        return key;
    // There is no fallback from one language to the other: the chosen column is returned as it is.
    // An entry with its Turkish left out would still compile and would read as an empty message
    // for Turkish users.
    return speaksTurkish() ? found->turkish : found->english;
}

// The result owns its characters, unlike that of text. An argument may itself come from the table:
// with the text of "tool.range.pause", "1", "1440" and "0", the key "tool.range %@ %@ %@ %@" reads
// in English: the pause in minutes must be a whole number from 1 to 1440, not "0". Pass the
// arguments in the order of the marks.
std::string format(std::string_view key, std::initializer_list<std::string_view> arguments)
{
    // The wording is chosen first and filled afterwards. An unknown key comes back from text with
    // its marks still in it, so the arguments are filled into the key and remain visible in the
    // output.
    return filledText(text(key), arguments);
}

} // namespace tavlo::ToolTexts
