// An editable list of texts bound to a list setting: one row per entry (the text in the mono
// style on one line, cut in the middle, and a remove button), or the empty line, then an add field
// with its button. Additions follow `listAdding`; a removal takes out one entry at its position.
// The draft is the field's own and survives changes of the list.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Text/Locale.h"
#include "TavloSettingsUI/SettingBinding.h"

#include <QWidget>

#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavlo::settingsui {

class StringListEditor final : public QWidget {
public:
    StringListEditor(SettingBinding<std::vector<std::string>> items, std::string placeholderKey, std::string emptyKey, Locale locale,
                     QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QPushButton* addButton() const { return addButton_; }

private:
    void showItems(const std::vector<std::string>& items);
    void add();
    void remove(std::size_t position);

    SettingBinding<std::vector<std::string>> items_;
    std::string emptyKey_;
    Locale locale_;
    QVBoxLayout* rows_;
    QLineEdit* field_;
    QPushButton* addButton_;
    Subscription subscription_;
};

} // namespace tavlo::settingsui
