/*
 * Keeps rows of widgets in step with a bound list. Adding and removing never touch the rows: each
 * copies the bound list, changes the copy and sets it on the binding, whose observer calls
 * `showItems` to rebuild every row from the new value. The setting is therefore the one source of
 * what is shown, and a change made elsewhere arrives by the same path. The draft field stands
 * outside the rebuilt rows, which is why it keeps its text.
 */
#include "TavloSettingsUI/StringListEditor.h"

#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/StringListEditing.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// A label that shows its whole text when there is room and cuts it in the middle otherwise.
class MiddleElidedLabel final : public QLabel {
public:
    MiddleElidedLabel(QString text, QWidget* parent) : QLabel(parent), full_(std::move(text))
    {
        setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        setToolTip(full_);
        setMinimumWidth(0);
        // Ignored keeps a long text's size hint from widening the row; the layout alone decides
        // the width.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QLabel::setText(full_);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // Cuts from `full_`, not from the text now shown, so a label that grows again gets its
        // lost middle back.
        QLabel::setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, width()));
        QLabel::resizeEvent(event);
    }

private:
    QString full_;
};

} // namespace

StringListEditor::StringListEditor(SettingBinding<std::vector<std::string>> items, std::string placeholderKey, std::string emptyKey,
                                   Locale locale, QWidget* parent)
    : QWidget(parent), items_(std::move(items)), emptyKey_(std::move(emptyKey)), locale_(std::move(locale)), rows_(new QVBoxLayout),
      field_(new QLineEdit(this)), addButton_(new QPushButton(this))
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    const QString placeholder = QString::fromStdString(strings.string(placeholderKey, locale_));
    field_->setPlaceholderText(placeholder);
    field_->setAccessibleName(placeholder);
    addButton_->setText(QString::fromStdString(strings.string("settings.list.add", locale_)));
    // An empty new field sends no textChanged, so the starting state is set by hand.
    addButton_->setEnabled(false);

    auto* addRow = new QHBoxLayout;
    addRow->addWidget(field_, 1);
    addRow->addWidget(addButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    rows_->setSpacing(8);
    layout->addLayout(rows_);
    layout->addLayout(addRow);

    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& draft) { addButton_->setEnabled(canOfferAddition(draft.toStdString())); });
    // Return arrives here even while the button is disabled; `add` then relies on `listAdding` to
    // turn the draft down.
    connect(field_, &QLineEdit::returnPressed, this, [this] { add(); });
    connect(addButton_, &QPushButton::clicked, this, [this] { add(); });

    // Fills the rows at once, so the first display does not depend on when the observer is first
    // called.
    showItems(items_.get());
    subscription_ = items_.observe([this](const std::vector<std::string>& current) { showItems(current); });
}

void StringListEditor::showItems(const std::vector<std::string>& items)
{
    // A remove button is still inside its click when the list it changed comes back here, so the
    // old rows leave the tree now and are deleted once the event is done.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        // Taking an item from the layout hands over the item alone; deleting it leaves its widget
        // alive, so the widget is released separately.
        if (QWidget* row = item->widget()) {
            row->setParent(nullptr);
            row->deleteLater();
        }
        delete item;
    }
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    if (items.empty()) {
        auto* empty = new QLabel(QString::fromStdString(strings.string(emptyKey_, locale_)), this);
        empty->setForegroundRole(QPalette::PlaceholderText);
        rows_->addWidget(empty);
        return;
    }
    for (std::size_t position = 0; position < items.size(); ++position) {
        auto* row = new QWidget(this);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);
        rowLayout->addWidget(new MiddleElidedLabel(QString::fromStdString(items[position]), row), 1);
        auto* remove = new QToolButton(row);
        remove->setAutoRaise(true);
        remove->setText(QStringLiteral("\u2212"));
        remove->setAccessibleName(
            QString::fromStdString(fillObjectPlaceholders(strings.string("settings.list.remove %@", locale_), {items[position]})));
        // The position is fixed when the row is built and matches the list shown; a change of the
        // list replaces the rows and their positions together.
        connect(remove, &QToolButton::clicked, this, [this, position] { this->remove(position); });
        rowLayout->addWidget(remove);
        rows_->addWidget(row);
    }
}

void StringListEditor::add()
{
    // The field is cleared only after an addition; a duplicate stays in it for the user to alter.
    if (std::optional<std::vector<std::string>> added = listAdding(items_.get(), field_->text().toStdString())) {
        items_.set(std::move(*added));
        field_->clear();
    }
}

void StringListEditor::remove(std::size_t position)
{
    // Works on a copy and checks the position against the list as it is now, so a position past
    // the end does nothing. With three entries, position 1 leaves the first and the third in their
    // order.
    std::vector<std::string> items = items_.get();
    if (position >= items.size())
        return;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
    items_.set(std::move(items));
}

} // namespace tavlo::settingsui
