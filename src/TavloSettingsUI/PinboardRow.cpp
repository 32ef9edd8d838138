/*
 * Lays out one pinboard's row and turns clicks, edits and drops into tasks for the models. Parts
 * keeps the board and its index as they were when the row was built, and nothing here updates
 * them; an edit copies that board, changes one field and saves the copy. For reordering, a left
 * press records the point, a long enough move starts a drag, and the row under the pointer checks
 * the reference on enter, move and drop before moving the dragged board to its own index. Only the
 * shortcut recorder follows its model while the row lives.
 */
#include "TavloSettingsUI/PinboardRow.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloSettingsUI/AccessibleValue.h"
#include "TavloSettingsUI/ModelTask.h"
#include "TavloSettingsUI/PinboardMenus.h"
#include "TavloSettingsUI/RemoveButton.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/ShortcutLists.h"
#include "TavloSettingsUI/ShortcutRecorder.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>

namespace tavlo::settingsui {

namespace {

// The reference travels as a member of this object only: with no format listed, a drop outside
// the process receives nothing, and a row can tell its own drags from any other data.
class PinboardReferenceData final : public QMimeData {
public:
    explicit PinboardReferenceData(std::string reference) : reference_(std::move(reference)) { }
    const std::string& reference() const { return reference_; }
    QStringList formats() const override { return {}; }

private:
    std::string reference_;
};

// Matches a tab and the Unicode space separators, the no-break space U+00A0 among them, but no
// line breaks.
bool isTrimmedSpace(char32_t character)
{
    return character == U'\t' || QChar::category(character) == QChar::Separator_Space;
}

// The handle is drawn, not a label: a screen reader has no use for it, since the move buttons
// reorder too. It leaves mouse presses to the row, whose drag they start.
class DragHandle final : public QWidget {
public:
    explicit DragHandle(QWidget* parent) : QWidget(parent)
    {
        setObjectName("handle");
        setFixedSize(12, 12);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawPixmap(rect(), settingsSymbolPixmap("line.3.horizontal", TavloColor::glyphSecondary(), 12, *this));
    }
};

QIcon colorDot(TavloPinboardColor color, const QWidget& widget)
{
    QPixmap face(24, 24);
    // A new pixmap starts with undefined pixels; without the fill, noise could show around the
    // dot.
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tokenColor(token(color), widget));
    painter.drawEllipse(QRectF(6, 6, 12, 12));
    return QIcon(face);
}

QToolButton* iconButton(const char* symbol, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(settingsSymbolIcon(symbol, TavloColor::glyphSecondary(), 12, *button));
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

} // namespace

// The constructor fills the first four members by position, so their order matters; the rest start
// from their defaults. The model is held by shared_ptr, while the executor is a plain pointer that
// has to outlive the row.
struct PinboardRow::Parts {
    Pinboard board;
    int index;
    std::shared_ptr<OrganizationModel> organization;
    MainExecutor* main;
    QLineEdit* name = nullptr;
    QPoint pressedAt;
    bool pressed = false;

    void save(Pinboard changed) const { startModelTask(*main, organization->savePinboard(std::move(changed))); }
    void move(const PinboardID& moved, std::int64_t position) const { startModelTask(*main, organization->setSortOrder(moved, position)); }

