/*
 * Assembles the pane's sections and holds the actions behind them. A state object owned by the
 * page builds the three lists, each of which empties and refills its layout when the model values
 * it follows change, so edits made in a row come back as new rows. Deletion of either kind of
 * board goes through one confirmation, whose callback starts the model's task, and for a manual
 * board a clip count is filled in later. Import and export open sheets on the page's window;
 * preferences are bound straight to their controls.
 */
#include "TavloSettingsUI/PinboardsSnippetsPane.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "Platform/Text/FileURL.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AnchoredSection.h"
#include "TavloSettingsUI/ModelTask.h"
#include "TavloSettingsUI/ArchiveImportSheet.h"
#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/ConfirmationDialog.h"
#include "TavloSettingsUI/ExportSheet.h"
#include "TavloSettingsUI/PinboardRow.h"
#include "TavloSettingsUI/RemoveButton.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/SheetLayout.h"
#include "TavloSettingsUI/SnippetDateFormatPicker.h"
#include "TavloSettingsUI/TagRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

// One user-perceived character: an emoji with its modifier stays whole.
std::string firstCharacter(const QString& text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // The boundary is counted in UTF-16 units from the start: for "ab" it is 1, and for a
    // thumbs-up with a skin tone it is 4, so both parts are kept together. It is -1 when there is
    // no boundary, and then the whole text is taken.
    const qsizetype end = graphemes.toNextBoundary();
    return text.left(end < 0 ? text.size() : end).toStdString();
}

// The setting is held by reference in the field's callbacks, so it has to outlive the field. User
// edits go out through textEdited, and changes from elsewhere come in through followChanges.
QWidget* keywordPrefixRow(Setting<std::string>& prefix, const Locale& locale)
{
    auto* field = new QLineEdit;
    field->setObjectName("keywordPrefix");
    field->setFixedWidth(44);
    field->setAlignment(Qt::AlignCenter);
    // textEdited fires for the user's edits and not for setText, so the correction below does not
    // call this again. Typing "," after ";" gives ";,", from which ";" is kept; an emptied field
    // stores an empty prefix.
    QObject::connect(field, &QLineEdit::textEdited, field, [&prefix, field](const QString& text) {
        prefix.set(firstCharacter(text));
        // The field shows what is stored, even when the stored value did not change.
        const QString stored = QString::fromStdString(prefix.get());
        // setText moves the cursor to the end, so it is left out when the text already matches.
        if (field->text() != stored)
            field->setText(stored);
    });
    followChanges(field, {changeOf(prefix)}, [field, &prefix] {
        const QSignalBlocker blocker(field);
        field->setText(QString::fromStdString(prefix.get()));
    });
    // The prefix is one character by design: the row says so, since a second one typed is dropped.
    return makeSettingsRow("settings.boards.keywordPrefix", field, locale, "settings.boards.keywordPrefix.footnote");
}

// The pane's pending deletion, sheets and lists; lives as long as the page.
class PinboardsSnippetsState final : public QObject {
public:
    // The page is the QObject parent and so deletes this object. The environment is copied, but
    // its context and main stay pointers to objects that have to outlive the pane. An empty
    // chooseArchive means that the folder chooser is used.
    PinboardsSnippetsState(const SettingsPaneEnvironment& environment, SnippetArchiveChooser chooseArchive, QWidget* page)
        : QObject(page), environment_(environment), page_(page), chooseArchive_(std::move(chooseArchive))
    {
    }

    AppModel& app() const { return environment_.context->app(); }
    const Locale& locale() const { return environment_.locale; }

    QWidget* pinboardRows()
    {
        auto* list = new QWidget;
        list->setObjectName("manualPinboards");
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        std::shared_ptr<OrganizationModel> organization = app().organization;
        // Both board lists follow the same pinboards value, so a change to either kind rebuilds
        // both. Rows get a fresh index and count each time, which their move buttons and drops
        // rely on.
        followChanges(list, {changeOf(organization->pinboards)}, [this, rows, organization] {
            clearRows(rows);
            const std::vector<Pinboard> boards = organization->manualPinboards();
            if (boards.empty())
                rows->addWidget(makeSettingsFootnote("settings.boards.pinboards.empty", locale()));
            // The delete action takes its own copy of the board, as boards ends with this
            // callback.
            for (std::size_t index = 0; index < boards.size(); ++index)
                rows->addWidget(new PinboardRow(
                    boards[index], static_cast<int>(index), static_cast<int>(boards.size()),
                    [this, board = boards[index]] { askToDelete(board); }, environment_));
        });
        return list;
    }

    QWidget* smartRows()
    {
        auto* list = new QWidget;
        list->setObjectName("smartPinboards");
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        std::shared_ptr<OrganizationModel> organization = app().organization;
        followChanges(list, {changeOf(organization->pinboards)}, [this, rows, organization] {
            clearRows(rows);
            const std::vector<Pinboard> boards = organization->smartPinboards();
            if (boards.empty())
                rows->addWidget(makeSettingsFootnote("settings.boards.smart.empty", locale()));
            for (const Pinboard& board : boards)
                rows->addWidget(smartRow(board));
        });
        return list;
    }

