// Every port declares its operations in the fixed slot order that implementations and callers
// share: the vtable slots of the operations, read from their member pointers, must follow one
// another in that order.
#include "TavloDomain/CaptureControlling.h"
#include "TavloDomain/ClipArchiving.h"
#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/ClipSearching.h"
#include "TavloDomain/ContentClassifying.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/PasteKeyIntercepting.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloDomain/PrivacyControlling.h"
#include "TavloDomain/ProfileStore.h"
#include "TavloDomain/QueueControlling.h"
#include "TavloDomain/QueuePersisting.h"
#include "TavloDomain/SearchSessionProtocol.h"
#include "TavloDomain/SecretKeyStoring.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloDomain/StorageSpaceMonitoring.h"
#include "TavloDomain/StoreMaintenance.h"
#include "TavloDomain/TemplateRendering.h"
#include "TavloDomain/TextRecognizing.h"
#include "TavloDomain/ThumbnailProviding.h"
#include "TavloDomain/Transforming.h"
#include "TavloDomain/UserAuthenticating.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace tavlo {
namespace {

// Under the Itanium C++ ABI (GCC and Clang on Linux) a pointer to a virtual member function holds
// one plus the byte offset of the function's slot in the vtable.
template <typename Member> std::ptrdiff_t vtableSlot(Member member)
{
    // The bytes are reinterpreted below, so a data member pointer or an ordinary function pointer
    // must be turned away at compile time.
    static_assert(std::is_member_function_pointer_v<Member>);
    // The ABI's representation is two words: the function part, then the adjustment to `this`.
    // Should a platform use another size, the build stops instead of the copy reading past the
    // member pointer or missing part of it.
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    // Copying the bytes is the defined way to look at the representation; a cast from a member
    // pointer to an integer does not compile.
    std::memcpy(words, &member, sizeof words);
    // The low bit marks a virtual function. This is an EXPECT because the fatal ASSERT form
    // returns without a value, which a function returning a slot number cannot do; after a failure
    // the result below is therefore meaningless.
    EXPECT_EQ(words[0] % 2, 1u) << "not a virtual function";
    // Takes the marker off and turns the byte offset into an index. With 8-byte pointers, a first
    // word of 17 gives (17 - 1) / 8 = slot 2.
    return static_cast<std::ptrdiff_t>((words[0] - 1) / sizeof(void*));
}

// The operations occupy consecutive slots, in the order given, starting at `firstSlot`.
template <typename... Members> void expectSlotsFrom(std::ptrdiff_t firstSlot, Members... members)
{
    // Braced initialisation evaluates the pack from left to right, so the vector keeps the order
    // in which the caller listed the operations.
    std::vector<std::ptrdiff_t> slots{vtableSlot(members)...};
    // Operation `index` must sit exactly `index` slots after the first. With `firstSlot` 5, the
    // third operation has index 2 and must be in slot 7. The index in the message counts from zero
    // within this one call.
    for (std::size_t index = 0; index < slots.size(); ++index)
        EXPECT_EQ(slots[index], firstSlot + static_cast<std::ptrdiff_t>(index)) << "operation " << index;
}

// Measures a port against its own first operation, so the check does not depend on what precedes
// that operation in the table, such as the two entries a virtual destructor takes under this ABI.
template <typename First, typename... Members> void expectSlotOrder(First first, Members... members)
{
    // `first` is passed twice, as the base and as operation 0. Operation 0 thus matches by
    // construction, and the comparisons that can fail start at operation 1.
    expectSlotsFrom(vtableSlot(first), first, members...);
}

// Each call covers one port, and a failed expectation does not end the test, so a single run
// reports the ports that moved. When an operation is added to a port on purpose, its member
// pointer belongs in the list at the position where it is declared.
TEST(PortDeclarations, StoragePortsKeepTheirSlotOrder)
{
    // A virtual function inserted between `summaries` and `detail` would move `detail` from four
    // to five slots after `ingest`, and the failures would begin at operation 4. The last name,
    // `ingestShared`, also serves as the anchor for the archiving operations below, so it has to
    // remain the final operation of the clip store.
    expectSlotOrder(&ClipStore::ingest, &ClipStore::recordUse, &ClipStore::recentSummaries, &ClipStore::summaries, &ClipStore::detail,
                    &ClipStore::thumbnailSource, &ClipStore::snapshot, &ClipStore::representationData, &ClipStore::apply,
                    &ClipStore::delete_, &ClipStore::eraseHistory, &ClipStore::setRecognizedText, &ClipStore::setThumbnailKey,
                    &ClipStore::changes, &ClipStore::ingestShared);
    // The archiving operations follow the whole clip store, whose slots they share.
    expectSlotsFrom(vtableSlot(&ClipStore::ingestShared) + 1, &ClipArchiving::archivableClipIDs, &ClipArchiving::archivedClip,
                    &ClipArchiving::existingClip, &ClipArchiving::importArchivedClip);
    // Slot numbers are plain integers and could line up between unrelated classes by chance. The
    // inheritance is what gives the comparison above its meaning, so it is asserted as well.
    static_assert(std::is_base_of_v<ClipStore, ClipArchiving>);

    // This port is measured from its own `seal`; nothing carries over from the clip store's slot
    // numbers.
    expectSlotOrder(&ClipSealing::seal, &ClipSealing::open, &ClipSealing::keyedHash);
    expectSlotOrder(&ClipSearching::search, &ClipSearching::filterCounts, &ClipSearching::countMatching, &ClipSearching::countMatchingRule);
    expectSlotOrder(&SearchSessionProtocol::search, &SearchSessionProtocol::searchQuery, &SearchSessionProtocol::loadMore,
                    &SearchSessionProtocol::results, &SearchSessionProtocol::primeScanner);
    expectSlotOrder(&OrganizationStore::pinboards, &OrganizationStore::savePinboard, &OrganizationStore::deletePinboard,
                    &OrganizationStore::addClips, &OrganizationStore::removeClips, &OrganizationStore::moveClip,
                    &OrganizationStore::movePinnedClip, &OrganizationStore::tags, &OrganizationStore::saveTag,
                    &OrganizationStore::deleteTag, &OrganizationStore::tagCounts, &OrganizationStore::mergeTag,
                    &OrganizationStore::changes);
    expectSlotOrder(&ProfileStore::profile, &ProfileStore::profiles, &ProfileStore::saveProfile, &ProfileStore::rememberShape,
                    &ProfileStore::rememberedShape, &ProfileStore::rememberedShapes, &ProfileStore::forgetShape,
                    &ProfileStore::forgetAllShapes, &ProfileStore::transformChains, &ProfileStore::saveChain, &ProfileStore::deleteChain,
                    &ProfileStore::hotkeyBindings, &ProfileStore::saveHotkeyBindings);
    expectSlotOrder(&SnippetStore::snippets, &SnippetStore::searchSnippets, &SnippetStore::saveSnippet, &SnippetStore::deleteSnippet,
                    &SnippetStore::recordSnippetUse, &SnippetStore::setSnippetOrder);
    // With two operations there is a single real comparison: `saveQueue` must come directly after
    // `loadQueue`.
    expectSlotOrder(&QueuePersisting::loadQueue, &QueuePersisting::saveQueue);
    expectSlotOrder(&LedgerStore::append, &LedgerStore::entries, &LedgerStore::prune);
    expectSlotOrder(&StoreMaintenance::expire, &StoreMaintenance::collectGarbage, &StoreMaintenance::vacuum, &StoreMaintenance::backup,
                    &StoreMaintenance::checkIntegrity, &StoreMaintenance::statistics, &StoreMaintenance::thumbnailKeysInUse,
                    &StoreMaintenance::countExpirable, &StoreMaintenance::countErasable);
}

// The same check for the service ports. Where one port extends another, the base slot is taken
// from the last operation of the inherited part, not from the port's own first operation.
TEST(PortDeclarations, ServicePortsKeepTheirSlotOrder)
{
    expectSlotOrder(&CaptureControlling::start, &CaptureControlling::stop, &CaptureControlling::state, &CaptureControlling::stateChanges,
                    &CaptureControlling::pollNow, &CaptureControlling::captureNow, &CaptureControlling::captureText,
                    &CaptureControlling::skippedCopies, &CaptureControlling::keepSkippedCopy, &CaptureControlling::copyMerges);
    // The privacy controls follow the capture policy's decision and its answer without a lookup
    // (for reads planned before a copy is decided), whose slots they share.
    expectSlotsFrom(vtableSlot(&CapturePolicy::decide) + 1, &CapturePolicy::wouldCapture);
    // The chain continues from the line above. If `decide` is in slot n, `wouldCapture` is in n +
    // 1, `start` must be in n + 2 and `runRetention`, the fifteenth name here, in n + 16. A new
    // operation in the capture policy after `wouldCapture` would shift the whole list.
    expectSlotsFrom(vtableSlot(&CapturePolicy::wouldCapture) + 1, &PrivacyControlling::start, &PrivacyControlling::stop,
                    &PrivacyControlling::checkTimedPause, &PrivacyControlling::stateChanges, &PrivacyControlling::reloadProfiles,
                    &PrivacyControlling::pause, &PrivacyControlling::pauseUntilAppQuits, &PrivacyControlling::resume,
                    &PrivacyControlling::setIncognito, &PrivacyControlling::setSkipsNextCopy, &PrivacyControlling::skipsNextCopy,
                    &PrivacyControlling::forget, &PrivacyControlling::wipeAll, &PrivacyControlling::eraseUnprotected,
                    &PrivacyControlling::runRetention);
    // As with the archiving port, the shared numbering holds through inheritance, which the slot
    // numbers alone do not prove.
    static_assert(std::is_base_of_v<CapturePolicy, PrivacyControlling>);

    // A port with one operation is compared with itself, so no order is tested. What remains is
    // that the name exists, can be taken as a member pointer and is virtual.
    expectSlotOrder(&ContentClassifying::classify);
    expectSlotOrder(&TextRecognizing::recognizeText);
    expectSlotOrder(&ThumbnailProviding::thumbnail, &ThumbnailProviding::makeThumbnail, &ThumbnailProviding::makeFileThumbnail,
                    &ThumbnailProviding::removeThumbnails, &ThumbnailProviding::pruneThumbnails);
    expectSlotOrder(&Transforming::availableShapes, &Transforming::renderShape, &Transforming::applyTransform,
                    &Transforming::transformDescriptors, &Transforming::merge, &Transforming::split);
    expectSlotOrder(&TemplateRendering::parse, &TemplateRendering::parseResolving, &TemplateRendering::render);
    expectSlotOrder(&PastePerforming::perform, &PastePerforming::copyToClipboard);
    expectSlotOrder(&PasteKeyIntercepting::activate, &PasteKeyIntercepting::deactivate, &PasteKeyIntercepting::issues);
    // `restoreEnded` is cast to one exact signature, taking a `Duration` and returning
    // `Task<bool>`, because a template argument cannot be deduced from an overloaded name. The
    // cast also stops the build if that signature changes. The operation must sit eight slots
    // after `state`, directly behind `end`.
    expectSlotOrder(
        &QueueControlling::state, &QueueControlling::stateChanges, &QueueControlling::startCollecting, &QueueControlling::stopCollecting,
        &QueueControlling::enqueueEntries, &QueueControlling::advance, &QueueControlling::peekNext, &QueueControlling::end,
        static_cast<Task<bool> (QueueControlling::*)(Duration)>(&QueueControlling::restoreEnded), &QueueControlling::setOrder,
        &QueueControlling::setAfterPasteAction, &QueueControlling::stepBack, &QueueControlling::takeEntry, &QueueControlling::removeEntry,
        &QueueControlling::updateEntry, &QueueControlling::moveEntries, &QueueControlling::collectEntries);
    expectSlotOrder(&SecretKeyStoring::key, &SecretKeyStoring::deleteKey);
    expectSlotOrder(&UserAuthenticating::availability, &UserAuthenticating::authenticate);
    // Another single operation, for which the test amounts to `availableBytes` being virtual.
    expectSlotOrder(&StorageSpaceMonitoring::availableBytes);
}

} // namespace
} // namespace tavlo
