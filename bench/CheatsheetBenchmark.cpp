// The shortcut sheet's two costs that a user feels.
// BM_FilterKeystroke: one keystroke in the cheatsheet window's filter (typing a letter, then
// deleting it) until the window is painted again, once, into its backing store at a display scale of 2,
// with 50 item shortcuts bound; BM_Baseline_RowsPaintedDirectly draws as many rows (title and keycaps) with direct
// QPainter calls into an image of the window's size. Target: within 16 ms.
// BM_ActionsFiltered: the actions overlay's filter over the actions of one clip, 60 transforms and
// 20 chains, with a recent-actions list; BM_Baseline_CopyItems copies as many items. Target: within
// 0.5 ms.
// Run it held to one core (taskset -c 2 CheatsheetBenchmark).
#include "PaintedFrame.h"
#include "PreviewPanel.h"
#include "WidgetBenchmarking.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/ViewWindow.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDomain/TransformChain.h"
#include "TavloDomain/TransformDescriptor.h"
#include "TavloPanelUI/Overlays/ActionCatalog.h"
#include "TavloPanelUI/Overlays/CheatsheetWindow.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Overlays/ShortcutSheet.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// Two pairs of benchmarks, each setting a real operation beside a plain baseline for the same
// amount of work. The widget pair builds a panel with bound shortcuts: one drives the live filter
// field through key events and settles the window after each, the other takes the sheet's rows
// once and paints them by hand. The action pair shares one prepared item list, which is either
// filtered or copied. Setup stays outside the timed loops, so only the repeated step is measured.
constexpr double paintScale = 2;
constexpr int itemShortcuts = 50;

// Builds a fixed id from a number, so that runs use the same ids. The number fills the last four
// bytes with its lowest byte last: 100 puts 0x64 in byte 15 and zeros in bytes 12 to 14. Different
// numbers therefore give different ids.
UUID numbered(std::uint32_t number)
{
    UUID::Bytes bytes{};
    bytes[0] = 0xC5;
    for (int index = 0; index < 4; ++index)
        bytes[15 - index] = static_cast<std::uint8_t>(number >> (8 * index));
    return UUID(bytes);
}

// A preview panel whose profile holds the item shortcuts before a benchmark asks for the sheet.
// Its destructor takes the window and the controller down in a fixed order.
struct Panel : bench::PreviewPanel {

    Panel()
    {
        std::unordered_map<HotkeyAction, KeyCombo> bindings;
        // The map is keyed by action, so all 50 entries stay although the key codes repeat after
        // 40: transform40 gets the same combination as transform0.
        for (int index = 0; index < itemShortcuts; ++index)
            bindings[HotkeyAction::runTransform(TransformID{"transform" + std::to_string(index)})] = KeyCombo{
                static_cast<std::uint32_t>(index % 40), KeyCombo::Modifiers{KeyCombo::Modifiers::control, KeyCombo::Modifiers::option}};
        app->profiles->hotkeyBindings.set(bindings);
    }
    ~Panel()
    {
        // The window is reached through the controller, so it has to be closed before the
        // controller is reset. The last drain runs what is still queued on the executor while the
        // base class's members are alive.
        controller->cheatsheetWindow->windowWillClose();
        controller.reset();
        main.runUntilIdle();
    }
};

