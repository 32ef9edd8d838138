// Titles are data (pinboard names, application names), so an ampersand in one is shown as it is,
// not taken as the mark of a keyboard accelerator.
#include "Platform/UI/Controls/QtMenu.h"

#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Layout/ScreenCoordinates.h"
#include "Platform/UI/Drawing/SymbolCatalog.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace tavlo::ui {
namespace {

QString literalTitle(const std::string& title)
{
    return QString::fromStdString(title).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The symbol's glyph in the menu's text colour; no icon for a name the catalogue lacks or for the
// product's own glyph, which is drawn as a path rather than a character.
QIcon symbolIcon(const std::string& name)
{
    const std::optional<SymbolGlyph> glyph = SymbolCatalog::glyph(name);
    if (!glyph || glyph->isProductGlyph())
        return {};
    constexpr int side = 32;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(qtSymbolFont(side - 4));
    painter.setPen(QGuiApplication::palette().color(QPalette::Text));
    const char32_t codepoint = glyph->codepoint;
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUcs4(&codepoint, 1));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

const char* const destructiveDescription = "Destructive";

void addMenuItems(QMenu& menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        if (item.isSeparator) {
            menu.addSeparator();
            continue;
        }
        if (!item.submenu.empty()) {
            QMenu* submenu = menu.addMenu(literalTitle(item.title));
            submenu->setEnabled(item.isEnabled);
            addMenuItems(*submenu, item.submenu);
            continue;
        }
        QAction* action = menu.addAction(literalTitle(item.title));
        action->setEnabled(item.isEnabled);
        if (item.symbol)
            action->setIcon(symbolIcon(*item.symbol));
        // Qt's accessible menu entries read their description from the status tip.
        if (item.isDestructive)
            action->setStatusTip(QString::fromLatin1(destructiveDescription));
        // Only a checked entry is checkable: styles draw an empty box beside unchecked checkable ones.
        action->setCheckable(item.isChecked);
        action->setChecked(item.isChecked);
        if (item.action)
            QObject::connect(action, &QAction::triggered, action, [run = item.action] { run(); });
    }
}

void popUpMenu(const std::vector<MenuItem>& items, const QPoint& screenPosition)
{
    QMenu menu;
    addMenuItems(menu, items);
    menu.exec(screenPosition);
}

void popUpMenu(const std::vector<MenuItem>& items)
{
    popUpMenu(items, QCursor::pos());
}

void popUpMenuUnder(const std::vector<MenuItem>& items, const Rect& control, bool rightToLeft)
{
    const std::optional<ScreenCoordinates> coordinates = primaryScreenCoordinates();
    if (!coordinates) {
        popUpMenu(items);
        return;
    }
    const Rect onScreen = coordinates->toWindowSystem(control);
    QMenu menu;
    addMenuItems(menu, items);
    const double left = rightToLeft ? onScreen.maxX() - menu.sizeHint().width() : onScreen.minX();
    // Qt keeps the menu on the screen, opening it above the control when there is no room below.
    menu.exec(QPoint(qRound(left), qRound(onScreen.maxY())));
}

} // namespace tavlo::ui
