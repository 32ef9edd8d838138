/*
 * Lists the callback members of four structs as tables that pair a member's name with a pointer to
 * it, so code holding a table can go through a struct's hooks and name them without knowing its
 * type's fields. Each function builds its table on the first call and returns the same one from
 * then on. The tables hold pointers to members, not values, so one table serves every instance of
 * its struct.
 */
#include "TavloAppCore/HandOverHooks.h"

#include "TavloAppCore/AppAutomationHost.h"
#include "TavloAppCore/AppEnvironment.h"
#include "TavloAppCore/OnboardingContext.h"
#include "TavloAppCore/SettingsActions.h"

namespace tavlo {

// The table is a function-local static: its construction is thread-safe in C++, happens once, and
// the returned reference stays valid until the program's static objects are destroyed. Callers can
// therefore keep the reference instead of copying the table.
const HookTable<AppEnvironment>& appEnvironmentHooks()
{
    using Table = HookTable<AppEnvironment>;
    using E = AppEnvironment;
    // The first argument names the struct the rows belong to. In a row, the string repeats the
    // member's name beside its pointer, so renaming a member means changing both halves. A new
    // hook in AppEnvironment needs its own row here, as the list is written by hand.
    static const Table table("AppEnvironment",
                             {
                                 Table::hook("authenticator", &E::authenticator),
                                 Table::hook("archive", &E::archive),
                                 Table::hook("storageSpace", &E::storageSpace),
                                 Table::hook("serviceConfigurations", &E::serviceConfigurations),
                                 Table::hook("updateCaptureConfiguration", &E::updateCaptureConfiguration),
                                 Table::hook("updatePasteConfiguration", &E::updatePasteConfiguration),
                                 Table::hook("updateDetectionConfiguration", &E::updateDetectionConfiguration),
                                 Table::hook("captureDiagnostics", &E::captureDiagnostics),
                                 Table::hook("sealPendingClips", &E::sealPendingClips),
                                 Table::hook("scrubDeletedTracesBeforeClosing", &E::scrubDeletedTracesBeforeClosing),
                                 Table::hook("trimThumbnailMemory", &E::trimThumbnailMemory),
                                 Table::hook("setTextOnly", &E::setTextOnly),
                                 Table::hook("setReadWhenAccessUndetermined", &E::setReadWhenAccessUndetermined),
                                 Table::hook("observeLibraryDamage", &E::observeLibraryDamage),
                                 Table::hook("replaceLibraryFile", &E::replaceLibraryFile),
                                 Table::hook("holdCopiesWhileDamaged", &E::holdCopiesWhileDamaged),
                                 Table::hook("releaseHeldCopies", &E::releaseHeldCopies),
                                 Table::hook("takeCopyMadeDuringRecovery", &E::takeCopyMadeDuringRecovery),
                                 Table::hook("finishHeldCopiesBeforeQuit", &E::finishHeldCopiesBeforeQuit),
                                 Table::hook("trust", &E::trust),
                                 Table::hook("makeClassifier", &E::makeClassifier),
                                 Table::hook("contentHash", &E::contentHash),
                                 Table::hook("pdfPageCount", &E::pdfPageCount),
                             });
    return table;
}

// Built and kept like the table above, but for the settings window's actions. The rows mix hooks
// that ask for something, such as appLanguage, with hooks that change it, such as setAppLanguage;
// the table makes no difference between them.
const HookTable<SettingsActions>& settingsActionHooks()
{
    using Table = HookTable<SettingsActions>;
    using S = SettingsActions;
    static const Table table("SettingsActions",
                             {
                                 Table::hook("displayString", &S::displayString),
                                 Table::hook("keyboardLayout", &S::keyboardLayout),
                                 Table::hook("isHeldByDesktop", &S::isHeldByDesktop),
                                 Table::hook("desktopBindings", &S::desktopBindings),
                                 Table::hook("hotkeysDidChange", &S::hotkeysDidChange),
                                 Table::hook("show", &S::show),
                                 Table::hook("commandLineToolStatus", &S::commandLineToolStatus),
                                 Table::hook("setCommandLineToolInstalled", &S::setCommandLineToolInstalled),
                                 Table::hook("backUpNow", &S::backUpNow),
                                 Table::hook("clearLedger", &S::clearLedger),
                                 Table::hook("appLanguage", &S::appLanguage),
                                 Table::hook("setAppLanguage", &S::setAppLanguage),
                                 Table::hook("relaunch", &S::relaunch),
                                 Table::hook("screenIDs", &S::screenIDs),
                                 Table::hook("tellsScreenSharing", &S::tellsScreenSharing),
                             });
    return table;
}

// Covers the hooks of the onboarding context. Pointers to members are typed by their struct, so a
// row taken from another struct would not fit this table.
const HookTable<OnboardingContext>& onboardingContextHooks()
{
    using Table = HookTable<OnboardingContext>;
    using O = OnboardingContext;
    static const Table table("OnboardingContext",
                             {
                                 Table::hook("progress", &O::progress),
                                 Table::hook("requestPasteboardAccess", &O::requestPasteboardAccess),
                                 Table::hook("changeShortcut", &O::changeShortcut),
                                 Table::hook("chooseApp", &O::chooseApp),
                                 Table::hook("statusItemFrame", &O::statusItemFrame),
                                 Table::hook("allKeysKeycap", &O::allKeysKeycap),
                             });
    return table;
}

// Services is nested in AppAutomationHost, and the table's title spells out the qualified name to
// match. Its member count is held by the assertion at the end of the file, so a change to this
// list usually goes together with a change there.
const HookTable<AppAutomationHost::Services>& automationServiceHooks()
{
    using Table = HookTable<AppAutomationHost::Services>;
    using A = AppAutomationHost::Services;
    static const Table table("AppAutomationHost::Services",
                             {
                                 Table::hook("clips", &A::clips),
                                 Table::hook("search", &A::search),
                                 Table::hook("paste", &A::paste),
                                 Table::hook("transforms", &A::transforms),
                                 Table::hook("organization", &A::organization),
                                 Table::hook("profiles", &A::profiles),
                                 Table::hook("handler", &A::handler),
                                 Table::hook("authorizer", &A::authorizer),
                                 Table::hook("diagnostics", &A::diagnostics),
                                 Table::hook("sensitiveTextConsent", &A::sensitiveTextConsent),
                             });
    return table;
}

// Evaluated at compile time: an eleventh callback member in Services stops the build here until
// someone looks at the table. The 10 is a literal and is not taken from the table, so add the row
// first and then raise the number; raising the number alone would compile and leave the new member
// unlisted.
static_assert(callbackMemberCount<AppAutomationHost::Services>() == 10,
              "every member of AppAutomationHost::Services is listed in its table");

} // namespace tavlo
