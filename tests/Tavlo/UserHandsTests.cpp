// What reaches a trust prompt and what releases the secrets of a panel a program opened: the
// presses of the user's own hands, told from what another program posts by the source the X
// server names (here a stand-in that calls every press of an odd server time posted and one of
// time 0 unheard), and, where the source cannot be told, keys alone.
#include "Tavlo/HandInputGate.h"
#include "Tavlo/PanelUserActs.h"
#include "Tavlo/UserHands.h"

#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<UserHands> handsTellingSources()
{
    return std::make_shared<UserHands>(
        [](UserHands::Press, std::uint32_t time, std::uint32_t) -> std::optional<bool> {
            if (time == 0)
                return std::nullopt;
            return time % 2 == 1;
        },
        [](bool) {});
}

std::shared_ptr<UserHands> handsTellingNothing()
{
    return std::make_shared<UserHands>(UserHands::PostedByProgram(), std::function<void(bool)>());
}

// A press and its release, as they come from the server at `time`.
void clickAtTime(QWidget& target, std::uint32_t time)
{
    const QPointF inside(target.width() / 2.0, target.height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, inside, target.mapToGlobal(inside), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(&target, &event);
    }
}

void keyAtTime(QWidget& target, Qt::Key pressed, std::uint32_t time, bool repeated = false)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, pressed, Qt::NoModifier, 65, 0, 0, pressed == Qt::Key_Space ? QStringLiteral(" ") : QString(), repeated);
        event.setTimestamp(time);
        QApplication::sendEvent(&target, &event);
    }
}

class UserHandsTest : public ::testing::Test {
protected:
    UserHandsTest()
    {
        auto* column = new QVBoxLayout(&window);
        button = new QPushButton("Allow", &window);
        column->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++answers; });
        window.show();
        button->setFocus();
    }

    // Before the window: a widget needs the application.
    const bool applicationMade = (testing::ensureQtApplication(), true);
    QWidget window;
    QPushButton* button = nullptr;
    int answers = 0;
    std::chrono::steady_clock::time_point now{};
};

// Each press, after the prompt has stood still for the first moment unless the case moves it.
TEST_F(UserHandsTest, OnlyTheUsersOwnPressesAnswerATrustPrompt)
{
    struct Case {
        const char* name;
        std::function<void(QWidget& target)> press;
        bool answers;
    };
    const auto moved = [this] {
        QMoveEvent move(QPoint(10, 10), QPoint(0, 0));
        QApplication::sendEvent(&window, &move);
    };
    const Case cases[] = {
        {"a click of the user's", [](QWidget& target) { clickAtTime(target, 2); }, true},
        {"a posted click", [](QWidget& target) { clickAtTime(target, 3); }, false},
        {"a click no device was heard for", [](QWidget& target) { clickAtTime(target, 0); }, false},
        {"a click of the user's just after the prompt moved",
         [&](QWidget& target) {
             moved();
             now += HandInputGate::settleTime - 1ms;
             clickAtTime(target, 4);
         },
         false},
        {"Space typed by the user", [](QWidget& target) { keyAtTime(target, Qt::Key_Space, 6); }, true},
        {"Space posted", [](QWidget& target) { keyAtTime(target, Qt::Key_Space, 7); }, false},
        {"Space repeated from a key held before", [](QWidget& target) { keyAtTime(target, Qt::Key_Space, 8, true); }, false},
    };
    new HandInputGate(window, handsTellingSources(), [this] { return now; });
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        now += HandInputGate::settleTime;
        const int before = answers;
        testCase.press(*button);
        EXPECT_EQ(answers - before, testCase.answers ? 1 : 0);
    }

    // A click of the user's in the first moment after the prompt showed.
    window.hide();
    window.show();
    now += 100ms;
    const int before = answers;
    clickAtTime(*button, 10);
    EXPECT_EQ(answers, before);
    now += HandInputGate::settleTime;
    clickAtTime(*button, 12);
    EXPECT_EQ(answers, before + 1);
}

TEST_F(UserHandsTest, WhereNoSourceIsToldOnlyKeysAnswer)
{
    new HandInputGate(window, handsTellingNothing(), [this] { return now; });
    now += HandInputGate::settleTime;
    clickAtTime(*button, 2);
    EXPECT_EQ(answers, 0);
    keyAtTime(*button, Qt::Key_Space, 4);
    EXPECT_EQ(answers, 1);
    keyAtTime(*button, Qt::Key_Space, 6, true);
    EXPECT_EQ(answers, 1);
}

// A panel a program opened gives its secrets only after an act of the user's hands in it.
TEST_F(UserHandsTest, OnlyTheUsersOwnPressReleasesTheSecretsOfAPanelAProgramOpened)
{
    struct Case {
        const char* name;
        std::shared_ptr<UserHands> hands;
        std::function<void(QWidget& target)> press;
        bool acts;
    };
    const Case cases[] = {
        {"a posted click", handsTellingSources(), [](QWidget& target) { clickAtTime(target, 3); }, false},
        {"a posted key", handsTellingSources(), [](QWidget& target) { keyAtTime(target, Qt::Key_Return, 5); }, false},
        {"a click of the user's", handsTellingSources(), [](QWidget& target) { clickAtTime(target, 2); }, true},
        {"a key of the user's", handsTellingSources(), [](QWidget& target) { keyAtTime(target, Qt::Key_Return, 4); }, true},
        {"a click where no source is told", handsTellingNothing(), [](QWidget& target) { clickAtTime(target, 2); }, false},
        {"a key where no source is told", handsTellingNothing(), [](QWidget& target) { keyAtTime(target, Qt::Key_Return, 2); }, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QWidget panel;
        auto* field = new QPushButton(&panel);
        int acts = 0;
        new PanelUserActs(
            panel, [] { return true; }, [&acts] { ++acts; }, testCase.hands);
        panel.show();
        testCase.press(*field);
        // A key the field does not take goes on to the panel, and is heard there too.
        EXPECT_EQ(acts > 0, testCase.acts);
    }
}

} // namespace
} // namespace tavlo
