/*
 * One shared handler, passOn, serves all living filters: the first filter installs it and saves
 * the handler it replaces, later ones only add their predicate, and the last to end puts the saved
 * handler back. The predicate list and the saved handler are globals without a lock.
 */
#include "Platform/UI/Accessibility/QtAccessibilityEventFilter.h"

#include <QAccessible>

#include <algorithm>
#include <vector>

namespace tavlo::ui {
namespace {

std::vector<const std::function<bool(const QAccessibleEvent&)>*> filtersInPlace;
QAccessible::UpdateHandler handlerBeforeFilters = nullptr;

} // namespace

QtAccessibilityEventFilter::QtAccessibilityEventFilter(std::function<bool(const QAccessibleEvent&)> keeps) : keeps_(std::move(keeps))
{
    if (filtersInPlace.empty())
        handlerBeforeFilters = QAccessible::installUpdateHandler(&passOn);
    // The destructor finds this entry by the member's address, so the object must stay where it
    // was built.
    filtersInPlace.push_back(&keeps_);
}

QtAccessibilityEventFilter::~QtAccessibilityEventFilter()
{
    std::erase(filtersInPlace, &keeps_);
    if (!filtersInPlace.empty())
        return;
    QAccessible::installUpdateHandler(handlerBeforeFilters);
    handlerBeforeFilters = nullptr;
}

void QtAccessibilityEventFilter::passOn(QAccessibleEvent* event)
{
    if (!std::ranges::all_of(filtersInPlace, [&](const auto* keeps) { return (*keeps)(*event); }))
        return;
    if (handlerBeforeFilters != nullptr) {
        handlerBeforeFilters(event);
        return;
    }
    // Qt hands an event to the platform's bridge only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&passOn);
}

} // namespace tavlo::ui