    QWidget* tagRows()
    {
        auto* list = new QWidget;
        list->setObjectName("tags");
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        std::shared_ptr<OrganizationModel> organization = app().organization;
        // The callback itself reads just the tags, but a change in usage rebuilds the rows as
        // well.
        followChanges(list, {changeOf(organization->tags), changeOf(organization->tagUsage)}, [this, rows, organization] {
            clearRows(rows);
            const std::vector<Tag> tags = organization->tags.get();
            if (tags.empty())
                rows->addWidget(makeSettingsFootnote("settings.boards.tags.empty", locale()));
            for (const Tag& tag : tags)
                rows->addWidget(new TagRow(tag, environment_));
        });
        return list;
    }

    QWidget* transferRow()
    {
        auto* buttons = new QWidget;
        auto* line = new QHBoxLayout(buttons);
        line->setContentsMargins(0, 0, 0, 0);
        auto* importButton = new QPushButton(settingsText("settings.boards.importSnippets.button", locale()), buttons);
        importButton->setObjectName("settings.boards.importSnippets.button");
        auto* exportButton = new QPushButton(settingsText("settings.boards.exportSnippets.button", locale()), buttons);
        exportButton->setObjectName("settings.boards.exportSnippets.button");
        line->addWidget(importButton);
        line->addWidget(exportButton);
        connect(importButton, &QPushButton::clicked, this, [this] { chooseImport(); });
        connect(exportButton, &QPushButton::clicked, this, [this] { openExport(); });
        std::shared_ptr<SnippetsModel> snippets = app().snippets;
        // With no snippets there is nothing to export, so the button is off; import stays
        // available.
        followChanges(exportButton, {changeOf(snippets->snippets)},
                      [exportButton, snippets] { exportButton->setEnabled(!snippets->snippets.get().empty()); });
        QWidget* row = makeSettingsRow("settings.boards.importSnippets", buttons, locale(), "settings.boards.importSnippets.footnote");
        // Has to come after makeSettingsRow: the container is new and has no description before
        // that call. Whatever description it has afterwards is repeated on the import button, a
        // control the keyboard focus can reach.
        importButton->setAccessibleDescription(buttons->accessibleDescription());
        return row;
    }

    // The confirmation for the board; its message names the clip count once the count arrives.
    void askToDelete(const Pinboard& board)
    {
        // At most one deletion question stays up: a new request closes the previous one. The
        // QPointer turns null when its dialog is destroyed, so a finished one is not touched.
        if (pendingDelete_)
            pendingDelete_->close();
        const bool smart = board.rule.has_value();
        const QString title = settingsText(smart ? "settings.boards.delete.smartTitle" : "settings.boards.delete.title", locale());
        std::shared_ptr<OrganizationModel> organization = app().organization;
        // A reference to the executor itself, so the callback below can capture it by reference
        // and use it after this method has returned.
        MainExecutor& main = *environment_.main;
        QMessageBox* dialog =
            openConfirmation(page_, title, QString::fromStdString(pinboardDeleteMessage(smart, std::nullopt, locale())),
                             settingsText("settings.boards.delete.confirm", locale()), true, locale(),
                             [organization, &main, id = board.id] { startModelTask(main, organization->deletePinboard(id)); });
        dialog->setObjectName("pinboardDeletion");
        pendingDelete_ = dialog;
        // A smart board's message names no count, so none is asked for. For a manual board the
        // dialog already has the uncounted message, and the result replaces it later.
        if (!smart)
            spawnDetached(main, count(organization, board.id, QPointer<QMessageBox>(dialog), locale()));
    }

private:
    // Static, with its arguments by value, because it may resume after the pane, the dialog or the
    // caller's locale is gone; values are kept in the coroutine frame, where a reference could
    // dangle.
    static Task<void> count(std::shared_ptr<OrganizationModel> organization, PinboardID board, QPointer<QMessageBox> dialog, Locale locale)
    {
        const std::optional<std::int64_t> clips = co_await organization->countClips(board);
        // No count leaves the first message in place; a count of 0 is a value and replaces it.
        if (dialog && clips)
            dialog->setInformativeText(QString::fromStdString(pinboardDeleteMessage(false, clips, locale)));
    }

