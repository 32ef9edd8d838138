/*
 * Builds the capture controls that need more than a plain switch. The size row, language menu and
 * checkbox grid share one pattern: a local show function writes the stored value into the widgets,
 * runs once by hand and again on observed changes, while user input goes back through the
 * binding's set(). The setting is thus the single source, and a change made elsewhere reaches the
 * widgets by the same path. Where a widget's signal also fires on changes made by code, show
 * blocks it, or displaying a value would write it back.
 */
#include "TavloSettingsUI/CaptureControls.h"

#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/LanguageName.h"
#include "Platform/Text/ListText.h"
#include "TavloSettings/ClipSizeLimit.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/SliderScales.h"
#include "TavloSettingsUI/StringListEditor.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavlo::settingsui {

namespace {

// Stands in for a size when there is none: it is where the slider rests while there is no limit,
// and the limit that is set when the box is unticked.
constexpr std::int64_t unlimitedShownAs = 100'000'000;
// QSlider holds whole numbers, so the position from 0 to 1 is scaled to this many steps.
constexpr int sliderSteps = 1000;

// Keeps an observation as long as the widget it updates.
void keepWhileAlive(QWidget* widget, Subscription subscription)
{
    // The connection's handler holds the subscription until the widget is destroyed and cancels it
    // then; an observer running later would write to deleted widgets.
    auto held = std::make_shared<Subscription>(std::move(subscription));
    QObject::connect(widget, &QObject::destroyed, [held] { held->cancel(); });
}

// A line edit lets Return through to the dialog, whose default button would then close the sheet
// on the very key that adds an entry: while the field holds text, Return is the field's alone.
class ReturnAddsFromField final : public QObject {
public:
    // The field is the parent and deletes the filter with itself, so a caller can create one with
    // new and keep no pointer.
    ReturnAddsFromField(QLineEdit* field) : QObject(field), field_(field) { field->installEventFilter(this); }

protected:
    // Returning true ends the event here; returning false lets the field handle it as usual. Text
    // made only of spaces counts as empty, so Return then still gets through to the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != field_ || event->type() != QEvent::KeyPress || field_->text().trimmed().isEmpty())
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The line edit never sees this key, so the signal it would have sent is emitted here in
        // its place.
        field_->returnPressed();
        return true;
    }

private:
    QLineEdit* field_;
};

} // namespace

// On this scale equal distances multiply the size by equal factors. 1 MB gives 0 and 500 MB gives
// 1, while 10 MB gives ln 10 / ln 500, about 0.37, though it is just 2% of the largest size. The
// count must be above zero for a finite result.
double maxClipSizePosition(std::int64_t bytes)
{
    return (std::log(static_cast<double>(bytes)) - std::log(1e6)) / (std::log(5e8) - std::log(1e6));
}

