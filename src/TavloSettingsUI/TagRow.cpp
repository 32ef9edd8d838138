/*
 * Turns edits of one tag into requests to the organization model. A finished name edit goes
 * through the static `commit`, which decides from strings and the tag list alone, and
 * `Parts::commitName` acts on the answer: put the old name back, save, or ask about a merge.
 * Merges from the menu take the same question through `offerMerge`, and its confirmation starts
 * the model's task. The row keeps the tag it was built with, so its name and count are a snapshot
 * until a new row replaces it.
 */
#include "TavloSettingsUI/TagRow.h"

#include "Platform/Text/LocalizedInteger.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloSettingsUI/ConfirmationDialog.h"
#include "TavloSettingsUI/ModelTask.h"
#include "TavloSettingsUI/RemoveButton.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <algorithm>

namespace tavlo::settingsui {

namespace {

// Tab is named apart because Unicode files it under control characters, not space separators. The
// category also covers the no-break space; line breaks are in neither group and stay.
bool isNameSpace(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

// Moves two indexes inward until each meets a character to keep: for "  ab " they stop at 2 and 4,
// giving two characters from index 2. A text of spaces alone ends with both equal and gives an
// empty string.
QString trimmedName(const QString& typed)
{
    qsizetype first = 0;
    qsizetype last = typed.size();
    while (first < last && isNameSpace(typed[first]))
        ++first;
    while (last > first && isNameSpace(typed[last - 1]))
        --last;
    return typed.mid(first, last - first);
}

} // namespace

// What the row's callbacks need after the constructor returns. The organization is shared and so
// kept alive; the executor is a plain pointer and must outlive the row. The two widget pointers
// are null until the constructor fills them, and the widgets belong to the row.
struct TagRow::Parts {
    Tag tag;
    Locale locale;
    std::shared_ptr<OrganizationModel> organization;
    MainExecutor* main;
    QLineEdit* name = nullptr;
    QToolButton* merge = nullptr;

    std::int64_t count() const
    {
        // A tag with no entry in the usage map is carried by no clip, so it counts as 0.
        const auto& usage = organization->tagUsage.get();
        const auto found = usage.find(tag.id);
        return found == usage.end() ? 0 : found->second;
    }

    // Asks whether to merge this row's tag into `into`. `byRename` tells a merge that came from
    // typing a taken name, where a refusal must undo the typing, from one chosen in the menu,
    // where the field was never changed.
    void offerMerge(QWidget* row, const Tag& into, bool byRename)
    {
        const SettingsUIStrings& strings = SettingsUIStrings::shared();
        const QString title =
            QString::fromStdString(strings.formatted("settings.boards.tags.merge.title %@ %@", {tag.name, into.name}, locale));
        const QString message = QString::fromStdString(mergeMessage(count(), into.name, byRename, locale));
        // Shared by both callbacks: once the merge is confirmed, the second one must not put the
        // old name back.
        auto merged = std::make_shared<bool>(false);
        openConfirmation(
            row, title, message, settingsText("settings.boards.tags.merge.confirm", locale), false, locale,
            [this, merged, source = tag.id, target = into.id] {
                *merged = true;
                startModelTask(*main, organization->mergeTag(source, target));
            },
            [this, merged, byRename, row = QPointer<QWidget>(row)] {
                // The row owns these parts, so the guarded pointer is tested before `name` or
                // `tag` is touched; the row may have been replaced while the question was open.
                if (row && byRename && !*merged)
                    name->setText(QString::fromStdString(tag.name));
            });
    }

    void commitName(QWidget* row)
    {
        // Reads the tags at the moment of the commit, so a tag added since the row was built is
        // still found as a clash.
        const CommitOutcome outcome = commit(name->text().toStdString(), tag, organization->tags.get());
        switch (outcome.commit) {
        case Commit::restore:
            name->setText(QString::fromStdString(tag.name));
            return;
        case Commit::offerMerge:
            offerMerge(row, *outcome.into, true);
            return;
        case Commit::save: {
            // Only a copy gets the new name. The row's own tag keeps the old one, which is what a
            // later restore would put back.
            Tag renamed = tag;
            renamed.name = outcome.name;
            startModelTask(*main, organization->saveTag(std::move(renamed)));
            return;
        }
        }
    }
};

// Compares composed forms throughout, so an accent typed as a separate mark equals the single
// character. For the tag "Work", typing "work " gives a save as "work"; with another tag "Home",
// typing "HOME" offers the merge into it. The first clash in list order wins.
TagRow::CommitOutcome TagRow::commit(std::string_view typed, const Tag& tag, std::span<const Tag> tags)
{
    const QString trimmed = trimmedName(QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())));
    const QString current = QString::fromStdString(tag.name);
    // This comparison is case-sensitive, so a change of case alone goes on to be saved.
    if (trimmed.isEmpty() || trimmed.normalized(QString::NormalizationForm_C) == current.normalized(QString::NormalizationForm_C))
        return {Commit::restore, tag.name, std::nullopt};
    // Case only: a folded comparison of the composed forms keeps accents apart.
    const QString folded = trimmed.normalized(QString::NormalizationForm_C);
    for (const Tag& other : tags) {
        // The tag itself is passed over; otherwise "work" for "Work" would be offered as a merge
        // of the tag into itself.
        if (other.id == tag.id)
            continue;
        if (QString::fromStdString(other.name).normalized(QString::NormalizationForm_C).compare(folded, Qt::CaseInsensitive) == 0)
            return {Commit::offerMerge, trimmed.toStdString(), other};
    }
    return {Commit::save, trimmed.toStdString(), std::nullopt};
}

