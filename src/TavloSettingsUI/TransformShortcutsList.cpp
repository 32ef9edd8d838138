/*
 * Builds a column of transform rows under a filter field, each row pairing a title with a shortcut
 * recorder. A change of the catalogue throws the rows away, makes them again and filters them;
 * typing in the field only filters the rows that exist. A recorded combo goes to the profiles
 * model in a detached task and comes back to the recorder through the change of the model's
 * bindings.
 */
#include "TavloSettingsUI/TransformShortcutsList.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/ShortcutLists.h"
#include "TavloSettingsUI/ShortcutRecorder.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// Looks the binding up again at each call, so the recorder's first combo and its later updates
// both come from what the model has stored.
std::optional<KeyCombo> boundCombo(const ProfilesModel& profiles, const HotkeyAction& action)
{
    return bindingIn(profiles.hotkeyBindings.get(), action);
}

// The recorder's callbacks share ownership of the profiles model, which therefore lives at least
// as long as they do. The row comes back without a parent; the layout it is added to gives it one.
QWidget* transformRow(const TransformID& transform, const SettingsPaneEnvironment& environment)
{
    const std::shared_ptr<ProfilesModel> profiles = environment.context->app().profiles;
    const HotkeyAction action = HotkeyAction::runTransform(transform);
    // Copied out because the recorder's callback runs long after the environment reference has
    // ended. The executor must still exist then.
    MainExecutor* main = environment.main;
    auto* recorder = new ShortcutRecorder(
        boundCombo(*profiles, action), ShortcutContext::global(action),
        [profiles, action, main](std::optional<KeyCombo> combo) {
            // Stored by the model, which redraws the list; a refusal changes nothing.
            spawnDetached(
                *main, [](std::shared_ptr<ProfilesModel> model, std::optional<KeyCombo> bound, HotkeyAction bindingAction) -> Task<void> {
                    // The coroutine lambda captures nothing and takes its values as parameters:
                    // those live in the coroutine's frame across the suspension, while captures
                    // would sit in a temporary closure that is destroyed before the task resumes.
                    co_await model->bindHotkey(bound, std::move(bindingAction));
                }(profiles, combo, action));
        },
        environment);
    auto* row = new QWidget;
    row->setObjectName(QString::fromStdString(transform.rawValue));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QString::fromStdString(AppModel::transformTitle(transform)), row);
    // Ties the title to the recorder's field, so assistive technology reads the title as the
    // field's label.
    title->setBuddy(recorder->field());
    layout->addWidget(title, 1);
    layout->addWidget(recorder, 0, Qt::AlignTop);
    // Any change of the bindings runs this in every row, also when another transform's shortcut
    // changed; the other rows then set the combo they already have.
    followChanges(row, {changeOf(profiles->hotkeyBindings)},
                  [recorder, profiles, action] { recorder->setCombo(boundCombo(*profiles, action)); });
    return row;
}

} // namespace

// The returned list has no parent, so the caller takes it over. The catalogue callback holds the
// model by reference, so the model must outlive the list.
QWidget* makeTransformShortcutsList(const SettingsPaneEnvironment& environment)
{
    ProfilesModel& profiles = *environment.context->app().profiles;
    auto* list = new QWidget;
    list->setObjectName("transformShortcuts");
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* filter = new QLineEdit(list);
    filter->setObjectName("filter");
    filter->setPlaceholderText(settingsText("settings.shortcuts.transforms.filter", environment.locale));
    filter->setAccessibleName(filter->placeholderText());
    filter->setClearButtonEnabled(true);
    layout->addWidget(filter);
    // The rows get a layout of their own, so that walking or clearing it by index never meets the
    // filter field or the footnote.
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    layout->addLayout(rows);
    auto empty = makeSettingsFootnote("settings.shortcuts.transforms.empty", environment.locale, list);
    layout->addWidget(empty);
    // One row per transform, made when the catalogue changes; the filter only shows and hides them.
    auto apply = [rows, filter, empty] {
        const std::vector<std::string> words = titleFilterWords(filter->text().toStdString());
        bool anyShown = false;
        for (int index = 0; index < rows->count(); ++index) {
            QWidget* row = rows->itemAt(index)->widget();
            const bool shown = passesTitleFilter(row->property("title").toString().toStdString(), words);
            row->setVisible(shown);
            anyShown = anyShown || shown;
        }
        // With no rows at all the loop leaves anyShown false, so the footnote stands for an empty
        // catalogue as well as for a filter that nothing passes.
        empty->setVisible(!anyShown);
    };
    followChanges(list, {changeOf(profiles.catalog)}, [rows, &profiles, environment, apply] {
        clearRows(rows);
        for (const TransformDescriptor& descriptor : profiles.catalog.get()) {
            QWidget* row = transformRow(descriptor.id, environment);
            // The filter reads this property, so it must be set before apply runs below.
            row->setProperty("title", QString::fromStdString(AppModel::transformTitle(descriptor.id)));
            rows->addWidget(row);
        }
        // New rows know nothing of the text already in the field, so it is applied again. This
        // comes after addWidget has given each row a parent: showing a parentless widget would
        // open it as a window.
        apply();
    });
    QObject::connect(filter, &QLineEdit::textChanged, list, apply);
    return list;
}

} // namespace tavlo::settingsui
