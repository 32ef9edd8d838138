// The rows of the settings sidebar: a pane's tile, its title and, under it, the text of its first
// matching setting while a query is typed. A row is one accessible item read as "Title, match".
#pragma once

#include "TavloAppCore/SettingsActions.h"

#include <QStyledItemDelegate>

#include <optional>
#include <string>

class QListWidgetItem;

namespace tavlo::ui {
class ViewPainter;
}

namespace tavlo::settingsui {

// The pane's raw value, and the match text, in a row's data.
inline constexpr int settingsPaneRole = Qt::UserRole;
inline constexpr int settingsMatchRole = Qt::UserRole + 1;

QListWidgetItem* makeSidebarRow(SettingsPane pane, const std::string& title, const std::optional<std::string>& match);
std::optional<SettingsPane> sidebarRowPane(const QListWidgetItem& row);
// The width a row needs to show this title whole (match texts are cut to the row's width).
int sidebarRowWidth(const QString& title);

class SettingsSidebarDelegate final : public QStyledItemDelegate {
public:
    explicit SettingsSidebarDelegate(QObject* parent);
    ~SettingsSidebarDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::unique_ptr<ui::ViewPainter> tiles_;
};

} // namespace tavlo::settingsui