    // When nothing is to be saved, the field is put back to the board's name: blank text
    // disappears, and "Work " on a board named "Work" loses its trailing space. When there is a
    // new name, the field keeps the text as typed and the board held here keeps its old name.
    void commitName() const
    {
        const std::optional<std::string> committed = committedName(name->text().toStdString(), board.name);
        if (!committed) {
            name->setText(QString::fromStdString(board.name));
            return;
        }
        Pinboard renamed = board;
        renamed.name = *committed;
        save(std::move(renamed));
    }
};

std::string PinboardRow::reference(const PinboardID& board)
{
    return std::string(referencePrefix) + board.uuid().uuidString();
}

QMimeData* PinboardRow::dragData(const PinboardID& board)
{
    return new PinboardReferenceData(reference(board));
}

// The tests run in order: the prefix, then a rest that parses as a UUID, then that it is not the
// row's own board. Drag feedback and the drop both ask this function, so they agree on what is
// accepted.
std::optional<PinboardID> PinboardRow::droppedBoard(std::string_view reference, const PinboardID& own)
{
    if (!reference.starts_with(referencePrefix))
        return std::nullopt;
    const std::optional<UUID> uuid = UUID::parse(reference.substr(referencePrefix.size()));
    if (!uuid || PinboardID(*uuid) == own)
        return std::nullopt;
    return PinboardID(*uuid);
}

TavloPinboardColor PinboardRow::color(const Pinboard& board)
{
    if (board.colorToken)
        if (const std::optional<TavloPinboardColor> named = fromRawValue<TavloPinboardColor>(*board.colorToken))
            return *named;
    return TavloPinboardColor::graphite;
}

// Works on code points, so a character outside the 16-bit range is looked at whole. The reverse
// search's base() is one past the last kept character: for "  Work " first is index 2 and last is
// index 6. Blank text gives first at the end and last at the beginning, and empty text gives both
// equal; first >= last catches the two.
std::optional<std::string> PinboardRow::committedName(std::string_view typed, const std::string& current)
{
    const std::u32string text = QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())).toStdU32String();
    const auto first = std::ranges::find_if_not(text, isTrimmedSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isTrimmedSpace).base();
    if (first >= last)
        return std::nullopt;
    const std::string trimmed = QString::fromStdU32String(std::u32string(first, last)).toStdString();
    if (trimmed == current)
        return std::nullopt;
    return trimmed;
}

// index is the row's place among count boards and decides the targets of the move buttons and of
// drops. deleteAction runs when the delete button is clicked and must hold a callable.
PinboardRow::PinboardRow(Pinboard board, int index, int count, std::function<void()> deleteAction,
                         const SettingsPaneEnvironment& environment, QWidget* parent)
    : QWidget(parent), parts_(std::make_unique<Parts>(Parts{board, index, environment.context->app().organization, environment.main}))
{
    const Locale& locale = environment.locale;
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    setObjectName(QString::fromStdString(board.id.uuid().uuidString()));
    setAcceptDrops(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);

    auto* handle = new DragHandle(this);
    handle->setToolTip(settingsText("settings.boards.dragToReorder", locale));
    layout->addWidget(handle);

    auto* colors = new QToolButton(this);
    const TavloPinboardColor current = color(board);
    // Before anything else: any change of the button's texts makes its accessible interface.
    setAccessibleValue(colors, settingsText("settings.color." + std::string(rawValue(current)), locale));
    colors->setObjectName("settings.boards.color");
    colors->setAutoRaise(true);
    colors->setPopupMode(QToolButton::InstantPopup);
    colors->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    colors->setIconSize(QSize(24, 24));
    colors->setFixedSize(28, 28);
    colors->setIcon(colorDot(current, *this));
    colors->setAccessibleName(settingsText("settings.boards.color", locale));
    auto* colorMenu = new QMenu(colors);
    for (const TavloPinboardColor each : allCases<TavloPinboardColor>()) {
        QAction* item = colorMenu->addAction(colorDot(each, *this), settingsText("settings.color." + std::string(rawValue(each)), locale));
        connect(item, &QAction::triggered, this, [this, each] {
            Pinboard recoloured = parts_->board;
            // Stored as the raw value, which is the form color() parses.
            recoloured.colorToken = std::string(rawValue(each));
            parts_->save(std::move(recoloured));
        });
    }
    colors->setMenu(colorMenu);
    layout->addWidget(colors);
    layout->addWidget(PinboardIconMenu::make(board, environment, this));

    parts_->name = new QLineEdit(QString::fromStdString(board.name), this);
    parts_->name->setObjectName("settings.boards.name");
    parts_->name->setFrame(false);
    parts_->name->setAccessibleName(settingsText("settings.boards.name", locale));
    // Return, and the field losing the focus, both end the editing.
    connect(parts_->name, &QLineEdit::editingFinished, this, [this] { parts_->commitName(); });
    layout->addWidget(parts_->name, 1);
    layout->addSpacing(8);
    layout->addWidget(PinboardSortMenu::make(board, environment, this));

    std::shared_ptr<ProfilesModel> profiles = environment.context->app().profiles;
    // Built from the board's id, so the action stays the same when the board is renamed or moved.
    const HotkeyAction action = HotkeyAction::openPinboard(board.id);
    MainExecutor* main = environment.main;
    auto* recorder = new ShortcutRecorder(
        bindingIn(profiles->hotkeyBindings.get(), action), ShortcutContext::global(action),
        [profiles, main, action](std::optional<KeyCombo> combo) { startModelTask(*main, profiles->bindHotkey(combo, action)); },
        environment, this);
    followChanges(recorder, {changeOf(profiles->hotkeyBindings)},
                  [recorder, profiles, action] { recorder->setCombo(bindingIn(profiles->hotkeyBindings.get(), action)); });
    layout->addWidget(recorder);

    QToolButton* up = iconButton("chevron.up", settingsText("settings.boards.moveUp", locale), this);
    up->setObjectName("settings.boards.moveUp");
    // Row 0 has nowhere to go up. Likewise below, with count 3, row 2 cannot go down, since 2 + 1
    // < 3 is false.
    up->setEnabled(index > 0);
    connect(up, &QToolButton::clicked, this, [this] { parts_->move(parts_->board.id, parts_->index - 1); });
    layout->addWidget(up);
    QToolButton* down = iconButton("chevron.down", settingsText("settings.boards.moveDown", locale), this);
    down->setObjectName("settings.boards.moveDown");
    down->setEnabled(index + 1 < count);
    connect(down, &QToolButton::clicked, this, [this] { parts_->move(parts_->board.id, parts_->index + 1); });
    layout->addWidget(down);

    QToolButton* remove =
        makeRemoveButton(QString::fromStdString(strings.formatted("settings.list.delete %@", {board.name}, locale)), this);
    connect(remove, &QToolButton::clicked, this, std::move(deleteAction));
    layout->addWidget(remove);
}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares it.
PinboardRow::~PinboardRow() = default;

