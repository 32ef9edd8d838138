// The snippet body editor where the user types, offscreen at 2x, over a body of 64 KB holding
// 1,000 placeholders (each drawn as a pill):
// - BM_SnippetKeystroke: one character typed in the middle of the body, from the key event to the
//   form's draft holding the new body (filtered, changed, synced into the binding). Target: p95
//   within 4 ms.
// - BM_SnippetSchemeRebuild: the colour scheme switched, from the new environment to the painted
//   frame with every pill drawn again. Target: within 50 ms.
// - BM_Baseline_QTextEditKeystroke: one character typed into a plain QTextEdit holding the same
//   text without objects.
// Run with the machine's load noted beside the figures.
#include "BenchSupport.h"
#include "PreviewPanel.h"
#include "WidgetBenchmarking.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Log/Logger.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Snippets/SnippetBodyEditor.h"
#include "TavloPanelUI/Snippets/SnippetEditorModel.h"
#include "TavloSupport/TimeSource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace tavlo {
namespace {

constexpr int placeholders = 1000;
constexpr std::size_t bodyBytes = 64 * 1024;

// 1,000 runs of words, each followed by one placeholder of a mixed kind, 64 KB in all.
std::string sampleBody()
{
    static const std::array<std::string, 5> tokens{"{date}", "{time:HH:mm}", "{clipboard}", "{clip:2}", "{input:Name}"};
    std::string text;
    for (int index = 0; index < placeholders; ++index) {
        std::string words;
        while (words.size() + 12 < bodyBytes / placeholders)
            words += "word" + std::to_string((index + words.size()) % 97) + ' ';
        text += words + tokens[static_cast<std::size_t>(index) % tokens.size()] + (index % 8 == 7 ? "\n" : " ");
    }
    return text;
}

struct Editor : bench::PreviewPanel {
    std::shared_ptr<SnippetEditorModel> model =
        SnippetEditorModel::make({.app = app, .state = controller->organization, .clock = clock, .main = main},
                                 app->snippets->makeSnippet("Long", sampleBody()), false);
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget{view(ui::ColorScheme::light), main, measurer};

    Editor() : PreviewPanel(std::make_shared<SystemTimeSource>())
    {
        widget.resize(720, 480);
        widget.show();
        paint();
    }

    ~Editor()
    {
        controller.reset();
        main.runUntilIdle();
    }

    ui::View view(ui::ColorScheme scheme) const
    {
        return ui::View(SnippetBodyEditor{model, "Snippet text"}).environment(ui::env::colorScheme, scheme);
    }

    void paint()
    {
        main.runUntilIdle();
        QCoreApplication::processEvents();
        widget.repaint();
    }

    QTextEdit& text() const { return *widget.findChild<QTextEdit*>(); }
};

void placeCaretInTheMiddle(QTextEdit& edit)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(edit.document()->characterCount() / 2);
    edit.setTextCursor(cursor);
}

void BM_SnippetKeystroke(benchmark::State& state)
{
    bench::paintingApplication();
    Editor editor;
    QTextEdit& edit = editor.text();
    edit.setFocus();
    placeCaretInTheMiddle(edit);
    editor.paint();
    // The first edit writes the body back in its canonical form; the timed ones each add a byte.
    bench::typeLetter(edit, 'a');
    editor.paint();
    std::size_t length = editor.model->draft.get().body.size();
    const std::vector<double> times = bench::timedRuns(state, [&](std::int64_t) {
        bench::typeLetter(edit, 'a');
        editor.main.runUntilIdle();
        const std::size_t now = editor.model->draft.get().body.size();
        if (now == length)
            state.SkipWithError("the typed character did not reach the draft");
        length = now;
    });
    state.counters["p50_ms"] = bench::percentile(times, 0.50);
    state.counters["p95_ms"] = bench::percentile(times, 0.95);
}
BENCHMARK(BM_SnippetKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SnippetSchemeRebuild(benchmark::State& state)
{
    bench::paintingApplication();
    Editor editor;
    bool dark = false;
    const std::vector<double> times = bench::timedRuns(state, [&](std::int64_t) {
        dark = !dark;
        editor.widget.tree().setRoot(editor.view(dark ? ui::ColorScheme::dark : ui::ColorScheme::light));
        editor.paint();
    });
    state.counters["p50_ms"] = bench::percentile(times, 0.50);
    state.counters["p95_ms"] = bench::percentile(times, 0.95);
}
BENCHMARK(BM_SnippetSchemeRebuild)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Baseline_QTextEditKeystroke(benchmark::State& state)
{
    bench::paintingApplication();
    QTextEdit edit;
    edit.setPlainText(QString::fromStdString(sampleBody()));
    edit.resize(720, 480);
    edit.show();
    edit.setFocus();
    placeCaretInTheMiddle(edit);
    QCoreApplication::processEvents();
    const std::vector<double> times = bench::timedRuns(state, [&](std::int64_t) {
        bench::typeLetter(edit, 'a');
        benchmark::DoNotOptimize(edit.document()->characterCount());
    });
    state.counters["p50_ms"] = bench::percentile(times, 0.50);
    state.counters["p95_ms"] = bench::percentile(times, 0.95);
}
BENCHMARK(BM_Baseline_QTextEditKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
