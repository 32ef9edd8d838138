// Recording what a body reads and keeps, in its component's record.
#include "Platform/UI/Context.h"

#include "Platform/UI/ComponentRecord.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tavlo::ui {

Context::Context(ComponentRecord& record, const EnvironmentValues& environment) : record_(record), environment_(environment)
{
}

// Keys are recorded once each and by address, so a key must outlive the record that lists it.
const void* Context::read(const EnvironmentKeyBase& key)
{
    if (std::find(record_.reads.begin(), record_.reads.end(), &key) == record_.reads.end())
        record_.reads.push_back(&key);
    return environment_.find(key);
}

// Slots are matched by call order alone: the second claim in an evaluation gets index 1. Null
// means no slot exists there yet, and addSlot then appends at that very index, provided it is
// called before the next claim.
std::shared_ptr<StateSlot> Context::claimSlot(const std::type_info& type)
{
    std::size_t index = nextSlot_++;
    if (index >= record_.slots.size())
        return nullptr;
    const std::shared_ptr<StateSlot>& slot = record_.slots[index];
    // Compares dynamic types, so a changed order shows only where the types differ; two bool slots
    // that trade places pass.
    if (typeid(*slot) != type)
        throw std::logic_error("State slot " + std::to_string(index)
                               + " holds another type than last time: make state in the same order on every evaluation");
    return slot;
}

std::shared_ptr<StateSlot> Context::addSlot(std::shared_ptr<StateSlot> slot)
{
    slot->owner = record_.handle;
    // The record shares ownership, which carries the state over to the next evaluation.
    record_.slots.push_back(slot);
    return slot;
}

// Models are told apart by address. True keeps the existing subscription; false means the record
// has none for this model.
bool Context::continueObserving(const void* model)
{
    auto observation = std::find_if(record_.observations.begin(), record_.observations.end(),
                                    [&](const ComponentRecord::Observation& candidate) { return candidate.model == model; });
    if (observation == record_.observations.end())
        return false;
    observation->observedLastTime = true;
    return true;
}

void Context::keepObservation(const void* model, Subscription subscription)
{
    // Added as already observed, or the clean-up after this same evaluation would erase it.
    record_.observations.push_back({model, std::move(subscription), true});
}

std::weak_ptr<ComponentHandle> Context::handle() const
{
    return record_.handle;
}

} // namespace tavlo::ui
