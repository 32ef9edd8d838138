// The modifier keys a window holds, as its router owns them: changes heard as before and now, the
// keys of a window that lost the keyboard forgotten, a press's own modifiers replacing what the
// window last heard, and a drag's changes carrying what is held as the pointer moves.
#include "LayoutTesting.h"

#include "Platform/UI/DragDrop/DragGesture.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo::ui {
namespace {

using Mods = EventModifiers;

struct Heard {
    std::vector<std::pair<Mods, Mods>> changes;
    std::vector<Mods> dragged;
    ManualExecutor executor;
    const FixedAdvanceMeasurer measurer;
    std::optional<ViewTree> tree;
    std::optional<EventRouter> router;

    // The router of a window showing the view, laid out.
    EventRouter& shown()
    {
        tree.emplace(view(), executor, measurer);
        tree->layout(Proposal::exactly({200, 100}));
        return router.emplace(*tree);
    }

    View view()
    {
        return Rectangle()
            .fill(Color{0.5, 0.5, 0.5, 1})
            .frame(FixedFrame{200, 100})
            .modifier(DragGesture{.minimumDistance = 0, .changed = [this](const DragValue& value) { dragged.push_back(value.modifiers); }})
            .onModifierKeysChange([this](Mods before, Mods now) { changes.emplace_back(before, now); });
    }
};

TEST(HeldModifiers, TheRouterOwnsWhatTheWindowHoldsAndADragCarriesIt)
{
    struct Case {
        const char* name;
        std::function<void(EventRouter&)> before;
        Mods pressed;
        std::function<void(EventRouter&)> during;
        Mods dragged;
    };
    const Case cases[] = {
        {"Alt held as the drag starts", [](EventRouter& router) { router.modifierKeysChanged(Mods::alt); }, Mods::alt, nullptr, Mods::alt},
        {"an Alt whose release the window never heard is forgotten at the press: no Alt drag",
         [](EventRouter& router) { router.modifierKeysChanged(Mods::alt); }, Mods(), nullptr, Mods()},
        {"the shortcut's keys held as the window lost the keyboard are forgotten",
         [](EventRouter& router) {
             router.modifierKeysChanged(Mods::ctrl | Mods::alt);
             router.keyWindowChanged(false, Mods::ctrl | Mods::alt);
             EXPECT_EQ(router.heldModifiers(), Mods());
         },
         Mods(), nullptr, Mods()},
        {"Alt pressed while dragging", nullptr, Mods(), [](EventRouter& router) { router.modifierKeysChanged(Mods::alt); }, Mods::alt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Heard heard;
        EventRouter& router = heard.shown();
        router.keyWindowChanged(true, {});
        if (testCase.before)
            testCase.before(router);
        router.pointerPressed({10, 10}, 1, testCase.pressed);
        EXPECT_EQ(router.heldModifiers(), testCase.pressed) << "the press says what is really down";
        if (testCase.during)
            testCase.during(router);
        router.pointerMoved({40, 10});
        ASSERT_FALSE(heard.dragged.empty());
        EXPECT_EQ(heard.dragged.back(), testCase.dragged);
        router.pointerReleased({40, 10}, testCase.dragged);
    }
}

TEST(HeldModifiers, HandlersHearEachChangeAsBeforeAndNowFromWhatTheWindowTookTheKeyboardWith)
{
    Heard heard;
    EventRouter& router = heard.shown();
    // The panel's own shortcut is still down as its window takes the keyboard.
    router.keyWindowChanged(true, Mods::ctrl | Mods::alt);
    router.modifierKeysChanged(Mods::alt);
    router.modifierKeysChanged(Mods());
    const std::vector<std::pair<Mods, Mods>> expected{{Mods::ctrl | Mods::alt, Mods::alt}, {Mods::alt, Mods()}};
    EXPECT_EQ(heard.changes, expected);
}

} // namespace
} // namespace tavlo::ui
