// Errands: rows that act through errands (and hold a child component) stay equal when their parent
// builds them anew, so moving the selection evaluates only the rows that changed; an errand reaches the innermost handler of
// its type with the handler's latest closure, and one nobody handles is dropped.
#include "LayoutTesting.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

struct Choose {
    int row;
    bool operator==(const Choose&) const = default;
};

struct Remove {
    int row;
    bool operator==(const Remove&) const = default;
};

// A badge a row holds as a child view.
struct KindBadge {
    int kind;

    View body(Context&) const { return Text(std::to_string(kind)); }
    bool operator==(const KindBadge&) const = default;
};

// A row with two actions and a leading badge, counting its evaluations by id.
struct ActionRow {
    int id;
    bool isSelected;
    Errand choose;
    Errand remove;
    View leading;
    std::multiset<int>* evaluated;

    View body(Context& context) const
    {
        evaluated->insert(id);
        const ErrandSender send = context.environment(env::errandSender);
        return HStack({leading,
                       Text(isSelected ? "> row" : "row").onTap([send, choose = choose](int, EventModifiers) { send.send(choose); }),
                       Text("x").onTap([send, remove = remove](int, EventModifiers) { send.send(remove); })});
    }
    bool operator==(const ActionRow&) const = default;
};

// The list keeps the selection in its state and handles the rows' errands at its root.
struct ActionList {
    int count;
    std::multiset<int>* evaluated;
    std::vector<int>* removed;
    std::optional<State<int>>* selection;

    View body(Context& context) const
    {
        const State<int> selected = context.state(0);
        *selection = selected;
        std::vector<int> ids(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index)
            ids[static_cast<std::size_t>(index)] = index;
        return VStack({ForEach(
                          ids, [](int id) { return id; },
                          [&](int id) {
                              return View(ActionRow{id, id == *selected, Choose{id}, Remove{id}, KindBadge{id % 3}, evaluated});
                          })})
            .modifier(onErrand<Choose>([selected](const Choose& choose) { selected.set(choose.row); }))
            .modifier(onErrand<Remove>([removed = removed](const Remove& remove) { removed->push_back(remove.row); }));
    }
    bool operator==(const ActionList&) const = default;
};

TEST(Errands, MovingTheSelectionInTwoHundredRowsWithActionsEvaluatesOnlyTheTwoRowsThatChanged)
{
    std::multiset<int> evaluated;
    std::vector<int> removed;
    std::optional<State<int>> selection;
    const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    ViewTree tree(ActionList{200, &evaluated, &removed, &selection}, executor, measurer);
    tree.layout(Proposal::exactly({300, 6000}));
    EXPECT_EQ(evaluated.size(), 200u);

    evaluated.clear();
    selection->set(1);
    executor.runUntilIdle();
    EXPECT_EQ(evaluated, (std::multiset<int>{0, 1}));

    // A tap on a row sends its errand to the list, which moves the selection again.
    tree.layout(Proposal::exactly({300, 6000}));
    evaluated.clear();
    const Rect third = tree.dump().root().children.at(2).children.at(1).frame;
    EventRouter router(tree);
    router.pointerPressed({third.minX() + 1, third.minY() + 1}, 1, {});
    router.pointerReleased({third.minX() + 1, third.minY() + 1}, {});
    executor.runUntilIdle();
    EXPECT_EQ(**selection, 2);
    EXPECT_EQ(evaluated, (std::multiset<int>{1, 2}));
}

TEST(Errands, AnErrandGoesToTheInnermostHandlerOfItsTypeWithItsLatestClosure)
{
    std::vector<std::string> heard;
    ErrandSender sender;
    // Reads the sender its place in the tree gives.
    struct Probe {
        ErrandSender* sender;
        View body(Context& context) const
        {
            *sender = context.environment(env::errandSender);
            return Text("probe");
        }
        bool operator==(const Probe&) const = default;
    };
    auto build = [&](const std::string& generation) {
        return View(Probe{&sender})
            .modifier(onErrand<Choose>([&heard, generation](const Choose&) { heard.push_back("inner choose " + generation); }))
            .modifier(onErrand<Remove>([&heard](const Remove&) { heard.push_back("outer remove"); }))
            .modifier(onErrand<Choose>([&heard](const Choose&) { heard.push_back("outer choose"); }));
    };
    const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    ViewTree tree(build("first"), executor, measurer);
    const ErrandSender first = sender;

    sender.send(Choose{1});
    sender.send(Remove{1});
    sender.send(std::string("nobody handles this"));
    EXPECT_EQ(heard, (std::vector<std::string>{"inner choose first", "outer remove"}));

    tree.setRoot(build("second"));
    executor.runUntilIdle();
    EXPECT_EQ(sender, first) << "the sender stays equal however often the handlers are built anew";
    heard.clear();
    sender.send(Choose{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"inner choose second"}));
}

} // namespace
} // namespace tavlo::ui
