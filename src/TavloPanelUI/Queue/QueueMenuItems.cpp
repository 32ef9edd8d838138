/*
 * Builds the queue menu as a list of values, picked by the queue's phase, remaining count and step
 * mode as they stand when items() runs. The items that act go through queueItem, which ties one
 * queue call to a weak reference, so building the list changes nothing in the queue. The queue
 * pointer must be set, since items() reads through it without a check.
 */
#include "TavloPanelUI/Queue/QueueMenuItems.h"

#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/Strings/PanelQueueAndBannerStrings.h"

namespace tavlo {
namespace {

// An item that runs `operation` on the queue while it is still there.
template <typename Operation> ui::MenuItem queueItem(std::string title, const std::shared_ptr<QueueModel>& queue, Operation operation)
{
    // The item does not keep the queue alive. Locking the reference for the length of the call
    // keeps the queue there until the operation returns; if the queue has gone, choosing the item
    // does nothing.
    return ui::MenuItem{.title = std::move(title), .action = [weak = std::weak_ptr<QueueModel>(queue), operation] {
                            if (const std::shared_ptr<QueueModel> alive = weak.lock())
                                operation(*alive);
                        }};
}

} // namespace

std::vector<ui::MenuItem> QueueMenuItems::items(const Locale& locale) const
{
    using namespace PanelUIStrings;
    // Read once, so the first item and the closing "End Queue" group are chosen from the same
    // phase.
    const QueuePhase phase = queue->phase();
    const bool collecting = std::holds_alternative<QueuePhase::Collecting>(phase.value);
    std::vector<ui::MenuItem> menu;
    if (collecting)
        menu.push_back(queueItem(queueDone(locale), queue, [](QueueModel& model) { model.finishCollecting(); }));
    else
        menu.push_back(queueItem(queueStart(locale), queue, [](QueueModel& model) { model.start(); }));
    if (queue->remainingCount() >= 1) {
        menu.push_back(queueItem(queuePasteNext(locale), queue, [](QueueModel& model) { model.pasteNext(); }));
        menu.push_back(queueItem(queueSkip(locale), queue, [](QueueModel& model) { model.skip(); }));
        menu.push_back(queueItem(queueBack(locale), queue, [](QueueModel& model) { model.back(); }));
    }
    ui::MenuItem order{.title = queueOrder(locale)};
    order.submenu = {queueItem(queueFifo(locale), queue, [](QueueModel& model) { model.setOrder(QueueOrder::fifo); }),
                     queueItem(queueLifo(locale), queue, [](QueueModel& model) { model.setOrder(QueueOrder::lifo); })};
    menu.push_back(std::move(order));
    // The submenu as a whole is switched off by the step mode read here; its items are still
    // filled in.
    ui::MenuItem afterPaste{.title = queueAfterPaste(locale), .isEnabled = !queue->isStepMode.get()};
    using After = QueueState::AfterPasteAction;
    afterPaste.submenu = {queueItem(queueAfterNothing(locale), queue, [](QueueModel& model) { model.setAfterPaste(After::none); }),
                          queueItem(queueAfterTab(locale), queue, [](QueueModel& model) { model.setAfterPaste(After::tab); }),
                          queueItem(queueAfterReturn(locale), queue, [](QueueModel& model) { model.setAfterPaste(After::returnKey); })};
    menu.push_back(std::move(afterPaste));
    if (!std::holds_alternative<QueuePhase::None>(phase.value)) {
        menu.push_back(ui::MenuItem::separator());
        ui::MenuItem end = queueItem(queueEnd(locale), queue, [](QueueModel& model) { model.stop(); });
        end.isDestructive = true;
        menu.push_back(std::move(end));
    }
    return menu;
}

} // namespace tavlo
