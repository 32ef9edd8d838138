// Shaping lines with QTextLayout on the 72-dpi reference device, with digits re-spaced for fonts
// with monospaced digits, and the caches of shaped lines and font metrics.
#include "Platform/UI/Text/QtTextMeasurer.h"

#include "Platform/UI/Text/FontLibrary.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Text/QtShapedLine.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <list>
#include <unordered_map>

namespace tavlo::ui {
namespace {

constexpr std::size_t rememberedLines = 8192;
// Lines measured lately that keep their layout for drawing: more than a frame of new rows measures.
constexpr std::size_t keptLayouts = 512;
// Wider than any line is ever offered.
constexpr double unboundedLineWidth = 1e7;

// A device of 72 dots per inch (2835 dots per metre rounds to 72), on which a point is a pixel.
const QImage& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

struct LineKey {
    std::string text;
    Font font;
    double tracking;

    bool operator==(const LineKey&) const = default;
};

struct FontHash {
    std::size_t operator()(const Font& font) const noexcept
    {
        std::size_t hash = std::hash<double>()(font.size);
        hash = hash * 31 + static_cast<std::size_t>(font.design);
        hash = hash * 31 + static_cast<std::size_t>(font.weight);
        return hash * 31 + (font.monospacedDigits ? 1 : 0);
    }
};

struct LineKeyHash {
    std::size_t operator()(const LineKey& key) const noexcept
    {
        return std::hash<std::string>()(key.text) ^ (FontHash()(key.font) * 1099511628211ULL) ^ std::hash<double>()(key.tracking);
    }
};

struct Metrics {
    double ascent;
    double descent;
    double lineHeight;
};

// The advance of every digit and the widest of them, in one font.
struct DigitGlyphs {
    QRawFont rawFont;
    std::array<quint32, 10> glyphs{};
    std::array<double, 10> advances{};
    double widest = 0;
};

// The segment laid out as one line, unbounded; the layout is left without a line when it has none.
// It keeps its glyphs: Qt otherwise frees them as the layout ends, and the glyph runs a kept
// layout is drawn from would shape the whole line again.
std::unique_ptr<QTextLayout> laidOut(const QString& text, const QFont& font)
{
    auto layout = std::make_unique<QTextLayout>(text, font, &const_cast<QImage&>(referenceDevice()));
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(unboundedLineWidth);
    layout->endLayout();
    return layout;
}

// The laid-out segment's advance, and its glyph runs only when `withRuns` (QTextLayout builds them
// apart from the line's advance, at a cost measuring need not pay).
QtShapedLine shapedFrom(QTextLayout& layout, bool withRuns)
{
    QtShapedLine shaped;
    if (layout.lineCount() == 0)
        return shaped;
    const QTextLine line = layout.lineAt(0);
    shaped.width = line.horizontalAdvance();
    if (!withRuns)
        return shaped;
    shaped.runs = layout.glyphRuns();
    for (QGlyphRun& run : shaped.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.ry() -= line.ascent();
        run.setPositions(positions);
    }
    return shaped;
}

QtShapedLine layOutSegment(const QString& text, const QFont& font, bool withRuns)
{
    return shapedFrom(*laidOut(text, font), withRuns);
}

DigitGlyphs digitGlyphs(const QFont& font)
{
    QFont plain = font;
    plain.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    QtShapedLine digits = layOutSegment(QStringLiteral("0123456789"), plain, true);
    DigitGlyphs glyphs;
    if (digits.runs.isEmpty())
        return glyphs;
    glyphs.rawFont = digits.runs.front().rawFont();
    QList<quint32> indexes = glyphs.rawFont.glyphIndexesForString(QStringLiteral("0123456789"));
    QList<QPointF> advances = glyphs.rawFont.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    for (qsizetype digit = 0; digit < 10 && digit < indexes.size(); ++digit) {
        glyphs.glyphs[static_cast<std::size_t>(digit)] = indexes[digit];
        glyphs.advances[static_cast<std::size_t>(digit)] = advances[digit].x();
        glyphs.widest = std::max(glyphs.widest, advances[digit].x());
    }
    return glyphs;
}

void append(QtShapedLine& line, const QtShapedLine& segment)
{
    for (QGlyphRun run : segment.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.rx() += line.width;
        run.setPositions(positions);
        line.runs.push_back(run);
    }
    line.width += segment.width;
}

// Non-digit stretches are shaped as they are; each ASCII digit takes a cell of the widest digit's
// advance plus the tracking, its glyph centred in the cell's advance.
QtShapedLine withTabularDigits(const QString& text, const QFont& font, double tracking, const DigitGlyphs& digits, bool withRuns)
{
    QtShapedLine line;
    qsizetype stretchStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > stretchStart)
            append(line, layOutSegment(text.mid(stretchStart, end - stretchStart), font, withRuns));
    };
    for (qsizetype index = 0; index < text.size(); ++index) {
        QChar character = text[index];
        if (character < u'0' || character > u'9')
            continue;
        flush(index);
        auto digit = static_cast<std::size_t>(character.unicode() - u'0');
        if (withRuns) {
            QGlyphRun run;
            run.setRawFont(digits.rawFont);
            run.setGlyphIndexes({digits.glyphs[digit]});
            run.setPositions({QPointF(line.width + (digits.widest - digits.advances[digit]) / 2, 0)});
            line.runs.push_back(run);
        }
        line.width += digits.widest + tracking;
        stretchStart = index + 1;
    }
    flush(text.size());
    return line;
}

