/*
 * Makes the sidebar's list items and draws them. makeSidebarRow stores a pane's raw value and the
 * match text under two custom roles, and the delegate reads the same roles back through the model
 * index, so a row carries all it needs as data. paint and sizeHint use the same fonts and the same
 * test for an empty match, which keeps a row's height in line with what is drawn in it.
 * sidebarRowWidth adds up the horizontal measures that paint lays out, so a change to one has to
 * be made in the other.
 */
#include "TavloSettingsUI/SettingsSidebar.h"

#include "Platform/UI/View.h"
#include "Platform/UI/Drawing/ViewPainter.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsTile.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidgetItem>
#include <QPainter>

namespace tavlo::settingsui {

namespace {

// Logical pixels. SettingsTile fixes its own frame at 20 as well, so tileSide has to change
// together with it.
constexpr int tileSide = 20;
constexpr int rowPadding = 6;
constexpr int tileSpacing = 8;

} // namespace

QListWidgetItem* makeSidebarRow(SettingsPane pane, const std::string& title, const std::optional<std::string>& match)
{
    auto* row = new QListWidgetItem(QString::fromStdString(title));
    row->setData(settingsPaneRole, QString::fromUtf8(rawValue(pane).data(), static_cast<qsizetype>(rawValue(pane).size())));
    const QString matchText = match ? QString::fromStdString(*match) : QString();
    row->setData(settingsMatchRole, matchText);
    row->setData(Qt::AccessibleTextRole, matchText.isEmpty() ? row->text() : row->text() + QStringLiteral(", ") + matchText);
    return row;
}

// The pane is read from the row's data, not from its position, because a query filters the list
// and shifts the positions.
std::optional<SettingsPane> sidebarRowPane(const QListWidgetItem& row)
{
    return settingsPaneFromRawValue(row.data(settingsPaneRole).toString().toStdString());
}

int sidebarRowWidth(const QString& title)
{
    // A title 100 pixels wide needs 2 * 6 + 20 + 8 + 100 + 1 = 141. The last pixel leaves paint's
    // text area one wider than the title, so the title is not elided.
    return 2 * rowPadding + tileSide + tileSpacing + QFontMetrics(tokenFont(TavloFont::body)).horizontalAdvance(title) + 1;
}

SettingsSidebarDelegate::SettingsSidebarDelegate(QObject* parent)
    : QStyledItemDelegate(parent), tiles_(std::make_unique<ui::ViewPainter>(ui::ViewPainter::sharedMeasurer()))
{
}

// Defaulted here because the header only declares ViewPainter, and unique_ptr needs the complete
// type to delete it.
SettingsSidebarDelegate::~SettingsSidebarDelegate() = default;

void SettingsSidebarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The style draws the row's background and selection alone; with the text left in, the title
    // would be drawn twice.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const auto pane = settingsPaneFromRawValue(index.data(settingsPaneRole).toString().toStdString());
    const QRect area = option.rect.adjusted(rowPadding, 0, -rowPadding, 0);
    // QRect::center() is in whole pixels: for a row 33 high from y 0 it gives 16, and the half
    // pixel puts the tile at 6.5 with 6.5 left below it.
    const QRectF tile(area.left(), area.center().y() - tileSide / 2.0 + 0.5, tileSide, tileSide);
    // A row whose stored value names no pane is drawn with its title but without a tile.
    if (pane)
        tiles_->paint(*painter, ui::View(SettingsTile{*pane}), tile);

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QRect textArea = area.adjusted(tileSide + tileSpacing, 0, 0, 0);
    const QString title = index.data(Qt::DisplayRole).toString();
    const QString match = index.data(settingsMatchRole).toString();
    const QFont titleFont = tokenFont(TavloFont::body);
    const QFont matchFont = tokenFont(TavloFont::meta);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics matchMetrics(matchFont);
    const int height = titleMetrics.height() + (match.isEmpty() ? 0 : matchMetrics.height());
    // Title and match are centred as one block. With lines of 17 and 14 in a row 43 high from y 0,
    // the centre is 21 and 21 - 15 + 1 puts the title at 7 and the match at 24.
    int top = textArea.center().y() - height / 2 + 1;
    painter->save();
    painter->setFont(titleFont);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRect(textArea.left(), top, textArea.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(title, Qt::ElideRight, textArea.width()));
    if (!match.isEmpty()) {
        top += titleMetrics.height();
        painter->setFont(matchFont);
        // A token needs a widget to find its theme; without one the palette's placeholder colour
        // stands in.
        QColor secondary = widget ? tokenColor(TavloColor::textSecondary(), *widget) : option.palette.color(QPalette::PlaceholderText);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : secondary);
        painter->drawText(QRect(textArea.left(), top, textArea.width(), matchMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          matchMetrics.elidedText(match, Qt::ElideRight, textArea.width()));
    }
    painter->restore();
}

QSize SettingsSidebarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int title = QFontMetrics(tokenFont(TavloFont::body)).height();
    const int match = index.data(settingsMatchRole).toString().isEmpty() ? 0 : QFontMetrics(tokenFont(TavloFont::meta)).height();
    // The tile sets the least height: a title line of 17 alone gives max(20, 17) + 12 = 32, and
    // with a match line of 14 it is 31 + 12 = 43.
    return {option.rect.width(), std::max(tileSide, title + match) + 2 * rowPadding};
}

} // namespace tavlo::settingsui
