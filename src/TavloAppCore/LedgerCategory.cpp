#include "TavloAppCore/LedgerCategory.h"

#include <cstddef>

namespace tavlo {
namespace {

using Kind = LedgerEntry::Kind;
using Category = LedgerCategory;

// Indexed by the kind, in its declaration order.
constexpr std::array<Category, 20> categories{
    Category::saved, // captured
    Category::skipped, // skippedTransient
    Category::skipped, // skippedConcealed
    Category::skipped, // skippedExcludedApp
    Category::skipped, // skippedPaused
    Category::skipped, // skippedTooLarge
    Category::skipped, // readTimedOut
    Category::masked, // masked
    Category::deleted, // expired
    Category::deleted, // deleted
    Category::deleted, // wiped
    Category::importExport, // exported
    Category::importExport, // imported
    Category::permissions, // permissionChanged
    Category::skipped, // paused
    Category::skipped, // resumed
    Category::network, // networkRequest
    Category::permissions, // started
    Category::pasted, // pasted
    Category::automation, // automation
};
static_assert(categories.size() == static_cast<std::size_t>(Kind::automation) + 1);

} // namespace

LedgerCategory categoryOf(LedgerEntry::Kind kind)
{
    return categories[static_cast<std::size_t>(kind)];
}

} // namespace tavlo
