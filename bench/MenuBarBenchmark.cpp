// Opening the tray menu: describing it from a reading of the models and making it into a QMenu,
// with 20 recent clips, 10 pinboards of 10 clips and 15 snippets, their thumbnails already cached.
// The baseline fills the same QMenu with as many plain actions. Each opening is timed; p50 and p95
// are reported. Offscreen.
#include "BenchSupport.h"
#include "TavloMenuBarUI/MenuBarItemImages.h"
#include "TavloMenuBarUI/MenuBarMenu.h"
#include "TavloMenuBarUI/MenuBarMenuContent.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <chrono>

namespace tavlo {
namespace {

// QApplication keeps referring to argc and argv for as long as it lives, so they are static rather
// than locals of the first call. The platform variable has to be set before the constructor runs,
// which reads it. Later calls return the same instance, since Qt allows only one per process.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "benchmark";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// Equal numbers give equal ids, so a clip's thumbnail can be stored knowing only its number. The
// number fills the last four bytes, highest first: 10'003 is 0x2713, which puts 0x27 in byte 14
// and 0x13 in byte 15.
UUID numbered(std::uint32_t number)
{
    UUID::Bytes bytes{};
    bytes[0] = 0xB0;
    for (int index = 0; index < 4; ++index)
        bytes[15 - index] = static_cast<std::uint8_t>(number >> (8 * index));
    return UUID(bytes);
}

// Numbers divisible by four become images, the rest text; the fixture repeats this test when it
// stores thumbnails, so the two must change together. A higher number gives an earlier time, so
// clips added in counting order run from newest to oldest.
ClipSummary clip(std::uint32_t number)
{
    const bool picture = number % 4 == 0;
    return ClipSummary{.id = ClipID(numbered(number)),
                       .kind = picture ? ContentKind::image : ContentKind::text,
                       .title = std::nullopt,
                       .previewText = "A clip of some length that the menu shortens, number " + std::to_string(number),
                       .primaryFacet = std::nullopt,
                       .sourceApp = std::nullopt,
                       .createdAt = Timestamp(1'700'000'000'000 - number),
                       .lastUsedAt = Timestamp(1'700'000'000'000 - number),
                       .copyCount = 1,
                       .isPinned = false,
                       .sensitivity = Sensitivity::none,
                       .byteSize = 64,
                       .thumbnailKey = std::nullopt,
                       .expiresAt = std::nullopt,
                       .hasRecognizedText = false,
                       .isLocked = false,
                       .isEdited = false};
}

// Members are made in the order they are declared and destroyed in reverse, so the menu goes
// before the images. The rendering points at the fixture's own images, so a fixture must stay
// where it was built.
struct Fixture {
    Fixture()
    {
        // Runs on through both loops so that no clip id repeats: 1 to 20 are the recent clips, 21
        // to 120 those on the boards. Boards count from 10'000 and snippets from 20'000, clear of
        // that range.
        std::uint32_t next = 1;
        for (int i = 0; i < 20; ++i)
            inputs.recentClips.push_back(clip(next++));
        for (std::uint32_t board = 0; board < 10; ++board) {
            const PinboardID id(numbered(10'000 + board));
            inputs.pinboards.push_back(Pinboard{.id = id,
                                                .name = "Board " + std::to_string(board),
                                                .colorToken = std::nullopt,
                                                .symbolName = std::nullopt,
                                                .sortOrder = static_cast<double>(board),
                                                .rule = std::nullopt,
                                                .sort = {}});
            for (int i = 0; i < 10; ++i)
                inputs.pinboardClips[id].push_back(clip(next++));
        }
        for (std::uint32_t n = 0; n < 15; ++n)
            inputs.snippets.push_back(Snippet{.id = SnippetID(numbered(20'000 + n)),
                                              .title = "Snippet " + std::to_string(n),
                                              .body = "",
                                              .abbreviation = "s" + std::to_string(n),
                                              .folder = std::nullopt,
                                              .useCount = static_cast<std::int64_t>(n),
                                              .modifiedAt = Timestamp(n)});
        QImage picture(64, 48, QImage::Format_ARGB32);
        // A QImage made from a size alone has uninitialized pixels until it is filled.
        picture.fill(Qt::darkCyan);
        // Here next is 121, one past the last clip, so the 30 multiples of four from 4 to 120 get
        // a thumbnail.
        for (std::uint32_t n = 1; n < next; ++n)
            if (n % 4 == 0)
                images.storeThumbnail(picture, ClipID(numbered(n)));
        rendering.images = &images;
        rendering.loadThumbnail = [](const ClipSummary&, QAction*) {};
    }

    // First: the menu below is a widget, which needs the application before it is made.
    QApplication& app = application();
    MenuBarMenuContent::Inputs inputs;
    MenuBarMenuContent::Context context{MenuBarStrings{Locale("en_US"), {}}, 1'700'000'000, std::nullopt, nullptr};
    MenuBarItemImages images;
    MenuBarMenuRendering rendering;
    MenuBarMenu menu;
};

// Counts through submenus at any depth. An item with two alternates and a submenu of three plain
// items gives 1 + 2 + 3 = 6; an empty list gives 0.
std::size_t countEntries(const std::vector<MenuBarMenuItem>& items)
{
    std::size_t count = 0;
    for (const MenuBarMenuItem& item : items)
        count += 1 + item.alternates.size() + (item.submenu ? countEntries(*item.submenu) : 0);
    return count;
}

// Sorts the caller's vector in place, so the order of the runs is lost.
void report(benchmark::State& state, std::vector<double>& milliseconds)
{
    std::ranges::sort(milliseconds);
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

void BM_RebuildAndPopulate(benchmark::State& state)
{
    Fixture fixture;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<MenuBarMenuItem> items = MenuBarMenuContent::items(fixture.inputs, fixture.context);
        fixture.menu.populate(items, fixture.rendering);
        // The clock is read before push_back stores the value, so growth of the vector and the
        // counting below stay out of the percentiles, though the library's own time includes them.
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.counters["entries"] = static_cast<double>(countEntries(items));
    }
    report(state, milliseconds);
}

// Submenu entries are flattened into one level here. Clearing is timed too: the first run clears
// an empty menu, each later one the actions of the run before.
void BM_PlainActionsBaseline(benchmark::State& state)
{
    Fixture fixture;
    const std::size_t count = countEntries(MenuBarMenuContent::items(fixture.inputs, fixture.context));
    // Must come after the fixture, which makes the application that a widget needs.
    QMenu menu;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        menu.clear();
        for (std::size_t i = 0; i < count; ++i)
            menu.addAction(QStringLiteral("Plain action %1").arg(i));
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["entries"] = static_cast<double>(count);
    report(state, milliseconds);
}

// The fixed count gives each percentile 200 samples, so about ten lie above p95.
BENCHMARK(BM_RebuildAndPopulate)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PlainActionsBaseline)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
