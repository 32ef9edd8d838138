// Titles are data (pinboard names, application names), so an ampersand in one is shown as it is,
// not taken as the mark of a keyboard accelerator.
#include "Platform/UI/QtMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace tavlo::ui {
namespace {

QString literalTitle(const std::string& title)
{
    return QString::fromStdString(title).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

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

} // namespace tavlo::ui
