/*
 * Feeds synthetic key strokes to a shortcut recorder in a real window and checks the state it ends
 * in, the changes it reports and the notes it shows. A click on the field starts recording, and
 * the next stroke may cancel, clear, be refused, conflict with another binding or be handed to the
 * owner's callback. That callback just collects changes here, so the recorder goes on showing the
 * combination it was built with. Whether a key is off the keyboard layout is answered by a task,
 * so the tests of that note run the main executor before they read it.
 */
#include "SettingsWindowTesting.h"

#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/ShortcutRecorder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavlo::settingsui {
namespace {

using State = ShortcutRecorder::State;

// Separate bits, so modifiers combine with |: super | ctrl is 4096 + 256 = 4352.
constexpr std::uint32_t ctrl = 256;
constexpr std::uint32_t shift = 512;
constexpr std::uint32_t alt = 2048;
constexpr std::uint32_t super = 4096;

// The key code is the one the recorder reports, not the evdev code of a Stroke. V is sent as evdev
// 47 and expected back as 9, Q as 16 and 12, K as 37 and 40.
KeyCombo keys(std::uint32_t keyCode, std::uint32_t modifiers)
{
    return KeyCombo{keyCode, KeyCombo::Modifiers(modifiers)};
}

// One key as the X server reports it: the Qt key, the modifiers held and the evdev code.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Kept without the offset of 8 that X keycodes have; send() adds it.
    std::uint32_t evdev;
};
const Stroke escape{Qt::Key_Escape, {}, 1};
const Stroke shiftEscape{Qt::Key_Escape, Qt::ShiftModifier, 1};
const Stroke backspace{Qt::Key_Backspace, {}, 14};
const Stroke ctrlBackspace{Qt::Key_Backspace, Qt::ControlModifier, 14};
const Stroke deleteKey{Qt::Key_Delete, {}, 111};
const Stroke shiftAlone{Qt::Key_Shift, Qt::ShiftModifier, 42};
const Stroke letterA{Qt::Key_A, {}, 30};
const Stroke ctrlQ{Qt::Key_Q, Qt::ControlModifier, 16};
const Stroke ctrlAltV{Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, 47};
// Qt reports the Super key as MetaModifier on X11, so this stroke is expected back as super |
// ctrl.
const Stroke superCtrlK{Qt::Key_K, Qt::ControlModifier | Qt::MetaModifier, 37};
const Stroke superCtrlJ{Qt::Key_J, Qt::ControlModifier | Qt::MetaModifier, 36};
const Stroke ctrlBracket{Qt::Key_BracketRight, Qt::ControlModifier, 27};
const Stroke mediaKey{Qt::Key_LaunchMail, {}, 155}; // no design code

// Delivers a press and its release synchronously, so the outcome can be read as soon as this
// returns. The native scan code is the X keycode, evdev + 8, so V goes out as 47 + 8 = 55. Both
// events go to the same widget, even if the press has already ended recording.
void send(QWidget* to, const Stroke& stroke)
{
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.evdev + 8, 0, 0);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.evdev + 8, 0, 0);
    QApplication::sendEvent(to, &release);
}

class ShortcutRecorderTest : public SettingsWindowTest {
protected:
    // A window with one recorder (for `context`, showing `combo`) and a text field.
    ShortcutRecorder& make(std::optional<KeyCombo> combo, ShortcutContext recorded)
    {
        SettingsActions actions;
        // Code 38 with Super+Ctrl is what superCtrlJ produces, so that stroke alone among those
        // defined above meets a combination the desktop holds.
        actions.isHeldByDesktop = [](KeyCombo asked) { return asked == keys(38, super | ctrl); };
        // Copied at this point: a test that wants an answer about the layout must set isOffLayout
        // before it calls make().
        actions.isOffLayout = isOffLayout;
        context = std::make_shared<SettingsContext>(app, actions);
        // Replacing the window destroys the previous one together with its recorder and text
        // field, so a test may call make() repeatedly but must not keep a pointer to an earlier
        // recorder.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The callback stores the change in the list and never passes it back through setCombo().
        // An empty optional in the list stands for a cleared binding.
        recorder = new ShortcutRecorder(
            combo, std::move(recorded), [this](std::optional<KeyCombo> change) { changes.push_back(change); }, {context, english, &main},
            window.get());
        layout->addWidget(recorder);
        field = new QLineEdit(window.get());
        layout->addWidget(field);
        window->show();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // record() sends its stroke there. The events are processed so that the activation can
        // take effect first.
        window->activateWindow();
        QApplication::processEvents();
        return *recorder;
    }
    // Needs a recorder that is not recording yet, because a click during recording ends it. The
    // stroke goes to the focused widget and not straight to the field, so this also depends on the
    // click having moved the focus there.
    void record(const Stroke& stroke)
    {
        recorder->field()->click();
        send(QApplication::focusWidget(), stroke);
    }
    // Joins the text of all labels below the named part. A part that is missing or hidden gives
    // "<hidden>", which stays distinct from a visible part with empty text. isVisibleTo() asks
    // about visibility within the recorder, whatever the state of the window around it.
    QString shownText(const char* part) const
    {
        auto* widget = recorder->findChild<QWidget*>(part);
        if (!widget || !widget->isVisibleTo(recorder))
            return "<hidden>";
        QString text;
        for (QLabel* label : widget->findChildren<QLabel*>())
            text += label->text();
        return text;
    }

