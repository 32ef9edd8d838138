/*
 * Shows one shortcut in a capsule button, records a replacement from the keyboard and offers it to
 * the owner. A click starts recording; the key that arrives is validated against the current
 * bindings and is then either reported through the change callback or held as pending with an
 * explanation below the field. State lives in Parts: methods change it first and then call
 * refresh, which derives the whole display from it. The recorder does not adopt a reported
 * combination itself; the owner passes it back through setCombo. The layout's name for the keys
 * arrives asynchronously and replaces a first label from fixed tables.
 */
#include "TavloSettingsUI/ShortcutRecorder.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Input/KeyRecording.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Drawing/ViewPainter.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AccessibleValue.h"
#include "TavloSettingsUI/HotkeyTitles.h"
#include "TavloSettingsUI/KeyComboNames.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsStyle.h"
#include "TavloSettingsUI/SettingsSymbols.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TavloSettingsUI/ShortcutVerdictText.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {

namespace {

constexpr double fieldInset = 10;
constexpr int fieldMinimumWidth = 96;
constexpr int fieldHeight = 28;
constexpr double noteSymbolSide = 12;
// The width of focus outlines.
constexpr double focusStrokeWidth = 1.5;

std::string recorderText(std::string_view key, const Locale& locale)
{
    return SettingsUIStrings::shared().string(key, locale);
}

std::string recorderFormatted(std::string_view key, const std::string& argument, const Locale& locale)
{
    return SettingsUIStrings::shared().formatted(key, {argument}, locale);
}

// The capsule the combination shows in: a keycap, or a text while recording or unbound.
class RecorderField final : public QAbstractButton {
public:
    explicit RecorderField(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName("recorderField");
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setMinimumSize(fieldMinimumWidth, fieldHeight);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Both show methods call updateGeometry because the size hint depends on the text and the
    // mode; with a fixed size policy the field would otherwise keep its old width.
    void showKeycap(QString label)
    {
        keycap_ = true;
        setText(std::move(label));
        updateGeometry();
        update();
    }
    // Only the address of `color` is kept and it is read at each paint, so the token must outlive
    // the field; a temporary would dangle.
    void showText(QString label, const TavloColorToken& color)
    {
        keycap_ = false;
        color_ = &color;
        setText(std::move(label));
        updateGeometry();
        update();
    }
    void setRecording(bool recording)
    {
        recording_ = recording;
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(tokenFont(TavloFont::control));
        const int keycapPadding = keycap_ ? 14 : 0;
        // Padding for the keycap's own edges comes on top of the insets: a label 90 wide gives 90
        // + 14 + 20 = 124, while one 40 wide gives 74 and is raised to the minimum of 96.
        const int width = metrics.horizontalAdvance(text()) + keycapPadding + static_cast<int>(2 * fieldInset);
        return {std::max(width, fieldMinimumWidth), fieldHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline is centred on the path and reaches 0.75 beyond it, so a margin of 1 keeps it
        // from being clipped at the widget's edge.
        const QRectF bounds = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath capsule;
        // A radius of half the height makes the ends round: at 28 high the bounds are 26 and the
        // radius 13.
        capsule.addRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
        painter.fillPath(capsule, tokenColor(TavloColor::surfaceWell(), *this));
        if (recording_ || hasFocus()) {
            painter.setPen(QPen(tokenColor(TavloColor::accent(), *this), focusStrokeWidth));
            painter.drawPath(capsule);
        }
        // At the minimum width of 96 this leaves 94 - 20 = 74 for the keycap or text.
        const QRectF inner = bounds.adjusted(fieldInset, 0, -fieldInset, 0);
        if (keycap_) {
            // The keycap is a drawn view rather than a child widget; the limits hold it inside the
            // capsule, and the button's text stays its single source.
            ui::View face = ui::View(TavloKeycap{text().toStdString(), TavloKeycap::Style::standard(), std::nullopt})
                                .frame(ui::FrameLimits{.maxWidth = inner.width(), .maxHeight = inner.height()});
            painter_.paint(painter, std::move(face), inner);
            return;
        }
        painter.setFont(tokenFont(TavloFont::control));
        painter.setPen(tokenColor(*color_, *this));
        painter.drawText(inner, Qt::AlignCenter, text());
    }

private:
    bool keycap_ = false;
    bool recording_ = false;
    const TavloColorToken* color_ = &TavloColor::textSecondary();
    ui::ViewPainter painter_{ui::ViewPainter::sharedMeasurer()};
};

QLabel* recorderSymbol(const std::string& symbol, const TavloColorToken& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(settingsSymbolPixmap(symbol, color, noteSymbolSide, *parent));
    label->setAlignment(Qt::AlignTop);
    return label;
}

// The parameters are taken by value because they must live in the coroutine while it waits;
// references to the caller's variables could dangle after the first suspension. `shown` runs once,
// after all answers are in. The off-layout question is skipped unless `asksLayout` is set, and
// then counts as false.
Task<void> fetchDisplayText(std::shared_ptr<SettingsContext> settings, KeyCombo combo, bool asksLayout,
                            std::function<void(std::string, bool)> shown)
{
    std::string text = co_await settings->displayString(combo);
    bool offLayout = false;
    if (asksLayout)
        offLayout = co_await settings->isOffLayout(combo);
    shown(std::move(text), offLayout);
}

} // namespace

// An aggregate whose first seven fields, self to main, are filled by position in the recorder's
// constructor. Adding or reordering fields among them means changing that initializer too.
struct ShortcutRecorder::Parts {
    ShortcutRecorder* self;
    // The bound combination as the owner last gave it. Recording does not write it, so the old one
    // reappears when a recording ends without a change.
    std::optional<KeyCombo> combo;
    ShortcutContext context;
    OnChange onChange;
    // May be null, as may `main`. The recorder then still records, but has no bindings to compare
    // with and keeps the label from the fixed tables.
    std::shared_ptr<SettingsContext> settings;
    Locale locale;
    MainExecutor* main;

