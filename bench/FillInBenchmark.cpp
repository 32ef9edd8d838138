// The Fill In form where the user types, offscreen at 2x, over a 4 KB snippet asking for 20 values
// (16 text inputs and 4 choices between paragraphs of text):
// - BM_FillInKeystroke: one character typed into the first field, from the key event to the
//   painted form whose preview shows it (value stored, template rendered, preview marked, laid out
//   and painted). Target: within 16 ms.
// - BM_Baseline_TemplateRender: the same template parsed and rendered with the same answers by the
//   template engine alone.
// Run with the machine's load noted beside the figures.
#include "BenchSupport.h"
#include "PaintedFrame.h"
#include "PreviewPanel.h"
#include "WidgetBenchmarking.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloDomain/TemplateContext.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Lifts/FillInContent.h"
#include "TavloPanelUI/Lifts/FillInModel.h"
#include "TavloSnippets/TemplateEngine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace tavlo {
namespace {

constexpr int textInputs = 16;
constexpr int choices = 4;
constexpr std::size_t bodyBytes = 4 * 1024;

// Twenty placeholders, each after a run of words, 4 KB in all.
std::string sampleBody()
{
    constexpr int placeholders = textInputs + choices;
    std::string text;
    for (int index = 0; index < placeholders; ++index) {
        std::string words;
        while (words.size() + 40 < bodyBytes / placeholders)
            words += "word" + std::to_string((index * 7 + words.size()) % 97) + ' ';
        const std::string number = std::to_string(index);
        text += words
            + (index < textInputs ? "{input:Field " + number + "|default " + number + "}" : "{choice:Choice " + number + "|Warm|Cool|Dry}")
            + (index % 4 == 3 ? "\n\n" : " ");
    }
    return text;
}

TemplateContext fixedContext()
{
    return TemplateContext(Timestamp(1'700'000'000'000), "en_US", std::nullopt,
                           [](std::int64_t) -> Task<std::optional<std::string>> { co_return std::nullopt; });
}

// What the snippets model does for the form's preview: the stored body parsed and rendered.
Task<std::optional<std::string>> renderedBody(std::shared_ptr<const TemplateEngine> engine, std::string body, FillInModel::Answers answers)
{
    RenderedTemplate rendered = co_await engine->render(engine->parse(body), std::move(answers), fixedContext());
    co_return std::move(rendered.text);
}

struct Form : bench::PreviewPanel {
    const std::shared_ptr<const TemplateEngine> engine = std::make_shared<TemplateEngine>("UTC");
    const std::string body = sampleBody();
    std::shared_ptr<FillInModel> model = std::make_shared<FillInModel>(
        Snippet{.id = SnippetID(UUID::random()), .title = "Long form", .body = body}, engine->parse(body).inputs,
        std::map<std::string, std::vector<std::string>>{},
        [engine = engine, body = body](FillInModel::Answers answers) { return renderedBody(engine, body, std::move(answers)); },
        [](FillInModel::Answers) -> Task<ActionResult> { co_return ActionResult::done(); });
    const ui::QtTextMeasurer measurer;
    ui::ViewWidget widget{ui::View(FillInContent{sharedLifts(controller), model}).environment(ui::env::colorScheme, ui::ColorScheme::light),
                          main, measurer};
    bench::PaintedFrame frame{widget};

    Form()
    {
        widget.resize(560, 640);
        widget.show();
        paintUntil([] { return true; });
        paintUntil([this] { return model->isPreviewReady.get(); });
    }

    ~Form()
    {
        controller.reset();
        main.runUntilIdle();
    }

    // Settles and paints until the condition holds after a frame, so what it waits for was painted;
    // each round paints one frame, as the window would.
    template <typename Condition> bool paintUntil(Condition holds)
    {
        for (int round = 0; round < 8; ++round) {
            frame.settle([this] {
                main.runUntilIdle();
                QCoreApplication::processEvents();
            });
            if (holds())
                return true;
        }
        return false;
    }

    bool previewShows(const std::string& value) const
    {
        const std::optional<std::string> preview = model->preview.get();
        return preview && preview->find(value) != std::string::npos;
    }
};

void BM_FillInKeystroke(benchmark::State& state)
{
    bench::paintingApplication();
    Form form;
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (field == nullptr) {
        state.SkipWithError("the first field has no focus");
        return;
    }
    std::string typed = "value";
    field->setText(QString::fromStdString(typed));
    form.paintUntil([&] { return form.previewShows(typed); });
    const std::vector<double> times = bench::timedRuns(state, [&](std::int64_t) {
        bench::typeLetter(*field, 'a');
        typed += 'a';
        if (!form.paintUntil([&] { return form.previewShows(typed); }))
            state.SkipWithError("the typed character did not reach the painted preview");
    });
    state.counters["p50_ms"] = bench::percentile(times, 0.50);
    state.counters["p95_ms"] = bench::percentile(times, 0.95);
}
BENCHMARK(BM_FillInKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Baseline_TemplateRender(benchmark::State& state)
{
    const auto engine = std::make_shared<const TemplateEngine>("UTC");
    const std::string body = sampleBody();
    FillInModel::Answers answers;
    for (const TemplateInput& input : engine->parse(body).inputs)
        answers[input.name] = input.defaultValue.value_or("");
    std::string typed = "value";
    const std::vector<double> times = bench::timedRuns(state, [&](std::int64_t) {
        typed += 'a';
        answers["Field 0"] = typed;
        const std::optional<std::string> text = syncWait(renderedBody(engine, body, answers));
        if (!text || text->find(typed) == std::string::npos)
            state.SkipWithError("the render lost the answer");
    });
    state.counters["p50_ms"] = bench::percentile(times, 0.50);
    state.counters["p95_ms"] = bench::percentile(times, 0.95);
}
BENCHMARK(BM_Baseline_TemplateRender)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