    // What the layout says of a combination; none: the shell cannot tell.
    std::function<Task<bool>(KeyCombo)> isOffLayout;
    // Owns the recorder and the text field through Qt's parent links. As a member of the derived
    // fixture it is destroyed before the model, the clock and the executor of the base.
    std::unique_ptr<QWidget> window;
    ShortcutRecorder* recorder = nullptr;
    QLineEdit* field = nullptr;
    // Not emptied by make(), so a test that builds several recorders and compares this list clears
    // it itself.
    std::vector<std::optional<KeyCombo>> changes;
};

TEST_F(ShortcutRecorderTest, EachKeyWhileRecordingEndsAsItsStateSays)
{
    const HotkeyAction history{HotkeyAction::Case::openHistory};
    using Changes = std::vector<std::optional<KeyCombo>>;
    struct Row {
        const char* what;
        Stroke stroke;
        State state;
        // An empty list means that the owner heard nothing; a list holding std::nullopt means that
        // it was told to clear the binding.
        Changes changes;
        QString refusal = "<hidden>";
    };
    // Esc, Backspace and Delete act as commands when pressed bare; with a modifier, Esc and
    // Backspace are judged like any other key. So Shift+Esc is refused for lacking Ctrl, Alt or
    // Super, while Ctrl+Backspace is reported as code 51. Ctrl+Alt+V conflicts because the preview
    // model binds it to the panel.
    const std::vector<Row> rows{
        {"Esc cancels", escape, State::idle, {}},
        {"Shift+Esc is judged", shiftEscape, State::refused, {}, "A global shortcut needs Ctrl, Alt or Super."},
        {"Backspace clears", backspace, State::idle, {std::nullopt}},
        {"Delete clears", deleteKey, State::idle, {std::nullopt}},
        {"Ctrl+Backspace is judged", ctrlBackspace, State::idle, {keys(51, ctrl)}},
        {"Shift alone keeps recording", shiftAlone, State::recording, {}},
        {"a key without a code keeps recording", mediaKey, State::recording, {}},
        {"a bare letter is judged", letterA, State::refused, {}, "A global shortcut needs Ctrl, Alt or Super."},
        {"a free combination is taken", superCtrlK, State::idle, {keys(40, super | ctrl)}},
        {"the panel's shortcut conflicts", ctrlAltV, State::conflict, {}},
        {"what the desktop holds is refused",
         superCtrlJ,
         State::refused,
         {},
         "The desktop or another application already uses this combination, so it would never reach Tavlo."},
    };
    for (const Row& row : rows) {
        changes.clear();
        make(keys(4, super | ctrl), ShortcutContext::global(history));
        record(row.stroke);
        // Read without running the executor: the verdict on a stroke must be there when the key
        // event returns.
        EXPECT_EQ(recorder->state(), row.state) << row.what;
        EXPECT_EQ(changes, row.changes) << row.what;
        EXPECT_EQ(shownText("refusal"), row.refusal) << row.what;
        EXPECT_EQ(recorder->combo(), keys(4, super | ctrl)) << row.what << ": the owner stores, the recorder does not";
        EXPECT_EQ(QWidget::keyboardGrabber(), row.state == State::recording ? recorder->field() : nullptr)
            << row.what << ": the keyboard is held exactly while recording";
    }
}