// The count goes to `formatCount` as a number, so the wording can follow it; the sentence about
// the taken name is joined in front with a space.
std::string TagRow::mergeMessage(std::int64_t count, const std::string& into, bool byRename, const Locale& locale)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    std::string message;
    if (byRename)
        message = strings.formatted("settings.boards.tags.merge.exists %@", {into}, locale) + " ";
    return message + strings.formatCount("settings.boards.tags.merge.message %lld %@", count, locale, {into});
}

// The tag is copied into the parts, not moved, because the body below still reads it.
TagRow::TagRow(Tag tag, const SettingsPaneEnvironment& environment, QWidget* parent)
    : QWidget(parent),
      parts_(std::make_unique<Parts>(Parts{tag, environment.locale, environment.context->app().organization, environment.main}))
{
    const Locale& locale = environment.locale;
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    // The id as object name lets a row be found by its tag even after a rename.
    setObjectName(QString::fromStdString(tag.id.uuid().uuidString()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(settingsSymbolPixmap("tag", TavloColor::glyphSecondary(), 12, *this));
    layout->addWidget(symbol);

    parts_->name = new QLineEdit(QString::fromStdString(tag.name), this);
    parts_->name->setObjectName("settings.boards.tags.name");
    parts_->name->setFrame(false);
    parts_->name->setAccessibleName(settingsText("settings.boards.tags.name", locale));
    connect(parts_->name, &QLineEdit::editingFinished, this, [this] { parts_->commitName(this); });
    layout->addWidget(parts_->name, 1);

    // Read once for the label; the merge and delete questions count again when they open.
    const std::int64_t count = parts_->count();
    auto* counted = new QLabel(QString::fromStdString(localizedInteger(count, locale)), this);
    counted->setObjectName("count");
    QPalette secondary = counted->palette();
    secondary.setColor(QPalette::WindowText, tokenColor(TavloColor::textSecondary(), *counted));
    counted->setPalette(secondary);
    counted->setAccessibleName(QString::fromStdString(strings.formatCount("settings.boards.tags.clips %lld", count, locale)));
    layout->addWidget(counted);

    parts_->merge = new QToolButton(this);
    parts_->merge->setObjectName("merge");
    parts_->merge->setAutoRaise(true);
    // The button has no action of its own, so a press opens the menu directly.
    parts_->merge->setPopupMode(QToolButton::InstantPopup);
    parts_->merge->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    parts_->merge->setIcon(settingsSymbolIcon("arrow.triangle.merge", TavloColor::glyphSecondary(), 12, *this));
    const QString mergeLabel = QString::fromStdString(strings.formatted("settings.boards.tags.mergeInto %@", {tag.name}, locale));
    parts_->merge->setToolTip(mergeLabel);
    parts_->merge->setAccessibleName(mergeLabel);
    // Lists the tags as they were when the row was built, without this one; if it is the only tag,
    // the menu is empty and the button is disabled.
    auto* candidates = new QMenu(parts_->merge);
    for (const Tag& other : parts_->organization->tags.get()) {
        if (other.id == tag.id)
            continue;
        QAction* item = candidates->addAction(QString::fromStdString("#" + other.name));
        // Captures the tag by value, since the loop's reference does not outlive the constructor.
        connect(item, &QAction::triggered, this, [this, other] { parts_->offerMerge(this, other, false); });
    }
    parts_->merge->setMenu(candidates);
    parts_->merge->setEnabled(!candidates->isEmpty());
    layout->addWidget(parts_->merge);

    QToolButton* remove =
        makeRemoveButton(QString::fromStdString(strings.formatted("settings.list.delete %@", {"#" + tag.name}, locale)), this);
    // The texts are made at the click from the parts, because the constructor's locals are gone by
    // then.
    connect(remove, &QToolButton::clicked, this, [this] {
        const SettingsUIStrings& texts = SettingsUIStrings::shared();
        const Locale& shown = parts_->locale;
        openConfirmation(this, QString::fromStdString(texts.formatted("settings.boards.tags.delete.title %@", {parts_->tag.name}, shown)),
                         QString::fromStdString(texts.formatCount("settings.boards.tags.delete.message %lld", parts_->count(), shown)),
                         settingsText("settings.boards.tags.delete.confirm", shown), true, shown,
                         [this] { startModelTask(*parts_->main, parts_->organization->deleteTag(parts_->tag.id)); });
    });
    layout->addWidget(remove);
}

// Defined here, where `Parts` is complete, as the unique pointer needs the full type to delete it.
TagRow::~TagRow() = default;

QLineEdit* TagRow::nameField() const
{
    return parts_->name;
}

QToolButton* TagRow::mergeMenu() const
{
    return parts_->merge;
}

} // namespace tavlo::settingsui