    bool isRecording = false;
    // The combination that was not accepted, with the verdict on it. Never set while recording:
    // startRecording clears it, and recorded ends the recording before setting it.
    std::optional<std::pair<KeyCombo, ShortcutVerdict>> pending;

    RecorderField* field = nullptr;
    ui::KeyRecording* recording = nullptr;
    // This and the other lines under the field stay null until first needed, and each label is set
    // together with its line. Test or show the line before using its label.
    QWidget* refusal = nullptr;
    QLabel* refusalText = nullptr;
    QWidget* conflict = nullptr;
    QLabel* conflictText = nullptr;
    QWidget* note = nullptr;
    QLabel* noteLabel = nullptr;
    // A global shortcut whose symbol no key of the layout types stays at its US position.
    bool isOffLayout = false;
    QWidget* offLayoutNote = nullptr;
    QLabel* offLayoutLabel = nullptr;
    Subscription layoutSubscription;
    // The keycap's text: the fixed tables' first, then the layout's; and which request gave it.
    QString keycapLabel;
    // Raised by every request, so an answer carrying an older number can be recognised and
    // dropped.
    std::uint64_t displayRequest = 0;

    void build();
    void click();
    void startRecording();
    void recorded(std::optional<ui::RecordedKey> key);
    void cancelled();
    void useAnyway();
    void report(std::optional<KeyCombo> change);
    void refresh();
    void askDisplayText();
    bool showsLayoutNote() const;
    // Whether this recorder binds one of the two filter commands, whose keys a layout may move.
    bool showsLayoutNotes() const;
    std::string accessibleName() const;
    QWidget* makeRefusal();
    QWidget* makeConflict();
    QWidget* makeNote();
    QWidget* makeOffLayoutNote();
    // Lays `owner` out as a column whose first row is a symbol and a note label; the label.
    QLabel* addSymbolLine(QWidget& owner, const std::string& symbol, const TavloColorToken& symbolColor, const TavloColorToken& textColor);
    // Shows or hides a line under the field, making it first when it is to show.
    void show(QWidget*& line, bool shown, QWidget* (Parts::*make)());
};

// Named after what it binds ("Shortcut for Paste"), so that a screen reader walking a list of
// ninety fields tells them apart.
std::string ShortcutRecorder::Parts::accessibleName() const
{
    // Stays empty for a global shortcut without a settings context, as there is nothing to look
    // its name up in; the general label is used then.
    std::string title;
    if (const auto* panel = std::get_if<ShortcutContext::Panel>(&context.value))
        title = recorderText("settings.command." + std::string(rawValue(panel->command)), locale);
    else if (settings)
        title = HotkeyTitles::title(std::get<ShortcutContext::Global>(context.value).action, *settings, locale);
    if (title.empty())
        return recorderText("settings.recorder.accessibilityLabel", locale);
    return recorderFormatted("settings.recorder.accessibilityLabel.named %@", title, locale);
}

// Runs once, before the first refresh, which needs the field. It also makes the key recording that
// the destructor stops.
void ShortcutRecorder::Parts::build()
{
    auto* column = new QVBoxLayout(self);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    field = new RecorderField(self);
    // Before anything asks for its accessible interface, which Qt makes once.
    setAccessibleValue(field, QString());
    field->setAccessibleName(QString::fromStdString(accessibleName()));
    field->setAccessibleDescription(settingsText("settings.recorder.hint", locale));
    QObject::connect(field, &QAbstractButton::clicked, self, [this] { click(); });
    column->addWidget(field, 0, Qt::AlignRight);
    recording = new ui::KeyRecording(field);

    // The lines under the field are made the first time they show: a pane holds ninety
    // recorders, and most of them never refuse or warn.
    if (settings && showsLayoutNotes())
        layoutSubscription = settings->layout.observe([this](const KeyboardLayoutInfo&) { refresh(); });
}

QWidget* ShortcutRecorder::Parts::makeRefusal()
{
    auto* line = new QWidget(self);
    line->setObjectName("refusal");
    refusalText = addSymbolLine(*line, "xmark.octagon.fill", TavloColor::statusProblemInk(), TavloColor::statusProblemInk());
    // Lines are appended in the order they first show, which does not matter because at most one
    // is visible at a time.
    self->layout()->addWidget(line);
    return line;
}

// The only line that offers a choice: recording again drops the pending combination, using it
// anyway reports it. A refusal has no such buttons and so cannot be overridden here.
QWidget* ShortcutRecorder::Parts::makeConflict()
{
    auto* box = new QWidget(self);
    box->setObjectName("conflict");
    conflictText = addSymbolLine(*box, "exclamationmark.triangle.fill", TavloColor::statusPausedInk(), TavloColor::textPrimary());
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    auto* recordAnother = new QPushButton(settingsText("settings.recorder.recordAnother", locale), box);
    recordAnother->setObjectName("recordAnother");
    QObject::connect(recordAnother, &QPushButton::clicked, self, [this] { startRecording(); });
    auto* useAnywayButton = new QPushButton(settingsText("settings.recorder.useAnyway", locale), box);
    useAnywayButton->setObjectName("useAnyway");
    QObject::connect(useAnywayButton, &QPushButton::clicked, self, [this] { useAnyway(); });
    buttons->addWidget(recordAnother);
    buttons->addWidget(useAnywayButton);
    // The cast relies on addSymbolLine having just given the box a QVBoxLayout; the buttons become
    // its second row.
    static_cast<QVBoxLayout*>(box->layout())->addLayout(buttons);
    self->layout()->addWidget(box);
    return box;
}

QWidget* ShortcutRecorder::Parts::makeNote()
{
    auto* line = new QWidget(self);
    line->setObjectName("layoutNote");
    noteLabel = addSymbolLine(*line, "info.circle", TavloColor::textSecondary(), TavloColor::textSecondary());
    self->layout()->addWidget(line);
    return line;
}

QWidget* ShortcutRecorder::Parts::makeOffLayoutNote()
{
    auto* line = new QWidget(self);
    line->setObjectName("offLayoutNote");
    offLayoutLabel = addSymbolLine(*line, "info.circle", TavloColor::textSecondary(), TavloColor::textSecondary());
    self->layout()->addWidget(line);
    return line;
}

// `owner` must not have a layout yet, since a widget accepts only one.
QLabel* ShortcutRecorder::Parts::addSymbolLine(QWidget& owner, const std::string& symbol, const TavloColorToken& symbolColor,
                                               const TavloColorToken& textColor)
{
    auto* column = new QVBoxLayout(&owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(recorderSymbol(symbol, symbolColor, self));
    QLabel* text = makeNoteLabel(textColor, self);
    row->addWidget(text, 1);
    // Adding the row to the owner's column moves the symbol and label from `self` to `owner`, so
    // they hide and show with it.
    column->addLayout(row);
    return text;
}

// `line` refers to the member pointer itself, so the widget made here is kept for later calls.
// After a call with `shown` true, the line and its label exist; hiding one that was never made
// creates nothing.
void ShortcutRecorder::Parts::show(QWidget*& line, bool shown, QWidget* (Parts::*make)())
{
    if (!line && !shown)
        return;
    if (!line)
        line = (this->*make)();
    line->setVisible(shown);
}

// Ending a recording by click reports nothing, so the binding stays as it was.
void ShortcutRecorder::Parts::click()
{
    // One toggle: whatever is pending goes, and recording starts or ends.
    if (isRecording) {
        pending.reset();
        isRecording = false;
        recording->stop();
        refresh();
        return;
    }
    startRecording();
}

void ShortcutRecorder::Parts::startRecording()
{
    pending.reset();
    isRecording = true;
    // The state and the prompt are in place before the recording starts and can call back.
    refresh();
    recording->start({[this](std::optional<ui::RecordedKey> key) { recorded(key); }, [this] { cancelled(); }});
}

void ShortcutRecorder::Parts::cancelled()
{
    isRecording = false;
    refresh();
}

void ShortcutRecorder::Parts::recorded(std::optional<ui::RecordedKey> key)
{
    isRecording = false;
    // No key means that the shortcut is to be removed. It needs no validation and is reported as
    // none.
    if (!key) {
        pending.reset();
        refresh();
        report(std::nullopt);
        return;
    }
    const KeyCombo combo{key->keyCode, KeyCombo::Modifiers(key->modifiers)};
    ShortcutValidator validator;
    bool heldByDesktop = false;
    // The bindings are read anew for every recording, so changes made through other rows since
    // this recorder was built are taken into account. Without a context the validator keeps its
    // initial contents.
    if (settings) {
        AppModel& app = settings->app();
        validator.globalHotkeys = app.preferences->globalHotkeys.get();
        validator.itemHotkeys = app.profiles->hotkeyBindings.get();
        validator.commandBindings = app.preferences->commandBindings.get();
        // Both desktop hooks are optional; without them the desktop's shortcuts do not enter the
        // verdict.
        if (settings->actions().desktopBindings)
            validator.desktopBindings = settings->actions().desktopBindings();
        if (settings->actions().isHeldByDesktop)
            heldByDesktop = settings->actions().isHeldByDesktop(combo);
    }
    const ShortcutVerdict verdict = validator.validate(combo, context, heldByDesktop);
    if (verdict.isAccepted()) {
        // Clearing and refreshing come before report, because the owner may destroy this recorder
        // in its handler.
        pending.reset();
        refresh();
        report(combo);
        return;
    }
    // Nothing is reported yet. The combination waits for the user to take it anyway, record
    // another or click the field.
    pending = std::pair{combo, verdict};
    refresh();
}

void ShortcutRecorder::Parts::useAnyway()
{
    if (!pending)
        return;
    // Copied out first, because resetting `pending` destroys the pair it lives in. The combination
    // is reported as it is, without a second validation.
    const KeyCombo combo = pending->first;
    pending.reset();
    refresh();
    report(combo);
}

// Must be the last step of any caller: once the handler has run, this object may no longer exist,
// so no member may be touched.
void ShortcutRecorder::Parts::report(std::optional<KeyCombo> change)
{
    // The owner may rebuild its rows, this recorder among them.
    if (onChange)
        onChange(change);
}

bool ShortcutRecorder::Parts::showsLayoutNotes() const
{
    const auto* panel = std::get_if<ShortcutContext::Panel>(&context.value);
    return panel && (panel->command == CommandID::nextFilter || panel->command == CommandID::previousFilter);
}

// Speaks about the bound combination, so it is held back while a recording or a verdict takes the
// user's attention. The layout is read on each call, which lets the layout observer update the
// note by calling refresh alone.
bool ShortcutRecorder::Parts::showsLayoutNote() const
{
    if (isRecording || pending || !combo || !settings || !showsLayoutNotes())
        return false;
    return ShortcutValidator::isSuspended(combo->keyCode, settings->layout.get().suspendsPunctuation);
}

// Can be called at any time after build and any number of times; it changes no state of the
// recording. A bound combination is drawn from keycapLabel, so askDisplayText must have run for it
// first.
void ShortcutRecorder::Parts::refresh()
{
    field->setRecording(isRecording);
    if (isRecording)
        field->showText(settingsText("settings.recorder.typeShortcut", locale), TavloColor::textTertiary());
    else if (combo)
        field->showKeycap(keycapLabel);
    else
        field->showText(settingsText("settings.recorder.none", locale), TavloColor::textSecondary());
    // Follows the bound combination even while the field shows the recording prompt.
    setAccessibleValue(
        field, QString::fromStdString(combo ? modifierDisplayNames(*combo, locale) : recorderText("settings.recorder.none", locale)));

    // At most one of the four lines below shows. A verdict is either a refusal or a conflict, both
    // notes require that none is pending, and of the notes one belongs to global shortcuts and the
    // other to panel commands.
    const bool refused = pending && std::holds_alternative<ShortcutRefusal>(pending->second.value);
    const bool conflicting = pending && std::holds_alternative<ShortcutOwner>(pending->second.value);
    show(refusal, refused, &Parts::makeRefusal);
    show(conflict, conflicting, &Parts::makeConflict);
    // Relies on a pending verdict being a refusal or a conflict, so that the matching show call
    // above has already made the label.
    if (pending)
        (refused ? refusalText : conflictText)
            ->setText(QString::fromStdString(shortcutVerdictText(pending->second, settings.get(), locale)));

    const bool offLayout = isOffLayout && combo && !isRecording && !pending;
    show(offLayoutNote, offLayout, &Parts::makeOffLayoutNote);
    if (offLayout)
        offLayoutLabel->setText(
            QString::fromStdString(recorderFormatted("settings.recorder.offLayout %@", KeyComboText::keyName(combo->keyCode), locale)));

    const bool noted = showsLayoutNote();
    show(note, noted, &Parts::makeNote);
    if (noted) {
        // The get cannot fail here: showsLayoutNote is true only for a panel command, and only for
        // one of the two filter commands, so anything but nextFilter is previousFilter.
        const bool next = std::get<ShortcutContext::Panel>(context.value).command == CommandID::nextFilter;
        const KeyCombo alternative{next ? 124u : 123u, KeyCombo::Modifiers{KeyCombo::Modifiers::option, KeyCombo::Modifiers::command}};
        noteLabel->setText(
            QString::fromStdString(recorderFormatted("settings.recorder.suspended %@", KeyComboText::string(alternative), locale)));
    }
}

// Leaves the redraw to the caller, which calls refresh after it; only a later answer refreshes by
// itself.
void ShortcutRecorder::Parts::askDisplayText()
{
    // Counted even when there is no combination, so that an answer still on its way for the
    // previous one is dropped.
    const std::uint64_t request = ++displayRequest;
    isOffLayout = false;
    if (!combo)
        return;
    // A label to show at once, and the one that stays if no better text arrives.
    keycapLabel = QString::fromStdString(KeyComboText::string(*combo));
    if (!settings || !main)
        return;
    // The answer may come after the recorder is gone, so this is tested before any member is read
    // through `this`.
    QPointer<QWidget> alive(self);
    const bool asksLayout = std::holds_alternative<ShortcutContext::Global>(context.value);
    spawnDetached(*main, fetchDisplayText(settings, *combo, asksLayout, [this, alive, request](std::string shown, bool offLayout) {
        // If a second combination is set while request 1 is waiting, displayRequest is 2 and the
        // late answer to 1 is ignored. An empty text also changes nothing, leaving the first label
        // in place.
        if (!alive || request != displayRequest || shown.empty())
            return;
        isOffLayout = offLayout;
        keycapLabel = QString::fromStdString(shown);
        refresh();
    }));
}

ShortcutRecorder::ShortcutRecorder(std::optional<KeyCombo> combo, ShortcutContext context, OnChange onChange,
                                   const SettingsPaneEnvironment& environment, QWidget* parent)
    : QWidget(parent), parts_(std::make_unique<Parts>(Parts{this, combo, std::move(context), std::move(onChange), environment.context,
                                                            environment.locale, environment.main}))
{
    setObjectName("shortcutRecorder");
    // The order matters: build makes the field, askDisplayText sets the first label, and refresh
    // then draws it.
    parts_->build();
    parts_->askDisplayText();
    parts_->refresh();
}

ShortcutRecorder::~ShortcutRecorder()
{
    // parts_ is destroyed before QWidget deletes the child widgets, and the recording's callbacks
    // point into it, so the recording must end while both still exist.
    parts_->recording->stop();
}

// Does not call the change callback, so an owner can use it from its own handler without a loop.
// An equal combination returns early and keeps the label already fetched. A running recording or a
// pending verdict is left alone.
void ShortcutRecorder::setCombo(std::optional<KeyCombo> combo)
{
    if (combo == parts_->combo)
        return;
    parts_->combo = combo;
    parts_->askDisplayText();
    parts_->refresh();
}

void ShortcutRecorder::startRecording()
{
    parts_->startRecording();
}

const std::optional<KeyCombo>& ShortcutRecorder::combo() const
{
    return parts_->combo;
}

ShortcutRecorder::State ShortcutRecorder::state() const
{
    if (parts_->isRecording)
        return State::recording;
    if (!parts_->pending)
        return State::idle;
    // A pending verdict that is not a refusal counts as a conflict, the same split that refresh
    // makes between its two lines.
    return std::holds_alternative<ShortcutRefusal>(parts_->pending->second.value) ? State::refused : State::conflict;
}

// Returned as the base class because RecorderField is local to this source; the recorder keeps
// ownership.
QAbstractButton* ShortcutRecorder::field() const
{
    return parts_->field;
}

} // namespace tavlo::settingsui
