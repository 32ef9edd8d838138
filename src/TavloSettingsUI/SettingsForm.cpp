#include "TavloSettingsUI/SettingsForm.h"

#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// Keeps a binding's observation as long as the widget it updates.
class ObservationHolder final : public QObject {
public:
    ObservationHolder(Subscription subscription, QObject* owner) : QObject(owner), subscription_(std::move(subscription)) {}

private:
    Subscription subscription_;
};

void follow(QWidget* widget, const SettingBinding<bool>& setting, std::function<void(bool)> apply)
{
    apply(setting.get());
    new ObservationHolder(setting.observe([apply = std::move(apply)](const bool& value) { apply(value); }), widget);
}

} // namespace

QWidget* makeSettingsRow(const std::string& titleKey, QWidget* control, const Locale& locale,
                         const std::optional<std::string>& secondLineKey, QWidget* parent)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromStdString(titleKey));
    const QString title = QString::fromStdString(strings.string(titleKey, locale));
    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    auto* titleLabel = new QLabel(title, row);
    titleLabel->setBuddy(control);
    labels->addWidget(titleLabel);
    control->setAccessibleName(title);
    if (secondLineKey) {
        const QString secondLine = QString::fromStdString(strings.string(*secondLineKey, locale));
        auto* secondLabel = new QLabel(secondLine, row);
        secondLabel->setWordWrap(true);
        secondLabel->setForegroundRole(QPalette::PlaceholderText);
        labels->addWidget(secondLabel);
        control->setAccessibleDescription(secondLine);
    }
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(labels, 1);
    layout->addWidget(control, 0, Qt::AlignTop);
    return row;
}

void bindToggle(QCheckBox* toggle, SettingBinding<bool> setting)
{
    follow(toggle, setting, [toggle](bool on) {
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(on);
    });
    QObject::connect(toggle, &QCheckBox::toggled, toggle, [set = setting.set](bool on) { set(on); });
}

void showWhen(QWidget* widget, SettingBinding<bool> condition)
{
    follow(widget, condition, [widget](bool shown) { widget->setVisible(shown); });
}

void enableWhen(QWidget* widget, SettingBinding<bool> condition)
{
    follow(widget, condition, [widget](bool enabled) { widget->setEnabled(enabled); });
}

} // namespace tavlo::settingsui
