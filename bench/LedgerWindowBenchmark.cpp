// The Privacy Ledger window, offscreen, over 5,000 entries of one day: one key typed into its
// search field until the list is updated and repainted, beside a reset of a plain list model of
// the same 5,000 rows without filtering; and the window's open to its first paint. Keystroke times
// are also reported as their 95th percentile (p95_ms).
#include "OffscreenQtApplication.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/PrivacyLedgerView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace tavlo {
namespace {

constexpr std::int64_t openedAt = 1781085600000; // 2026-06-10 13:00 in Istanbul
constexpr int entryCount = 5'000;

std::vector<LedgerEntry> dayOfEntries()
{
    using Kind = LedgerEntry::Kind;
    const Kind kinds[] = {Kind::captured, Kind::pasted, Kind::skippedConcealed, Kind::masked, Kind::networkRequest, Kind::deleted};
    std::vector<LedgerEntry> entries;
    for (int index = 0; index < entryCount; ++index) {
        const Kind kind = kinds[index % std::size(kinds)];
        entries.push_back(LedgerEntry{kind, Timestamp(openedAt - index * 9'000LL), std::nullopt,
                                      index % 3 == 0 ? std::optional<std::string>("org.gnome.TextEditor") : std::nullopt,
                                      kind == Kind::networkRequest ? std::optional<std::string>("updates.example.com") : std::nullopt});
    }
    return entries;
}

struct Window {
    ManualExecutor main;
    std::shared_ptr<LedgerModel> ledger = std::make_shared<LedgerModel>(dayOfEntries());
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();

    std::unique_ptr<settingsui::PrivacyLedgerView> open()
    {
        auto view = std::make_unique<settingsui::PrivacyLedgerView>(
            settingsui::PrivacyLedgerView::Services{ledger, preferences, {}, &main},
            settingsui::PrivacyLedgerView::Moment{Timestamp(openedAt), "Europe/Istanbul"}, Locale("en_US"));
        view->resize(720, 560);
        return view;
    }
    ~Window() { main.runUntilIdle(); }
};

// Types the word and takes it back again, a key at a time, timing each key to its repaint. The
// events posted meanwhile run first, as the event loop runs them before the next frame: a list view
// lays its rows out on such a posted event after its model changes.
template <typename Key> void typeKeys(benchmark::State& state, QWidget& shown, Key key)
{
    const QString word = QStringLiteral("copy");
    std::vector<double> milliseconds;
    int position = 0;
    bool adding = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        key(adding ? word.mid(position, 1) : QString());
        QCoreApplication::processEvents();
        shown.repaint();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        position += adding ? 1 : -1;
        if (position == word.size() || position == 0)
            adding = !adding;
    }
    std::ranges::sort(milliseconds);
    state.counters["p95_ms"] = milliseconds.empty() ? 0 : milliseconds[milliseconds.size() * 95 / 100];
}

void BM_SearchKeystroke(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    Window window;
    auto view = window.open();
    view->show();
    auto* field = view->findChild<QLineEdit*>("settings.ledger.search");
    typeKeys(state, *view, [field](const QString& text) {
        QKeyEvent press(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Backspace : Qt::Key_C, Qt::NoModifier, text);
        QApplication::sendEvent(field, &press);
    });
    state.counters["rows"] = view->list()->model()->rowCount();
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_Baseline_ResetOfThePlainRows(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    QStringList rows;
    for (int row = 0; row < entryCount; ++row)
        rows << QStringLiteral("1:%1 PM, Saved, Saved a copy from Text Editor").arg(row % 60);
    QListView list;
    auto* model = new QStringListModel(&list);
    list.setModel(model);
    list.resize(720, 560);
    list.show();
    typeKeys(state, list, [model, &rows](const QString&) { model->setStringList(rows); });
}
BENCHMARK(BM_Baseline_ResetOfThePlainRows)->Unit(benchmark::kMillisecond);

void BM_OpenToFirstPaint(benchmark::State& state)
{
    offscreenQtApplication<QApplication>();
    Window window;
    for (auto _ : state) {
        auto view = window.open();
        view->show();
        view->repaint();
    }
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