// The slider and the box do not update each other: each writes the limit, and the observer then
// redraws both from it.
QWidget* makeMaxClipSizeRow(SettingBinding<ClipSizeLimit> limit, const Locale& locale)
{
    auto* value = new QLabel;
    value->setObjectName("value");
    auto* column = new QVBoxLayout;
    QWidget* titled = makeSettingsRow("settings.capture.maxSize", value, locale, "settings.capture.maxSize.footnote");
    auto* row = new SettingsSearchAnchor("settings.capture.maxSize");
    titled->setObjectName("maxSize.title"); // the outer widget carries the anchor
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(titled);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(12);
    auto* minimum = new QLabel(QString::fromStdString(byteCountText(1'000'000, locale)), row);
    auto* slider = new QSlider(Qt::Horizontal, row);
    slider->setRange(0, sliderSteps);
    slider->setAccessibleName(settingsText("settings.capture.maxSize", locale));
    auto* maximum = new QLabel(QString::fromStdString(byteCountText(500'000'000, locale)), row);
    auto* noLimit = new QCheckBox(settingsText("settings.capture.maxSize.noLimit", locale), row);
    noLimit->setObjectName("noLimit");
    controls->addWidget(minimum);
    controls->addWidget(slider, 1);
    controls->addWidget(maximum);
    controls->addWidget(noLimit);
    column->addLayout(controls);
    row->setLayout(column);

    // Captures by value because it also runs after this function has returned; it carries the
    // widget pointers and its own copy of the locale.
    const auto show = [=](const ClipSizeLimit& shown) {
        const std::int64_t bytes = shown.byteCount().value_or(unlimitedShownAs);
        const QString valueText = shown.isUnlimited() ? settingsText("settings.capture.maxSize.noLimit", locale)
                                                      : QString::fromStdString(byteCountText(bytes, locale));
        // Without the blockers, setValue would emit valueChanged and store the rounded step in
        // place of the exact size. A stored 100 MB has position 0.74103 and is drawn at step 741,
        // yet stays 100 MB.
        const QSignalBlocker sliderBlocker(slider);
        const QSignalBlocker boxBlocker(noLimit);
        value->setText(valueText);
        slider->setAccessibleDescription(valueText);
        // Clamped so that a size beyond the scale rests at its end: 1 GB has position 1.11 and is
        // drawn at step 1000.
        slider->setValue(static_cast<int>(std::lround(std::clamp(maxClipSizePosition(bytes), 0.0, 1.0) * sliderSteps)));
        slider->setEnabled(!shown.isUnlimited());
        noLimit->setChecked(shown.isUnlimited());
    };
    show(limit.get());
    keepWhileAlive(row, limit.observe(show));
    QObject::connect(slider, &QSlider::valueChanged, row, [limit](int position) {
        limit.set(ClipSizeLimit::bytes(maxClipSizeBytes(static_cast<double>(position) / sliderSteps)));
    });
    QObject::connect(noLimit, &QCheckBox::toggled, row, [limit](bool on) {
        // When the box is unticked the stored limit is still unlimited and has no byte count, so
        // 100 MB is set. The size in force before ticking is not remembered.
        limit.set(on ? ClipSizeLimit::unlimited() : ClipSizeLimit::bytes(limit.get().byteCount().value_or(unlimitedShownAs)));
    });
    return row;
}

std::span<const std::string> ocrLanguageChoices()
{
    // Static because the returned span points into it and must stay valid after the call.
    static const std::vector<std::string> choices{"en", "tr",      "de",      "fr", "es", "it", "pt",
                                                  "nl", "zh-Hans", "zh-Hant", "ja", "ko", "ru", "uk"};
    return choices;
}

std::string ocrLanguagesSummary(const std::vector<std::string>& languages, const Locale& locale)
{
    if (languages.empty())
        return SettingsUIStrings::shared().string("settings.capture.ocrLanguages.automatic", locale);
    std::vector<std::string> names;
    // Names keep the stored order, which for choices made in the menu is the order of ticking, not
    // the menu's.
    for (const std::string& language : languages)
        names.push_back(languageDisplayName(language, locale));
    return listText(names, ListKind::conjunction, ListWidth::standard, locale);
}

// An empty list means automatic, so that item and the languages exclude each other without an
// action group.
QWidget* makeOCRLanguagesPicker(SettingBinding<std::vector<std::string>> languages, const Locale& locale)
{
    auto* button = new QToolButton;
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    QAction* automatic = menu->addAction(settingsText("settings.capture.ocrLanguages.automatic", locale));
    automatic->setCheckable(true);
    menu->addSeparator();
    std::vector<QAction*> items;
    for (const std::string& language : ocrLanguageChoices()) {
        QAction* item = menu->addAction(QString::fromStdString(languageDisplayName(language, locale)));
        item->setCheckable(true);
        // The language code travels with its item, since the visible text depends on the locale.
        item->setData(QString::fromStdString(language));
        items.push_back(item);
    }
    QWidget* row = makeSettingsRow("settings.capture.ocrLanguages", button, locale);
    // Needs no signal blockers: the items are connected through triggered, which setChecked does
    // not emit.
    const auto show = [=](const std::vector<std::string>& chosen) {
        button->setText(QString::fromStdString(ocrLanguagesSummary(chosen, locale)));
        automatic->setChecked(chosen.empty());
        for (QAction* item : items)
            item->setChecked(std::ranges::find(chosen, item->data().toString().toStdString()) != chosen.end());
    };
    show(languages.get());
    keepWhileAlive(row, languages.observe(show));
    QObject::connect(automatic, &QAction::triggered, row, [=] {
        // Ticking it again does not leave the automatic choice: only choosing a language does.
        if (!languages.get().empty())
            languages.set({});
        // The click has already flipped the tick. If the list was empty nothing is written above,
        // so this call is what puts the tick back.
        show(languages.get());
    });
    for (QAction* item : items) {
        QObject::connect(item, &QAction::triggered, row, [=](bool ticked) {
            // Starts from the stored list, so a stored language the menu does not offer is kept.
            // With de stored, ticking fr gives de, fr; unticking both leaves an empty list, which
            // is automatic again.
            std::vector<std::string> chosen = languages.get();
            const std::string language = item->data().toString().toStdString();
            if (ticked)
                chosen.push_back(language);
            else
                std::erase(chosen, language);
            languages.set(std::move(chosen));
        });
    }
    return row;
}

