// The container of every service the application core works with.
//
// The composition root builds each concrete service once at launch and hands them all over in one
// AppEnvironment; the root model takes its services from it and from nowhere else. Every service
// is a shared reference held through its port, so copies of the container share the services, and
// tests and previews fill it with fakes. Fields 22 to 24 may be null; the two callbacks and the
// update driver start empty and are assigned by the composition root afterwards. The callbacks may
// be called from any task and are awaited.
//
// The ports are only declared here, so that including the container costs nothing; the code that
// calls a service includes its port.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/Desktop/ClipboardHandover.h"
#include "Platform/Text/URL.h"
#include "TavloAppCore/AppInfo.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloSupport/Digest.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSystem/TrustSnapshot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tavlo {

class CaptureControlling;
class ClipArchiving;
class ClipSearching;
class ClipStore;
class ContentClassifying;
class FrontmostAppTracking;
class KeyboardLayoutResolving;
class LedgerStore;
class OrganizationStore;
class PasteKeyIntercepting;
class PastePerforming;
class PermissionChecking;
class PrivacyControlling;
class ProfileStore;
class QueueControlling;
class SnippetStore;
class StorageSpaceMonitoring;
class StoreMaintenance;
class TemplateRendering;
class TextRecognizing;
class ThumbnailProviding;
class TimeSource;
class Transforming;
class UserAuthenticating;
struct CaptureConfiguration;
struct CaptureDiagnostics;
struct DetectionRules;
struct PastePreferences;
struct ServiceConfigurations;
// Declared with the application shell.
class UpdateDriving;

struct AppEnvironment {
    TavloPaths paths;
    std::shared_ptr<ClipStore> clips;
    std::shared_ptr<ClipSearching> search;
    std::shared_ptr<OrganizationStore> organization;
    std::shared_ptr<SnippetStore> snippetsStore;
    std::shared_ptr<ProfileStore> profiles;
    std::shared_ptr<LedgerStore> ledger;
    std::shared_ptr<StoreMaintenance> maintenance;
    std::shared_ptr<CaptureControlling> capture;
    std::shared_ptr<PrivacyControlling> privacy;
    std::shared_ptr<PastePerforming> paste;
    std::shared_ptr<QueueControlling> queue;
    std::shared_ptr<PasteKeyIntercepting> interceptor;
    std::shared_ptr<Transforming> transforms;
    std::shared_ptr<TemplateRendering> templates;
    std::shared_ptr<ThumbnailProviding> thumbnails;
    std::shared_ptr<TextRecognizing> textRecognizer;
    std::shared_ptr<PermissionChecking> permissionsChecker;
    std::shared_ptr<FrontmostAppTracking> frontmost;
    std::shared_ptr<KeyboardLayoutResolving> keyboard;
    std::shared_ptr<const TimeSource> time;
    std::shared_ptr<UserAuthenticating> authenticator; // none: the application lock cannot unlock
    std::shared_ptr<ClipArchiving> archive; // none: no export or import
    std::shared_ptr<StorageSpaceMonitoring> storageSpace; // none: free space is not watched
    // The services' configurations, made from the settings once, by the composition root, which
    // built each service with its first one. The root model hands every later one to its service's
    // hook (ConfigurationHandOver.h): the capture engine's, the paste service's (the global delay,
    // moving pasted clips to the top) and capture's classifier's. None: no service follows the
    // settings.
    std::shared_ptr<ServiceConfigurations> serviceConfigurations;
    std::function<Task<void>(CaptureConfiguration)> updateCaptureConfiguration;
    std::function<Task<void>(PastePreferences)> updatePasteConfiguration;
    std::function<Task<void>(DetectionRules)> updateDetectionConfiguration;
    // Reads the capture engine's own view of itself for the diagnostics report.
    std::function<Task<CaptureDiagnostics>()> captureDiagnostics;
    // None when the build has no update feed or runs isolated.
    std::shared_ptr<UpdateDriving> updater;

    // Hooks into the concrete services, filled by the composition root; empty with other ports.
    // Seals the data of clips newly marked sensitive and opens that of clips no longer so.
    std::function<Task<void>()> sealPendingClips;
    // Runs a scrub of deleted clips' traces that still waits for its delay, before the library closes.
    std::function<Task<void>()> scrubDeletedTracesBeforeClosing;
    // Lowers the thumbnail memory cache to the given number of bytes.
    std::function<Task<void>(std::int64_t)> trimThumbnailMemory;
    // The capture engine's text-only switch and its read-while-access-undetermined switch.
    std::function<Task<void>(bool)> setTextOnly;
    std::function<Task<void>(bool)> setReadWhenAccessUndetermined;
    // Calls back once, on a thread of the library's, with the log's description of the first
    // later read or write that finds the library file damaged. Empty: damage is not watched.
    std::function<void(std::function<void(std::string)>)> observeLibraryDamage;
    // Closes the library's connections around work that moves its files (a repair, a restore, a
    // new empty library), then opens and migrates the file found then and has every model read
    // the history afresh. Blocking; off the main thread where the work is long.
    std::function<void(const std::function<void()>&)> replaceLibraryFile;
    // Capture's copies are held in memory from now on, the damaged library left alone; releasing
    // stores them, in order, in the library that replaced it (or once a full disk has room).
    std::function<void()> holdCopiesWhileDamaged;
    std::function<Task<std::int64_t>()> releaseHeldCopies;
    // Once capture runs after the library was recovered at launch: the copy made while the
    // recovery screen showed, still on the pasteboard, is judged and kept as any copy.
    std::function<Task<void>()> takeCopyMadeDuringRecovery;
    // At quit: the held copies the library takes are stored, and those it cannot take are counted
    // in the log as lost.
    std::function<Task<std::int64_t>()> finishHeldCopiesBeforeQuit;
    // Gives the clipboard this process owns to the desktop's clipboard manager as it quits, and
    // says what became of it.
    std::function<Task<ClipboardHandover>()> handOverClipboardBeforeQuit;
    // The system's current trust for the diagnostics report; empty: not probed.
    std::function<TrustSnapshot()> trust;
    // Whether the key that seals sensitive clips is kept in a private file because the session
    // had no keyring to keep it; empty: never (an isolated run keeps it in memory).
    std::function<bool()> sealingKeyInFile;
    // A classifier with the detection settings current at the call, and capture's content hash,
    // for clips made from others (merges, splits) and for imports. Empty: such clips cannot be
    // stored.
    std::function<std::shared_ptr<ContentClassifying>()> makeClassifier;
    std::function<Digest(const PasteboardSnapshot&)> contentHash;
    // The pages of a PDF given as its data or as a file, counted off the caller's executor; none
    // when it cannot be opened. Empty: no page counts.
    std::function<Task<std::optional<int>>(std::variant<std::vector<std::uint8_t>, URL>)> pdfPageCount;
    // The version and location the diagnostics report names.
    AppInfo appInfo = AppInfo::current();
};

} // namespace tavlo
