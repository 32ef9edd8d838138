/*
 * Edits a transform chain through chain_, which the name field, the remove buttons and the
 * catalogue menu all change in place. Step changes go through showSteps, which rebuilds the rows
 * and re-evaluates Save; the name field re-evaluates it on its own. Save and a confirmed Delete
 * each pass a model task to finish, which awaits it and closes the sheet. Both share finishing_,
 * so the first of them to start locks out the other.
 */
#include "TavloSettingsUI/ChainEditorSheet.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloSettingsUI/ConfirmationDialog.h"
#include "TavloSettingsUI/RemoveButton.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/SheetLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavlo::settingsui {

namespace {

// A tab is a control character in Unicode, not a space separator, so it needs its own test. Line
// breaks do not count as horizontal space.
bool isHorizontalSpace(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

} // namespace

// The widgets come first and the two fill steps last: fillCatalogue needs add_ with its menu, and
// showSteps writes to steps_ and save_. The executor is held by reference and must outlive the
// sheet.
ChainEditorSheet::ChainEditorSheet(TransformChain chain, const SettingsPaneEnvironment& environment, QWidget* parent)
    : QDialog(parent), chain_(std::move(chain)), profiles_(environment.context->app().profiles), main_(*environment.main),
      locale_(environment.locale)
{
    setObjectName("chainEditor");
    setWindowModality(Qt::WindowModal);
    setWindowTitle(settingsText("settings.paste.chains.editor.title", locale_));
    QVBoxLayout* column = sheetColumn(*this);
    column->addWidget(sheetTitle("settings.paste.chains.editor.title", locale_, this));
    name_ = new QLineEdit(QString::fromStdString(chain_.name), this);
    name_->setObjectName("name");
    name_->setPlaceholderText(settingsText("settings.paste.chains.editor.name", locale_));
    name_->setAccessibleName(name_->placeholderText());
    column->addWidget(name_);
    auto* heading = new QLabel(settingsText("settings.paste.chains.editor.steps", locale_), this);
    heading->setFont(tokenFont(TavloFont::meta));
    column->addWidget(heading);
    steps_ = new QVBoxLayout;
    steps_->setSpacing(4);
    column->addLayout(steps_);
    add_ = new QToolButton(this);
    add_->setObjectName("addStep");
    add_->setText(settingsText("settings.paste.chains.editor.addStep", locale_));
    add_->setAccessibleName(add_->text());
    add_->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the button is made the menu's parent to have it deleted
    // along with the button.
    add_->setMenu(new QMenu(add_));
    column->addWidget(add_, 0, Qt::AlignLeft);

    auto [buttons, cancel, save] = sheetButtons("settings.common.cancel", "settings.common.save", locale_, this);
    save_ = save;
    // Decided once, while the sheet is built: a chain that enters or leaves the model later does
    // not add or remove the button.
    if (isStored()) {
        auto* remove = new QPushButton(settingsText("settings.paste.chains.delete", locale_), this);
        remove->setObjectName("settings.paste.chains.delete");
        // Push buttons in a dialog are auto-default unless told otherwise; this keeps Return from
        // landing on Delete.
        remove->setAutoDefault(false);
        buttons->insertWidget(0, remove);
        connect(remove, &QPushButton::clicked, this, [this] { confirmDelete(); });
    }
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tests the rule again instead of relying on the button's state, and drops a second click
    // while a task is running. finishing_ is not reset, because finish closes the sheet whatever
    // the result.
    connect(save_, &QPushButton::clicked, this, [this] {
        if (!canSave(chain_) || finishing_)
            return;
        finishing_ = true;
        spawnDetached(main_, finish(profiles_->saveChain(chain_), QPointer<ChainEditorSheet>(this)));
    });
    // textEdited reports typing only, not text set by code, so filling the field cannot write back
    // into the copy.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        chain_.name = text.toStdString();
        save_->setEnabled(canSave(chain_));
    });
    followChanges(this, {changeOf(profiles_->catalog)}, [this] { fillCatalogue(); });
    showSteps();
}

// A name of a space and a tab fails however many steps there are, " a" with one step passes, and
// an empty name fails because any_of over nothing is false. Decoding to QString first lets a
// multi-byte space count as one character.
bool ChainEditorSheet::canSave(const TransformChain& chain)
{
    const QString name = QString::fromStdString(chain.name);
    return !chain.steps.empty() && std::ranges::any_of(name, [](QChar character) { return !isHorizontalSpace(character); });
}

