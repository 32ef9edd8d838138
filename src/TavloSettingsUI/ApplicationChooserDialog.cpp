/*
 * Lists applications in a dialog with a search field and hands back the desktop files of those
 * selected. The constructor names, sorts and adds the entries, then connects the signals. Typing
 * runs narrow, which hides rows instead of removing them and moves the selection to the first
 * match; the add button follows the selection. After the dialog is accepted, chosenFiles reads the
 * paths back from the rows.
 */
#include "TavloSettingsUI/ApplicationChooserDialog.h"

#include "TavloSettingsUI/InstalledApp.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SheetLayout.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavlo::settingsui {

namespace {

constexpr int iconSide = 24;
// The role under which each row keeps its desktop file's path, for chosenFiles to read back.
constexpr int fileRole = Qt::UserRole;

QIcon iconOf(const std::string& icon)
{
    const QString name = QString::fromStdString(icon);
    return std::filesystem::path(icon).is_absolute() ? QIcon(name) : QIcon::fromTheme(name);
}

} // namespace

ApplicationChooserDialog::ApplicationChooserDialog(std::vector<DesktopEntry> applications, bool several, const Locale& locale,
                                                   QWidget* parent)
    : QDialog(parent), search_(new QLineEdit(this)), list_(new QListWidget(this))
{
    setWindowTitle(settingsText("settings.appChooser.title", locale));
    setObjectName("settings.appChooser");
    auto* column = new QVBoxLayout(this);
    search_->setPlaceholderText(settingsText("settings.appChooser.search", locale));
    search_->setAccessibleName(settingsText("settings.appChooser.search", locale));
    search_->setClearButtonEnabled(true);
    column->addWidget(search_);

    // Named as menus name them (the user's language first), in the order a person looks them up.
    struct Shown {
        QString name;
        DesktopEntry entry;
    };
    std::vector<Shown> shown;
    for (DesktopEntry& entry : applications) {
        // Worked out before the entry is moved on the next line, as its identifier and file can't
        // be relied on after that.
        const QString name = QString::fromStdString(InstalledApp{entry.id, entry.file}.displayName());
        shown.push_back({name, std::move(entry)});
    }
    // Compares by the rules of the user's locale, not by character codes, which would put "Zebra"
    // before "apple".
    std::ranges::sort(shown, [](const Shown& a, const Shown& b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
    list_->setIconSize(QSize(iconSide, iconSide));
    list_->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    list_->setAccessibleName(settingsText("settings.appChooser.title", locale));
    list_->setMinimumSize(360, 320);
    for (const Shown& each : shown) {
        auto* item = new QListWidgetItem(iconOf(each.entry.icon), each.name, list_);
        item->setData(fileRole, QString::fromStdString(each.entry.file.string()));
        // The tooltip is also search data: narrow matches it, so part of an identifier finds the
        // application too.
        item->setToolTip(QString::fromStdString(each.entry.id));
    }
    column->addWidget(list_, 1);
    auto* empty = new QLabel(settingsText("settings.appChooser.empty", locale), this);
    empty->setObjectName("settings.appChooser.empty");
    empty_ = empty;
    empty_->setVisible(shown.empty());
    column->addWidget(empty_);

    auto [buttons, cancel, add] = sheetButtons("settings.common.cancel", "settings.appChooser.add", locale, this);
    add_ = add;
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add_, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { add_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(search_, &QLineEdit::textChanged, this, &ApplicationChooserDialog::narrow);
    // Comes after the connections and before the first row is selected: that selection emits the
    // signal that enables the button again. With an empty list it stays disabled.
    add_->setEnabled(false);
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    search_->setFocus();
}

void ApplicationChooserDialog::narrow(const QString& query)
{
    // Outer spaces don't count, so a query of blanks shows every row. " EDI " becomes "EDI" and,
    // as case is ignored, matches "Text Editor".
    const QString wanted = query.trimmed();
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        const bool matches =
            wanted.isEmpty() || item->text().contains(wanted, Qt::CaseInsensitive) || item->toolTip().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!matches);
        if (matches && first == nullptr)
            first = item;
    }
    // The selection follows the matches, so Return adds what the search found and never an
    // application it hid.
    list_->clearSelection();
    // With no match the selection stays cleared, which disables the add button through the
    // selection signal.
    if (first != nullptr)
        list_->setCurrentItem(first);
    empty_->setVisible(first == nullptr);
}

std::vector<std::filesystem::path> ApplicationChooserDialog::chosenFiles() const
{
    // The result is not Accepted while the dialog is open or after a cancel, so a mere selection
    // is not reported.
    if (result() != QDialog::Accepted)
        return {};
    std::vector<std::filesystem::path> chosen;
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* item = list_->item(row);
        // A row the search has hidden is left out even if it is selected.
        if (item->isSelected() && !item->isHidden())
            chosen.emplace_back(item->data(fileRole).toString().toStdString());
    }
    return chosen;
}

} // namespace tavlo::settingsui