TEST_F(ShortcutRecorderTest, WindowShortcutsAreRecordedNotPerformed)
{
    make(std::nullopt, ShortcutContext::panel(CommandID::split));
    int quits = 0;
    auto* quit = new QAction(window.get());
    quit->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Q));
    window->addAction(quit);
    QObject::connect(quit, &QAction::triggered, [&quits] { ++quits; });
    recorder->field()->setFocus();
    // Sets the baseline: the sent stroke does trigger the action, so a count that stays at 1 after
    // the recorded stroke shows that recording kept it from the window.
    send(recorder->field(), ctrlQ);
    ASSERT_EQ(quits, 1) << "outside recording the window's shortcut works";

    record(ctrlQ);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(changes, (std::vector<std::optional<KeyCombo>>{keys(12, ctrl)}));
}

TEST_F(ShortcutRecorderTest, FocusLeavingOrASecondClickEndsRecordingWithoutAChange)
{
    make(keys(4, super | ctrl), ShortcutContext::global(HotkeyAction(HotkeyAction::Case::openHistory)));
    recorder->field()->click();
    ASSERT_EQ(recorder->state(), State::recording);
    ASSERT_EQ(QApplication::focusWidget(), recorder->field());
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(recorder->state(), State::idle);
    // This combination is free and would be reported if the field were still recording, so the
    // empty list shows that recording really ended.
    send(field, superCtrlK);
    EXPECT_TRUE(changes.empty());

    recorder->field()->click();
    recorder->field()->click();
    EXPECT_EQ(recorder->state(), State::idle);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ShortcutRecorderTest, ARefusalKeepsTheKeycapAndAConflictOffersBothWaysOut)
{
    make(keys(4, super | ctrl), ShortcutContext::global(HotkeyAction(HotkeyAction::Case::openHistory)));
    record(letterA);
    ASSERT_EQ(recorder->state(), State::refused);
    // The field is back to the stored combination, code 4 with Super+Ctrl, and does not show the
    // refused letter.
    EXPECT_EQ(recorder->field()->text(), "Super+Ctrl+H");
    recorder->field()->click();
    EXPECT_EQ(recorder->state(), State::recording);
    EXPECT_EQ(shownText("refusal"), "<hidden>");

    // Sent directly, since the field is already recording and the click in record() would end
    // that.
    send(QApplication::focusWidget(), ctrlAltV);
    ASSERT_EQ(recorder->state(), State::conflict);
    EXPECT_EQ(shownText("conflict"), "Used by Tavlo for “Open Tavlo”.");
    recorder->findChild<QPushButton*>("recordAnother")->click();
    EXPECT_EQ(recorder->state(), State::recording);
    // Works without another click on the field because "recordAnother" resumes recording with the
    // focus where the stroke can reach it.
    send(QApplication::focusWidget(), ctrlAltV);
    recorder->findChild<QPushButton*>("useAnyway")->click();
    EXPECT_EQ(recorder->state(), State::idle);
    // One entry after two conflicts: a conflict reports nothing by itself, and the change goes out
    // when "useAnyway" is pressed.
    EXPECT_EQ(changes, (std::vector<std::optional<KeyCombo>>{keys(9, alt | ctrl)}));
    EXPECT_EQ(app->preferences->globalHotkeys.get().at(HotkeyAction(HotkeyAction::Case::togglePanel)), keys(9, alt | ctrl))
        << "the owner named in the conflict keeps its binding";
}

TEST_F(ShortcutRecorderTest, TheLayoutNoteOnlyForAFilterCommandOnMovedPunctuation)
{
    struct Row {
        CommandID command;
        bool suspends;
        QString note;
    };
    // The note needs both a filter command and a layout that suspends the chord. The last two rows
    // each drop one of these conditions.
    const std::vector<Row> rows{
        {CommandID::nextFilter, true, "Your keyboard layout moves this key; Ctrl+Alt+→ works on every layout."},
        {CommandID::previousFilter, true, "Your keyboard layout moves this key; Ctrl+Alt+← works on every layout."},
        {CommandID::copy, true, "<hidden>"},
        {CommandID::nextFilter, false, "<hidden>"},
    };
    for (const Row& row : rows) {
        make(keys(30, ctrl), ShortcutContext::panel(row.command));
        // Set after the recorder exists, so the note has to follow a layout change while the field
        // is on screen. Each make() creates a new context, so no row inherits the layout of the
        // row before.
        context->layout.set({"German", row.suspends});
        EXPECT_EQ(shownText("layoutNote"), row.note) << rawValue(row.command);
    }
    make(keys(30, ctrl), ShortcutContext::panel(CommandID::nextFilter));
    context->layout.set({"German", true});
    recorder->field()->click();
    EXPECT_EQ(shownText("layoutNote"), "<hidden>") << "not while recording";
}