// Compares ids only, so a copy that has been renamed or given other steps still matches its stored
// chain.
bool ChainEditorSheet::isStored() const
{
    return std::ranges::any_of(profiles_->chains.get(), [this](const TransformChain& stored) { return stored.id == chain_.id; });
}

// Rebuilds all the rows from chain_. It must run after every change of the steps, because the
// remove buttons hold positions that are right only for the list they were built from.
void ChainEditorSheet::showSteps()
{
    clearRows(steps_);
    if (chain_.steps.empty()) {
        QLabel* none = makeNoteLabel(TavloColor::textTertiary(), this);
        none->setObjectName("settings.paste.chains.editor.noSteps");
        none->setText(settingsText("settings.paste.chains.editor.noSteps", locale_));
        steps_->addWidget(none);
    }
    // Object names and erasing count from 0, the visible number from 1: the first step is the
    // widget "step0" and shows "1.".
    for (std::size_t position = 0; position < chain_.steps.size(); ++position) {
        const std::string title = AppModel::transformTitle(chain_.steps[position]);
        auto* line = new QWidget(this);
        line->setObjectName(QStringLiteral("step%1").arg(position));
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* number = new QLabel(QStringLiteral("%1.").arg(position + 1), line);
        number->setObjectName("number");
        number->setFont(tokenFont(TavloFont::meta));
        layout->addWidget(number);
        auto* name = new QLabel(QString::fromStdString(title), line);
        name->setObjectName("title");
        layout->addWidget(name);
        layout->addStretch(1);
        QToolButton* remove = makeRemoveButton(
            QString::fromStdString(SettingsUIStrings::shared().formatted("settings.list.remove %@", {title}, locale_)), line);
        // Erases by position, not by id, so with the same transform listed twice only the clicked
        // one goes. With three steps, removing position 0 moves the former position 1 to 0, and
        // the rebuild gives its row the new number.
        connect(remove, &QToolButton::clicked, this, [this, position] {
            chain_.steps.erase(chain_.steps.begin() + static_cast<std::ptrdiff_t>(position));
            showSteps();
        });
        layout->addWidget(remove);
        steps_->addWidget(line);
    }
    // Removing the last step or adding the first one changes the answer even though the name is
    // untouched.
    save_->setEnabled(canSave(chain_));
}

// Replaces the whole menu; clearing it deletes the actions it owns, and their connections end with
// them.
void ChainEditorSheet::fillCatalogue()
{
    QMenu* menu = add_->menu();
    menu->clear();
    const std::vector<TransformDescriptor> catalogue = profiles_->catalog.get();
    for (const TransformDescriptor& entry : catalogue) {
        QAction* item = menu->addAction(QString::fromStdString(AppModel::transformTitle(entry.id)));
        // The id is captured by value because the local catalogue is gone by the time the item is
        // picked.
        connect(item, &QAction::triggered, this, [this, id = entry.id] {
            chain_.steps.push_back(id);
            showSteps();
        });
    }
    add_->setEnabled(!catalogue.empty());
}

void ChainEditorSheet::confirmDelete()
{
    // The stored name: a rename not yet saved is not what the user is asked to delete.
    const std::vector<TransformChain> stored = profiles_->chains.get();
    const auto found = std::ranges::find(stored, chain_.id, &TransformChain::id);
    // Falls back to the copy's name when the model no longer lists the id.
    const std::string name = found == stored.end() ? chain_.name : found->name;
    const QString title =
        QString::fromStdString(SettingsUIStrings::shared().formatted("settings.paste.chains.delete.title %@", {name}, locale_));
    openConfirmation(this, title, settingsText("settings.paste.chains.delete.message", locale_),
                     settingsText("settings.paste.chains.delete.confirm", locale_), true, locale_, [this] {
                         // Looked at when the answer arrives, not when the question is opened, so
                         // a save or delete already started wins.
                         if (finishing_)
                             return;
                         finishing_ = true;
                         spawnDetached(main_, finish(profiles_->deleteChain(chain_.id), QPointer<ChainEditorSheet>(this)));
                     });
}

// Static, with its parameters held in the coroutine frame, so the wait does not depend on the
// sheet being alive. Cancel still works during the wait; the pointer is null if the sheet was
// destroyed by then, and the task runs on regardless.
Task<void> ChainEditorSheet::finish(Task<ActionResult> operation, QPointer<ChainEditorSheet> sheet)
{
    co_await std::move(operation);
    if (sheet)
        sheet->accept();
}

} // namespace tavlo::settingsui