    QWidget* smartRow(const Pinboard& board)
    {
        auto* row = new QWidget;
        row->setObjectName(QString::fromStdString(board.id.uuid().uuidString()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* symbol = new QLabel(row);
        symbol->setPixmap(settingsSymbolPixmap(std::string(TavloSymbol::smartPinboard), TavloColor::glyphSecondary(), 12, *row));
        line->addWidget(symbol);
        auto* name = new QLabel(QString::fromStdString(board.name), row);
        name->setObjectName("name");
        line->addWidget(name);
        line->addStretch(1);
        auto* rules = new QPushButton(settingsText("settings.boards.smart.editRules", locale()), row);
        rules->setObjectName("settings.boards.smart.editRules");
        // The button has the same text in each smart row, so the board's name is added to tell
        // them apart for assistive technology.
        rules->setAccessibleDescription(name->text());
        connect(rules, &QPushButton::clicked, this, [this, id = board.id] {
            // The action may be unset, and the click then does nothing. The rules are not edited
            // here; the click only passes on the board's id.
            if (const auto& show = environment_.context->actions().show)
                show(SettingsDestination{SettingsDestination::SmartPinboardRules{id}});
        });
        line->addWidget(rules);
        QToolButton* remove = makeRemoveButton(
            QString::fromStdString(SettingsUIStrings::shared().formatted("settings.list.delete %@", {board.name}, locale())), row);
        connect(remove, &QToolButton::clicked, this, [this, board] { askToDelete(board); });
        line->addWidget(remove);
        return row;
    }

    void chooseImport()
    {
        // The chooser may answer after the pane has closed; the QPointer is null by then and the
        // choice is dropped.
        auto chosen = [self = QPointer<PinboardsSnippetsState>(this)](std::filesystem::path archive) {
            if (self)
                self->openImport(std::move(archive));
        };
        if (chooseArchive_)
            chooseArchive_(*page_, std::move(chosen));
        else
            openFolderChooser(*page_->window(), settingsText("settings.boards.importSnippets", locale()), std::move(chosen));
    }

    void openImport(std::filesystem::path archive)
    {
        if (pendingImport_)
            pendingImport_->close();
        auto* sheet = new ArchiveImportSheet({app().dataTransfer, environment_.main, environment_.context->actions()},
                                             {std::move(archive), true}, locale(), page_->window());
        // Deletion on close also clears pendingImport_, so a later import finds null rather than a
        // closed sheet.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        pendingImport_ = sheet;
        sheet->open();
    }

    void openExport()
    {
        // Held weakly so that the sheet does not keep the shell alive; if the shell is gone when
        // an archive is to be revealed, nothing happens.
        std::weak_ptr<AppShell> shell = app().shell();
        ExportSheet::Services services{app().dataTransfer, environment_.main, [shell](const std::filesystem::path& archive) {
                                           if (const auto alive = shell.lock())
                                               alive->revealInFileManager(
                                                   {FileURL::fromPath(archive, std::filesystem::is_directory(archive))});
                                       }};
        auto* sheet = new ExportSheet(std::move(services), DataTransferModel::ExportSelection::snippetsOnly(), locale(), page_->window());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    }

    SettingsPaneEnvironment environment_;
    QWidget* page_;
    SnippetArchiveChooser chooseArchive_;
    QPointer<QMessageBox> pendingDelete_;
    QPointer<ArchiveImportSheet> pendingImport_;
};

} // namespace

// Picks one of three texts: smart boards have their own and ignore count, a missing count gives
// the general one, and any number, 0 included, gives the counted one. The dialog for a manual
// board starts with the general text and changes to the counted one once the number is known.
std::string pinboardDeleteMessage(bool smart, std::optional<std::int64_t> count, const Locale& locale)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    if (smart)
        return strings.string("settings.boards.delete.smartMessage", locale);
    if (!count)
        return strings.string("settings.boards.delete.message", locale);
    return strings.formatCount("settings.boards.delete.messageCount %lld", *count, locale);
}

// The page comes back without a parent, so the caller takes it over. The keyword field keeps a
// reference into the preferences, which therefore have to outlive the page.
QWidget* makePinboardsSnippetsPane(const SettingsPaneEnvironment& environment, SnippetArchiveChooser chooseArchive)
{
    auto* page = new QWidget;
    // Made before the sections because its methods build their lists; the page owns it, so nothing
    // here deletes it.
    auto* state = new PinboardsSnippetsState(environment, std::move(chooseArchive), page);
    Preferences& preferences = *state->app().preferences;
    const Locale& locale = environment.locale;
    QWidget* pinboards = makeAnchoredSection("settings.boards.pinboards", {state->pinboardRows()}, locale);
    QWidget* pinned = makeSettingsSection(std::nullopt,
                                          {makeChoicePicker("settings.boards.pinnedInHistory", bindingTo(preferences.pinnedInHistory),
                                                            {{PinnedHistorySection::off, "settings.boards.pinnedInHistory.off"},
                                                             {PinnedHistorySection::top, "settings.boards.pinnedInHistory.top"},
                                                             {PinnedHistorySection::bottom, "settings.boards.pinnedInHistory.bottom"}},
                                                            locale)},
                                          locale);
    QWidget* smart = makeAnchoredSection("settings.boards.smart", {state->smartRows()}, locale);
    QWidget* tags = makeAnchoredSection("settings.boards.tags", {state->tagRows()}, locale);
    QWidget* snippets = makeSettingsSection(
        "settings.boards.section.snippets",
        {SnippetDateFormatPicker::make(bindingTo(preferences.snippetDateFormat), locale),
         keywordPrefixRow(preferences.snippetKeywordPrefix, locale),
         makeToggleRow("settings.boards.rememberAnswers", bindingTo(preferences.rememberFillInAnswers), locale), state->transferRow()},
        locale);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makeSettingsForm({pinboards, pinned, smart, tags, snippets}));
    return page;
}

} // namespace tavlo::settingsui
