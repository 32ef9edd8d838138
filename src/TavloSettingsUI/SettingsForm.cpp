/*
 * Builds the rows of a settings form and ties their controls to bindings. Each tie applies the
 * present value at once and then follows changes through a subscription held by a child object of
 * the widget, so it ends with the widget. Picks travel the other way through Qt signals into the
 * binding's set function. The row list helpers create a column of rows over a button and empty it
 * again for a refill.
 */
#include "TavloSettingsUI/SettingsForm.h"

#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <vector>

namespace tavlo::settingsui {

namespace {

// Keeps a binding's observation as long as the widget it updates.
class ObservationHolder final : public QObject {
public:
    ObservationHolder(Subscription subscription, QObject* owner) : QObject(owner), subscription_(std::move(subscription)) { }

private:
    Subscription subscription_;
};

template <typename T> void follow(QWidget* widget, const SettingBinding<T>& setting, std::function<void(const T&)> apply)
{
    // The first call must come before the observation, which moves the function away. It also
    // gives the widget its value before any change happens.
    apply(setting.get());
    // Not leaked: the widget is its parent and deletes it.
    new ObservationHolder(setting.observe(std::move(apply)), widget);
}

} // namespace

namespace {

// A row's texts are greyed with its control: a row whose control is disabled reads as disabled,
// not as a setting that ignores the click.
class LabelsFollowControl final : public QObject {
public:
    // Being a child of the control, the filter lives exactly as long as there is something to
    // watch.
    LabelsFollowControl(QWidget& control, const std::vector<QLabel*>& labels) : QObject(&control), labels_(labels.begin(), labels.end())
    {
        control.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt also sends this event when a parent's state changes the control's own, so the texts
        // follow a disabled pane as well.
        if (event->type() == QEvent::EnabledChange) {
            const bool enabled = static_cast<QWidget*>(watched)->isEnabled();
            for (QLabel* label : labels_)
                if (label)
                    label->setEnabled(enabled);
        }
        // The event is only observed and still reaches the control.
        return QObject::eventFilter(watched, event);
    }

private:
    // Guarded pointers, because a label may be deleted before the control; it then reads as null
    // and is skipped.
    std::vector<QPointer<QLabel>> labels_;
};

} // namespace

QWidget* makeSettingsRow(const std::string& titleKey, QWidget* control, const Locale& locale,
                         const std::optional<std::string>& secondLineKey, QWidget* parent)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    auto* row = new SettingsSearchAnchor(titleKey, parent);
    const QString title = QString::fromStdString(strings.string(titleKey, locale));
    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    auto* titleLabel = new QLabel(title, row);
    // A long title (a longer language's) takes a second line rather than pushing its control out
    // of the window.
    titleLabel->setWordWrap(true);
    titleLabel->setBuddy(control);
    labels->addWidget(titleLabel);
    // The visible title is a separate label, so assistive tools need the name on the control
    // itself.
    control->setAccessibleName(title);
    std::vector<QLabel*> texts{titleLabel};
    if (secondLineKey) {
        QLabel* secondLabel = makeSettingsFootnote(*secondLineKey, locale, row);
        labels->addWidget(secondLabel);
        control->setAccessibleDescription(secondLabel->text());
        texts.push_back(secondLabel);
    }
    // The filter hears only later changes, so a control that is already disabled needs its texts
    // set here.
    for (QLabel* text : texts)
        text->setEnabled(control->isEnabled());
    new LabelsFollowControl(*control, texts);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The texts take all spare width, and the control stays at its own size, level with the top of
    // the title.
    layout->addLayout(labels, 1);
    layout->addWidget(control, 0, Qt::AlignTop);
    return row;
}

QWidget* makeToggleRow(const std::string& titleKey, SettingBinding<bool> setting, const Locale& locale,
                       const std::optional<std::string>& secondLineKey)
{
    auto* toggle = new QCheckBox;
    QWidget* row = makeSettingsRow(titleKey, toggle, locale, secondLineKey);
    bindToggle(toggle, std::move(setting));
    return row;
}

void bindToggle(QCheckBox* toggle, SettingBinding<bool> setting)
{
    follow<bool>(toggle, setting, [toggle](const bool& on) {
        // Without the blocker, showing a stored value would emit toggled and write that value
        // straight back.
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(on);
    });
    QObject::connect(toggle, &QCheckBox::toggled, toggle, [set = setting.set](bool on) { set(on); });
}

void bindMenu(QComboBox* menu, SettingBinding<int> selectedIndex)
{
    follow<int>(menu, selectedIndex, [menu](const int& index) {
        const QSignalBlocker blocker(menu);
        menu->setCurrentIndex(index);
    });
    // Unlike currentIndexChanged, activated comes only from the user, and also when the same entry
    // is picked again.
    QObject::connect(menu, &QComboBox::activated, menu, [set = selectedIndex.set](int index) {
        if (index >= 0)
            set(index);
    });
}

// The state is applied at once, and Qt opens a visible widget without a parent as its own window,
// so put the widget in its place first.
void showWhen(QWidget* widget, SettingBinding<bool> condition)
{
    follow<bool>(widget, condition, [widget](const bool& shown) { widget->setVisible(shown); });
}

void enableWhen(QWidget* widget, SettingBinding<bool> condition)
{
    // Disabling a control made by makeSettingsRow also greys its texts, through the filter
    // installed there.
    follow<bool>(widget, condition, [widget](const bool& enabled) { widget->setEnabled(enabled); });
}

void followChanges(QWidget* owner, const std::vector<ChangeTrigger>& triggers, std::function<void()> apply)
{
    apply();
    // Each trigger gets its own copy of the function, so state shared between runs must be
    // captured by pointer or reference.
    for (const ChangeTrigger& trigger : triggers)
        new ObservationHolder(trigger(apply), owner);
}

RowListTable makeRowListTable(const std::string& objectName, const std::string& buttonKey, const Locale& locale)
{
    // Made without a parent: the caller has to place the table in a layout or own it.
    auto* table = new QWidget;
    table->setObjectName(QString::fromStdString(objectName));
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    column->addLayout(rows);
    auto* buttonLine = new QHBoxLayout;
    buttonLine->addStretch(1);
    auto* button = new QPushButton(settingsText(buttonKey, locale), table);
    // The key, not the translated text, so the button can be found in any language.
    button->setObjectName(QString::fromStdString(buttonKey));
    buttonLine->addWidget(button);
    column->addLayout(buttonLine);
    return {table, rows, button};
}

void clearRows(QBoxLayout* rows)
{
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once because deleteLater leaves the widget until control returns to the
            // event loop. The delay matters when a button inside a row started the clearing, as
            // its signal is still being delivered.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from its widget and must be deleted
        // here.
        delete item;
    }
}

} // namespace tavlo::settingsui