// A global shortcut whose letter no key of the layout types (V on a Russian layout) stays on its
// US key, and the field says so; panel chords, read as typed, are not asked about.
Task<bool> vIsOffLayout(KeyCombo combo)
{
    // Code 9 is V, the code expected for the ctrlAltV stroke.
    co_return combo.keyCode == 9;
}

TEST_F(ShortcutRecorderTest, AGlobalShortcutOffTheLayoutSaysWhichKeyItStaysOn)
{
    isOffLayout = vIsOffLayout;
    // The first and last rows hold the same combination and differ in their context, which shows
    // that the note depends on the shortcut being global.
    const struct {
        KeyCombo combo;
        ShortcutContext context;
        QString note;
    } rows[] = {
        {keys(9, alt | ctrl), ShortcutContext::global(HotkeyAction(HotkeyAction::Case::togglePanel)),
         "No key of this keyboard layout types V, so this shortcut uses the key in its place on a US keyboard."},
        {keys(8, super | ctrl), ShortcutContext::global(HotkeyAction(HotkeyAction::Case::toggleQueueCollect)), "<hidden>"},
        {keys(9, alt | ctrl), ShortcutContext::panel(CommandID::copy), "<hidden>"},
    };
    for (const auto& row : rows) {
        make(row.combo, row.context);
        // The answer comes from a coroutine on this executor. Reading earlier would miss the note
        // in the first row and let the "<hidden>" rows pass before any answer could arrive.
        main.runUntilIdle();
        EXPECT_EQ(shownText("offLayoutNote"), row.note);
    }
    make(keys(9, alt | ctrl), ShortcutContext::global(HotkeyAction(HotkeyAction::Case::togglePanel)));
    main.runUntilIdle();
    recorder->field()->click();
    // Run once more, so that an answer arriving during recording would be caught bringing the note
    // back.
    main.runUntilIdle();
    EXPECT_EQ(shownText("offLayoutNote"), "<hidden>") << "not while recording";
}

TEST_F(ShortcutRecorderTest, SpeaksTheStoredBindingAlsoWhileRecording)
{
    const auto valueOf = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value); };
    make(keys(9, shift | ctrl), ShortcutContext::global(HotkeyAction(HotkeyAction::Case::togglePanel)));
    EXPECT_EQ(valueOf(recorder->field()), "Ctrl Shift V");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(recorder->field())->text(QAccessible::Name), "Shortcut for Open Tavlo");
    recorder->field()->click();
    // The visible text turns into a prompt while the accessible value keeps the binding, so the
    // two are checked apart.
    EXPECT_EQ(recorder->field()->text(), "Type shortcut…");
    EXPECT_EQ(valueOf(recorder->field()), "Ctrl Shift V");
    // The second click ends recording, so setCombo() meets an idle field.
    recorder->field()->click();
    recorder->setCombo(std::nullopt);
    EXPECT_EQ(valueOf(recorder->field()), "None");
}

// A screen reader walking the ninety fields of the pane hears what each one binds.
TEST_F(ShortcutRecorderTest, EachFieldIsNamedAfterWhatItBinds)
{
    // Looks the recorder up at each call, because every make() below replaces it.
    const auto nameOf = [this] { return QAccessible::queryAccessibleInterface(recorder->field())->text(QAccessible::Name); };
    make(std::nullopt, ShortcutContext::panel(CommandID::pastePlain));
    const QString plain = nameOf();
    make(std::nullopt, ShortcutContext::panel(CommandID::paste));
    EXPECT_TRUE(nameOf().startsWith("Shortcut for ")) << nameOf().toStdString();
    EXPECT_NE(nameOf(), plain);
    make(std::nullopt, ShortcutContext::global(HotkeyAction(HotkeyAction::Case::openHistory)));
    EXPECT_TRUE(nameOf().startsWith("Shortcut for ")) << nameOf().toStdString();
}

} // namespace
} // namespace tavlo::settingsui