// The binding must yield a value for each key, in the same order, since both are indexed without a
// check. makeKindGrid meets this by deriving both from one list.
QWidget* makeCheckboxGrid(const std::vector<std::string>& labelKeys, SettingBinding<std::vector<bool>> checked, const Locale& locale)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(8);
    std::vector<QCheckBox*> boxes;
    for (std::size_t index = 0; index < labelKeys.size(); ++index) {
        auto* box = new QCheckBox(settingsText(labelKeys[index], locale), grid);
        box->setObjectName(QString::fromStdString(labelKeys[index]));
        // The quotient is the row and the remainder the column: index 5 lands in row 2, column 1.
        layout->addWidget(box, static_cast<int>(index / 2), static_cast<int>(index % 2), Qt::AlignLeft);
        boxes.push_back(box);
    }
    const auto show = [boxes](const std::vector<bool>& on) {
        for (std::size_t index = 0; index < boxes.size(); ++index) {
            // Unblocked, setChecked would emit toggled and the handler below would write the
            // setting while it is being shown.
            const QSignalBlocker blocker(boxes[index]);
            boxes[index]->setChecked(on[index]);
        }
    };
    show(checked.get());
    keepWhileAlive(grid, checked.observe(show));
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        QObject::connect(boxes[index], &QCheckBox::toggled, grid, [checked, index](bool on) {
            // Changes one entry of the stored values rather than collecting the boxes' states.
            std::vector<bool> now = checked.get();
            now[index] = on;
            checked.set(std::move(now));
        });
    }
    return grid;
}

// Returns the sheet unopened: opening it and arranging its deletion are left to the caller. The
// Done button writes nothing itself, it just accepts the dialog.
QDialog* makeIgnoredTypesSheet(QWidget* parent, SettingBinding<std::vector<std::string>> types, const Locale& locale)
{
    auto* sheet = new QDialog(parent);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setFixedWidth(460);
    sheet->setWindowTitle(settingsText("settings.capture.ignoredTypes", locale));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    auto* title = new QLabel(settingsText("settings.capture.ignoredTypes", locale), sheet);
    QFont emphasis = title->font();
    emphasis.setBold(true);
    title->setFont(emphasis);
    layout->addWidget(title);
    layout->addWidget(makeSettingsFootnote("settings.capture.ignoredTypes.footnote", locale, sheet));
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(220);
    auto* editor = new StringListEditor(std::move(types), "settings.capture.ignoredTypes.placeholder", "settings.list.empty", locale);
    new ReturnAddsFromField(editor->field());
    scroll->setWidget(editor);
    layout->addWidget(scroll);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* done = new QPushButton(settingsText("settings.common.done", locale), sheet);
    done->setObjectName("done");
    // Return in an empty field presses this button; while the field holds text, the filter
    // installed above takes the key first.
    done->setDefault(true);
    QObject::connect(done, &QPushButton::clicked, sheet, &QDialog::accept);
    buttons->addWidget(done);
    layout->addLayout(buttons);
    return sheet;
}

} // namespace tavlo::settingsui
