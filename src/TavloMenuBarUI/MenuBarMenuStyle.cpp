/*
 * Measures and paints menu entries that carry a subtitle, an emphasized stretch of the title and a
 * right-aligned key, none of which a plain menu action has room for. These extras travel inside
 * the action's text as one packed string, which is unpacked again at every measuring and every
 * painting. Text that does not unpack, and other kinds of control, go unchanged to the base style.
 * Measuring and painting use the same fonts, margins and gaps, so a change to one needs the same
 * change in the other.
 */
#include "TavloMenuBarUI/MenuBarMenuStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace tavlo {

namespace {

// Separates the packed fields; never part of a menu text.
constexpr QChar fieldSeparator(0x1F);
constexpr int horizontalMargin = 8;
constexpr int keyGap = 24;

QFont subtitleFont(QFont font)
{
    // A font sized in pixels reports a point size of -1, hence the fixed fallback; a 10 point font
    // becomes 8.5.
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.85 : 9);
    return font;
}

QFont emphasisFont(QFont font)
{
    font.setWeight(QFont::DemiBold);
    return font;
}

int textLeft(const QStyleOptionMenuItem& item)
{
    // The icon column is at least 16 wide, so titles line up in menus without icons too: with no
    // icon and the item at 0, text starts at 8 + 16 + 8 = 32.
    return item.rect.left() + horizontalMargin + std::max(item.maxIconWidth, 16) + horizontalMargin;
}

} // namespace

QString MenuBarMenuStyle::pack(const Fields& fields)
{
    // The order written here is the one unpack reads by index. Five fields make four separators;
    // one more inside a field would make six parts, and the text would no longer be recognized.
    return fields.title + fieldSeparator + fields.subtitle + fieldSeparator + QString::number(fields.emphasisStart) + fieldSeparator
        + QString::number(fields.emphasisLength) + fieldSeparator + fields.key;
}

std::optional<MenuBarMenuStyle::Fields> MenuBarMenuStyle::unpack(const QString& text)
{
    const QStringList parts = text.split(fieldSeparator);
    if (parts.size() != 5)
        return std::nullopt;
    // The key is packed last but comes third in the struct, ahead of the two numbers. A part that
    // is not a number reads as 0.
    return Fields{parts[0], parts[1], parts[4], parts[2].toLongLong(), parts[3].toLongLong()};
}

MenuBarMenuStyle* MenuBarMenuStyle::shared()
{
    // Made once, on the first call, which must come after the application object exists because
    // that becomes the parent.
    static MenuBarMenuStyle* const style = [] {
        auto* made = new MenuBarMenuStyle();
        // Released with the application, which owns its styles' parents.
        made->setParent(qApp);
        return made;
    }();
    return style;
}

QSize MenuBarMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const std::optional<Fields> fields = item ? unpack(item->text) : std::nullopt;
    if (type != CT_MenuItem || !fields)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    QStyleOptionMenuItem plain = *item;
    plain.text = fields->title;
    // QMenu measures the action's text, which is what screen readers read (a clip's whole
    // description): the item is as wide as the title it shows instead.
    const QSize shown(QFontMetrics(item->font).horizontalAdvance(fields->title), size.height());
    QSize result = QProxyStyle::sizeFromContents(type, &plain, shown, widget);
    // The whole title is measured in the heavier emphasis font, so there is room wherever the
    // emphasis falls.
    const QFontMetrics title(emphasisFont(item->font));
    const QFontMetrics subtitle(subtitleFont(item->font));
    int width = title.horizontalAdvance(fields->title);
    if (!fields->subtitle.isEmpty()) {
        width = std::max(width, subtitle.horizontalAdvance(fields->subtitle));
        result.setHeight(result.height() + subtitle.height());
    }
    if (!fields->key.isEmpty())
        width += keyGap + QFontMetrics(item->font).horizontalAdvance(fields->key);
    // Never narrower than the base style asks for. With a 16 wide icon column, a text width of 294
    // needs 24 + 16 + 294 + 16 = 350.
    result.setWidth(std::max(result.width(), 3 * horizontalMargin + std::max(item->maxIconWidth, 16) + width + 2 * horizontalMargin));
    return result;
}

void MenuBarMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const std::optional<Fields> fields = item ? unpack(item->text) : std::nullopt;
    if (element != CE_MenuItem || !fields) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The application's style draws the background, selection, check, icon and submenu arrow.
    QStyleOptionMenuItem frame = *item;
    // Without this the base style would paint the packed string itself. The frame has to come
    // first, since its background would cover text painted earlier.
    frame.text.clear();
    QProxyStyle::drawControl(element, &frame, painter, widget);

    const bool selected = item->state & State_Selected;
    const bool enabled = item->state & State_Enabled;
    const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor ink = item->palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    QColor secondary = ink;
    secondary.setAlphaF(0.7f);

    const int left = textLeft(*item);
    // A submenu entry gives up 16 more on the right, for its arrow.
    const int right = item->rect.right() - horizontalMargin - (item->menuItemType == QStyleOptionMenuItem::SubMenu ? 16 : 0);
    const QFontMetrics metrics(item->font);
    const QFont subtitle = subtitleFont(item->font);
    const int lines = metrics.height() + (fields->subtitle.isEmpty() ? 0 : QFontMetrics(subtitle).height());
    // Centers the title and subtitle as one block: lines of 18 and 14 in an item 44 high start 6
    // below its top.
    int y = item->rect.top() + (item->rect.height() - lines) / 2;

    // The painter belongs to the caller, so the pen and font changes below are undone at the end.
    painter->save();
    painter->setPen(ink);
    if (!fields->key.isEmpty()) {
        painter->setFont(item->font);
        painter->drawText(QRect(left, y, right - left, metrics.height()), Qt::AlignRight | Qt::AlignVCenter, fields->key);
    }
    // The title in up to three runs: before, inside and after the emphasized part.
    const QString& title = fields->title;
    const qsizetype start = fields->emphasisStart;
    // A negative start means no emphasis: the first run then takes the whole title and the others
    // stay empty. With "Copy report", start 5 and length 3, the runs are "Copy ", "rep" and "ort".
    const qsizetype length = start >= 0 ? fields->emphasisLength : 0;
    const std::array<std::pair<QString, QFont>, 3> runs{
        std::pair{title.left(start >= 0 ? start : title.size()), item->font},
        std::pair{start >= 0 ? title.mid(start, length) : QString(), emphasisFont(item->font)},
        std::pair{start >= 0 ? title.mid(start + length) : QString(), item->font},
    };
    int x = left;
    for (const auto& [text, font] : runs) {
        if (text.isEmpty())
            continue;
        painter->setFont(font);
        const QFontMetrics runMetrics(font);
        painter->drawText(QRect(x, y, right - x, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        // Advances by the width in the run's own font, as the heavier run is usually wider than
        // the same text in the plain one.
        x += runMetrics.horizontalAdvance(text);
    }
    if (!fields->subtitle.isEmpty()) {
        y += metrics.height();
        painter->setFont(subtitle);
        painter->setPen(secondary);
        painter->drawText(QRect(left, y, right - left, QFontMetrics(subtitle).height()), Qt::AlignLeft | Qt::AlignVCenter,
                          fields->subtitle);
    }
    painter->restore();
}

} // namespace tavlo