bool hasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char character) { return character >= '0' && character <= '9'; });
}

} // namespace

// A line's width, and its glyph runs once it has been drawn. Measuring tries many candidate
// lines (every cut an elision considers) that are never drawn, so only drawn lines are given runs.
// A line measured lately keeps its layout: a frame draws the lines its layout pass just measured,
// and their runs are then taken from that layout instead of shaping each line again.
struct LineEntry {
    double width = 0;
    std::shared_ptr<const QtShapedLine> shaped;
    std::unique_ptr<QTextLayout> layout;
};

struct QtTextMeasurer::Caches {
    std::list<std::pair<LineKey, LineEntry>> lines;
    std::unordered_map<LineKey, decltype(lines)::iterator, LineKeyHash> lineIndex;
    // The lines that keep a layout, oldest first (a line gone from the cache may still be named).
    std::deque<LineKey> laidOutLines;
    std::unordered_map<Font, Metrics, FontHash> metrics;
    std::unordered_map<Font, DigitGlyphs, FontHash> digits;

    const Metrics& metricsOf(const Font& font)
    {
        auto found = metrics.find(font);
        if (found != metrics.end())
            return found->second;
        QFontMetricsF qtMetrics(qtFont(font), &const_cast<QImage&>(referenceDevice()));
        return metrics.emplace(font, Metrics{qtMetrics.ascent(), qtMetrics.descent(), qtMetrics.lineSpacing()}).first->second;
    }

    const DigitGlyphs& digitsOf(const Font& font)
    {
        auto found = digits.find(font);
        if (found != digits.end())
            return found->second;
        return digits.emplace(font, digitGlyphs(qtFont(font))).first->second;
    }

    static QFont trackedFont(const Font& font, double tracking)
    {
        QFont qt = qtFont(font);
        qt.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
        return qt;
    }

    static bool hasTabularDigits(std::string_view text, const Font& font) { return font.monospacedDigits && hasDigit(text); }

    std::shared_ptr<const QtShapedLine> shapeLine(std::string_view text, const Font& font, double tracking, bool withRuns)
    {
        const QFont qt = trackedFont(font, tracking);
        QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return std::make_shared<const QtShapedLine>(hasTabularDigits(text, font)
                                                        ? withTabularDigits(string, qt, tracking, digitsOf(font), withRuns)
                                                        : layOutSegment(string, qt, withRuns));
    }