const Pinboard& PinboardRow::board() const
{
    return parts_->board;
}

QLineEdit* PinboardRow::nameField() const
{
    return parts_->name;
}

void PinboardRow::mousePressEvent(QMouseEvent* event)
{
    // Another button clears the flag, so only a left press can begin a drag. Qt sends moves
    // without a held button only to widgets with mouse tracking, which the row does not turn on,
    // and each press sets the flag anew, so releases need no handler.
    parts_->pressed = event->button() == Qt::LeftButton;
    parts_->pressedAt = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void PinboardRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!parts_->pressed || (event->position().toPoint() - parts_->pressedAt).manhattanLength() < QApplication::startDragDistance()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Cleared before exec, which returns when the drag is over; a flag left set would let a later
    // move start a second drag for the same press.
    parts_->pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData(parts_->board.id));
    drag->setPixmap(grab());
    // The picture is the whole row, so the pressed point in row coordinates is also the point of
    // the picture that stays under the pointer.
    drag->setHotSpot(parts_->pressedAt);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void PinboardRow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends a widget no move or drop events for a drag whose enter event it ignored, so the
    // enter gets the same test.
    dragMoveEvent(event);
}

void PinboardRow::dragMoveEvent(QDragMoveEvent* event)
{
    const auto* data = dynamic_cast<const PinboardReferenceData*>(event->mimeData());
    if (data && droppedBoard(data->reference(), parts_->board.id))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PinboardRow::dropEvent(QDropEvent* event)
{
    const auto* data = dynamic_cast<const PinboardReferenceData*>(event->mimeData());
    const std::optional<PinboardID> moved = data ? droppedBoard(data->reference(), parts_->board.id) : std::nullopt;
    if (!moved) {
        event->ignore();
        return;
    }
    // With rows A, B and C at 0, 1 and 2, dropping C on A asks for position 0, and dropping A on C
    // asks for position 2.
    parts_->move(*moved, parts_->index);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace tavlo::settingsui
