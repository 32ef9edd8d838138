/*
 * Turns SVG path text into a QPainterPath in two passes: tokenize splits the text into commands
 * and numbers, then parse walks the tokens, taking a command and the fixed count of numbers that
 * belongs to it. Between commands parse carries the current point and the start of the subpath,
 * because H, V, A and Z depend on them. Arcs go through addArc, which turns the end-point form
 * into the centre and angles that Qt wants.
 */
#include "TavloMenuBarUI/SVGPath.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

namespace tavlo::SVGPath {

namespace {

bool isSeparator(char32_t c)
{
    return c == U' ' || c == U',' || c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The whole text as a C-locale decimal, a leading plus sign allowed; none for anything else.
std::optional<double> decimal(std::string_view text)
{
    // from_chars accepts a minus but no plus, so the plus is cut off first. Looking at the next
    // character keeps "+-5" and "++5" from passing as numbers.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // from_chars stops without an error after the part it can read, so "1.5.2" would pass as 1.5
    // if the end were not checked too.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::vector<Token> tokenize(std::string_view data)
{
    std::vector<Token> tokens;
    std::string pending;
    // An empty pending text is no decimal and adds no token, so runs of separators and
    // neighbouring commands can flush freely.
    const auto flush = [&] {
        if (const std::optional<double> value = decimal(pending))
            tokens.push_back(Token::numberToken(*value));
        pending.clear();
    };
    const QString text = QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
    for (const char32_t c : text.toUcs4()) {
        const std::string character = QString::fromUcs4(&c, 1).toStdString();
        if (QChar::isLetter(c)) {
            flush();
            tokens.push_back(Token::commandToken(character));
        } else if (isSeparator(c)) {
            flush();
        } else if (c == U'-') {
            // A minus also ends the number before it: "10-5" gives 10 and then -5 without a
            // separator.
            if (!pending.empty())
                flush();
            pending = "-";
        } else {
            pending += character;
        }
    }
    flush();
    return tokens;
}

namespace {

// An endpoint arc restricted to a circle of radius |rx|, grown until the end point is reachable.
void addArc(QPainterPath& path, QPointF from, QPointF to, double rx, bool largeArc, bool sweep)
{
    const double dx = (from.x() - to.x()) / 2;
    const double dy = (from.y() - to.y()) / 2;
    const double radius = std::abs(rx);
    if (radius == 0 || (dx == 0 && dy == 0)) {
        path.lineTo(to);
        return;
    }
    // Above 1 when half the chord is longer than the radius. From (0,0) to (10,0) with radius 3 it
    // is 25/9, and r becomes 5/3 * 3 = 5, just enough to span the chord.
    const double lambda = (dx * dx + dy * dy) / (radius * radius);
    const double r = lambda <= 1 ? radius : std::sqrt(lambda) * radius;
    const double r2 = r * r;
    const double denominator = r2 * dx * dx + r2 * dy * dy;
    // The distance from the chord's middle to the centre, as a multiple of half the chord. From
    // (0,0) to (6,0) with radius 5 it is sqrt(400/225) = 4/3, so the centre is (3,4), or (3,-4)
    // when the flags are equal. The clamp to zero keeps a rounding error on a grown radius from
    // giving the root of a negative number.
    double k = denominator == 0 ? 0 : std::sqrt(std::max(0.0, r2 * r2 - r2 * dy * dy - r2 * dx * dx) / denominator);
    if (largeArc == sweep)
        k = -k;
    const double cx = k * dy;
    const double cy = -k * dx;
    const QPointF centre((from.x() + to.x()) / 2 + cx, (from.y() + to.y()) / 2 + cy);
    const double start = std::atan2((dy - cy) / r, (dx - cx) / r);
    double delta = std::atan2((-dy - cy) / r, (-dx - cx) / r) - start;
    // The difference of two atan2 results may run the wrong way round; one full turn gives it the
    // sign that the sweep flag asks for.
    if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    else if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    // Qt counts angles counter-clockwise on screen, where the path's y axis points down.
    const double degrees = 180.0 / std::numbers::pi;
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -start * degrees, -delta * degrees);
}

std::size_t numberCount(const std::string& command)
{
    if (command == "M" || command == "L")
        return 2;
    if (command == "H" || command == "V")
        return 1;
    if (command == "A")
        return 7;
    return 0;
}

} // namespace

std::variant<QPainterPath, ParseError> parse(std::string_view data)
{
    const std::vector<Token> tokens = tokenize(data);
    QPainterPath path;
    QPointF current(0, 0);
    QPointF subpathStart(0, 0);
    std::size_t index = 0;
    while (index < tokens.size()) {
        const Token& token = tokens[index];
        if (token.kind == Token::Kind::number)
            break;
        const std::string& command = token.command;
        if (command != "M" && command != "L" && command != "H" && command != "V" && command != "A" && command != "Z")
            return ParseError{ParseError::Kind::unsupportedCommand, command};
        const std::size_t count = numberCount(command);
        std::vector<double> n;
        for (std::size_t i = 1; i <= count; ++i) {
            if (index + i >= tokens.size() || tokens[index + i].kind != Token::Kind::number)
                return ParseError{ParseError::Kind::missingNumber, {}};
            n.push_back(tokens[index + i].number);
        }
        if (command == "M") {
            current = subpathStart = QPointF(n[0], n[1]);
            path.moveTo(current);
        } else if (command == "L") {
            current = QPointF(n[0], n[1]);
            path.lineTo(current);
        } else if (command == "H") {
            current.setX(n[0]);
            path.lineTo(current);
        } else if (command == "V") {
            current.setY(n[0]);
            path.lineTo(current);
        } else if (command == "A") {
            // The numbers are rx, ry, rotation, large-arc flag, sweep flag, x and y. For a circle,
            // rx alone gives the radius and a rotation changes nothing.
            const QPointF end(n[5], n[6]);
            addArc(path, current, end, n[0], n[3] != 0, n[4] != 0);
            current = end;
        } else {
            path.closeSubpath();
            // The pen is back at the subpath's start, so in "M2 3 H8 Z V9" the V keeps x = 2, not
            // 8.
            current = subpathStart;
        }
        index += count + 1;
    }
    return path;
}

} // namespace tavlo::SVGPath