    // A new entry for a line measured without runs, keeping its layout where one line makes it.
    LineEntry measuredEntry(const LineKey& key)
    {
        if (hasTabularDigits(key.text, key.font))
            return LineEntry{shapeLine(key.text, key.font, key.tracking, false)->width, nullptr, nullptr};
        std::unique_ptr<QTextLayout> layout =
            laidOut(QString::fromUtf8(key.text.data(), static_cast<qsizetype>(key.text.size())), trackedFont(key.font, key.tracking));
        const double width = shapedFrom(*layout, false).width;
        laidOutLines.push_back(key);
        return LineEntry{width, nullptr, std::move(layout)};
    }

    // Lets the oldest lines that kept a layout past `keptLayouts` drop it.
    void trimLayouts()
    {
        while (laidOutLines.size() > keptLayouts) {
            const auto found = lineIndex.find(laidOutLines.front());
            if (found != lineIndex.end())
                found->second->second.layout.reset();
            laidOutLines.pop_front();
        }
    }

    // The entry of a line, most recent first; shaped (runs kept) when `withRuns`.
    LineEntry& entry(std::string_view text, const Font& font, double tracking, bool withRuns)
    {
        LineKey key{std::string(text), font, tracking};
        auto found = lineIndex.find(key);
        if (found != lineIndex.end()) {
            lines.splice(lines.begin(), lines, found->second);
            LineEntry& known = lines.front().second;
            if (withRuns && !known.shaped) {
                known.shaped = known.layout ? std::make_shared<const QtShapedLine>(shapedFrom(*known.layout, true))
                                            : shapeLine(text, font, tracking, true);
                known.layout.reset();
            }
            return known;
        }
        if (withRuns) {
            std::shared_ptr<const QtShapedLine> shaped = shapeLine(text, font, tracking, true);
            lines.emplace_front(key, LineEntry{shaped->width, shaped, nullptr});
        } else {
            lines.emplace_front(key, measuredEntry(key));
        }
        lineIndex.emplace(std::move(key), lines.begin());
        if (lines.size() > rememberedLines) {
            lineIndex.erase(lines.back().first);
            lines.pop_back();
        }
        trimLayouts();
        return lines.front().second;
    }
};

QtTextMeasurer::QtTextMeasurer() : caches_(std::make_unique<Caches>())
{
    FontLibrary::registerFonts();
}

QtTextMeasurer::~QtTextMeasurer() = default;

const QtTextMeasurer& QtTextMeasurer::shared()
{
    static const QtTextMeasurer* const measurer = new QtTextMeasurer;
    return *measurer;
}

std::shared_ptr<const QtShapedLine> QtTextMeasurer::shape(std::string_view text, const Font& font, double tracking) const
{
    return caches_->entry(text, font, tracking, true).shaped;
}

double QtTextMeasurer::advance(std::string_view text, const Font& font, double tracking) const
{
    return caches_->entry(text, font, tracking, false).width;
}

std::optional<double> QtTextMeasurer::prefixAdvance(std::string_view line, std::size_t bytes, const Font& font, double tracking) const
{
    // Only a line that kept its layout is read: digits set apart, or a line shaped for drawing, are not.
    const auto found = caches_->lineIndex.find(LineKey{std::string(line), font, tracking});
    if (found == caches_->lineIndex.end() || !found->second->second.layout || bytes > line.size())
        return std::nullopt;
    QTextLayout& layout = *found->second->second.layout;
    if (layout.lineCount() == 0)
        return std::nullopt;
    const auto units = QString::fromUtf8(line.data(), static_cast<qsizetype>(bytes)).size();
    return layout.lineAt(0).cursorToX(static_cast<int>(units));
}

double QtTextMeasurer::lineHeight(const Font& font) const
{
    return caches_->metricsOf(font).lineHeight;
}

double QtTextMeasurer::ascent(const Font& font) const
{
    return caches_->metricsOf(font).ascent;
}

double QtTextMeasurer::descent(const Font& font) const
{
    return caches_->metricsOf(font).descent;
}

} // namespace tavlo::ui