void BM_FilterKeystroke(benchmark::State& state)
{
    // BENCHMARK_MAIN creates no QApplication and a QWidget cannot be built without one, so this
    // call has to come before the panel.
    bench::paintingApplication();
    Panel panel;
    panel.controller->cheatsheetWindow->show(*panel.controller);
    QWidget& widget = panel.controller->cheatsheetWindow->window()->widget();
    // Drains the panel's executor first and Qt's events second, so that events posted by the
    // executor's work are handled in the same pass.
    const auto settle = [&] {
        panel.main.runUntilIdle();
        QCoreApplication::processEvents();
    };
    // The filter's line edit is made once the window's tree is first laid out.
    while (widget.findChild<QLineEdit*>() == nullptr)
        settle();
    QLineEdit& field = *widget.findChild<QLineEdit*>();
    // Made after the field exists, so the first layout is not part of any timed keystroke.
    bench::PaintedFrame frame(widget);
    bool typed = false;
    for (auto _ : state) {
        // Iterations alternate: the first types "p", the second sends Backspace, the third types
        // "p" again. The text never grows beyond one letter, and the reported time is the mean of
        // both kinds of keystroke.
        QKeyEvent press(QEvent::KeyPress, typed ? Qt::Key_Backspace : Qt::Key_P, Qt::NoModifier, typed ? QString() : QStringLiteral("p"));
        QApplication::sendEvent(&field, &press);
        typed = !typed;
        frame.settle(settle);
    }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_Baseline_RowsPaintedDirectly(benchmark::State& state)
{
    bench::paintingApplication();
    Panel panel;
    const std::vector<ShortcutSheet::Row> rows = ShortcutSheet::rows("", *panel.controller, Locale("en_US"));
    const QSize size(static_cast<int>(CheatsheetWindow::contentSize.width * paintScale),
                     static_cast<int>(CheatsheetWindow::contentSize.height * paintScale));
    QFont font;
    font.setPixelSize(13);
    for (auto _ : state) {
        QImage target(size, QImage::Format_ARGB32_Premultiplied);
        // The image has twice the window's pixels in each direction, and this ratio lets the
        // painter work in the window's own units. That is why the positions below and the height
        // check are unscaled.
        target.setDevicePixelRatio(paintScale);
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        double y = 60;
        double x = 16;
        for (const ShortcutSheet::Row& row : rows) {
            painter.drawText(QPointF(x, y), QString::fromStdString(row.title));
            double keyX = x + 330;
            // Keycaps are laid from the right edge leftwards, so the last key is drawn first. In
            // the first column the edge is 346: a label 10 wide gets a cap of 18 at 328 with its
            // text at 332, and the next cap ends at 320.
            for (auto key = row.keys.rbegin(); key != row.keys.rend(); ++key) {
                const QString label = QString::fromStdString(*key);
                const double width = painter.fontMetrics().horizontalAdvance(label) + 8;
                keyX -= width;
                painter.drawRoundedRect(QRectF(keyX, y - 12, width, 16), 4, 4);
                painter.drawText(QPointF(keyX + 4, y), label);
                keyX -= 8;
            }
            y += 20;
            // A row past the window's height starts a new column 350 further right, so rows do not
            // pile up below the image's edge.
            if (y > CheatsheetWindow::contentSize.height) {
                y = 60;
                x += 350;
            }
        }
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_Baseline_RowsPaintedDirectly)->Unit(benchmark::kMillisecond);

// Joins the clip's action sections, the transforms and the chains into one flat list, in that
// order. Both action benchmarks call it, so their times refer to equal lists.
std::vector<PanelActionItem> overlayItems()
{
    ActionCatalog::Input input;
    input.locale = Locale("en_US");
    input.clips.push_back(ClipSummary{.id = ClipID(numbered(1)),
                                      .kind = ContentKind::text,
                                      .title = std::nullopt,
                                      .previewText = "Two lines\nof text",
                                      .primaryFacet = std::nullopt,
                                      .sourceApp = std::nullopt,
                                      .createdAt = Timestamp(0),
                                      .lastUsedAt = Timestamp(0),
                                      .copyCount = 1,
                                      .isPinned = false,
                                      .sensitivity = Sensitivity::none,
                                      .byteSize = 18,
                                      .thumbnailKey = std::nullopt,
                                      .expiresAt = std::nullopt,
                                      .hasRecognizedText = false,
                                      .isLocked = false,
                                      .isEdited = false});
    std::vector<PanelActionItem> items;
    for (auto& section : ActionCatalog::clipActions(input))
        items.insert(items.end(), section.begin(), section.end());
    std::vector<TransformDescriptor> transforms;
    for (int index = 0; index < 60; ++index)
        transforms.push_back(TransformDescriptor{TransformID{"transform" + std::to_string(index)}, "text", true});
    std::vector<TransformChain> chains;
    for (std::uint32_t index = 0; index < 20; ++index)
        chains.push_back(
            TransformChain{TransformChainID(numbered(100 + index)), "Tidy chain " + std::to_string(index), {TransformID{"trim"}}});
    std::ranges::move(ActionCatalog::transformItems(transforms), std::back_inserter(items));
    std::ranges::move(ActionCatalog::chainItems(chains), std::back_inserter(items));
    return items;
}

void BM_ActionsFiltered(benchmark::State& state)
{
    const std::vector<PanelActionItem> items = overlayItems();
    std::vector<std::string> recent;
    // Steps of 7 spread the recent ids over the list instead of taking neighbours, and the
    // remainder keeps the index in range: with 100 items, index 15 gives 105 % 100 = 5.
    for (std::size_t index = 0; index < 20; ++index)
        recent.push_back(items[(index * 7) % items.size()].id);
    for (auto _ : state)
        benchmark::DoNotOptimize(ActionCatalog::filtered(items, "tra", recent));
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_ActionsFiltered)->Unit(benchmark::kMicrosecond);

void BM_Baseline_CopyItems(benchmark::State& state)
{
    const std::vector<PanelActionItem> items = overlayItems();
    for (auto _ : state) {
        // The copy is made and destroyed inside the loop, so its allocations and their release
        // both count.
        std::vector<PanelActionItem> copy = items;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_Baseline_CopyItems)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
