// What the shell hands onboarding: the password managers installed, found in a temporary
// applications folder by their Linux ids, and the store of the step reached, on disk and in memory.
#include "TavloOnboardingUI/InstalledPasswordManagers.h"
#include "TavloOnboardingUI/OnboardingProgressStore.h"

#include "Platform/Desktop/DesktopEntryIndex.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/UserDefaults.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

void install(const std::filesystem::path& folder, const std::string& id, const std::string& name)
{
    std::ofstream(folder / (id + ".desktop")) << "[Desktop Entry]\nType=Application\n"
                                              << (name.empty() ? "" : "Name=" + name + "\n") << "Icon=" << id << "\nExec=" << id << "\n";
}

TEST(OnboardingContext, PasswordManagersAreTheInstalledOnesInTableOrder)
{
    const testing::TemporaryDirectory applications;
    EXPECT_TRUE(installedPasswordManagers(DesktopEntryIndex({applications.path()})).empty());

    install(applications.path(), "com.bitwarden.desktop", "Bitwarden");
    install(applications.path(), "org.gnome.seahorse.Application", "");
    install(applications.path(), "org.gnome.TextEditor", "Text Editor");
    install(applications.path(), "org.keepassxc.KeePassXC", "KeePassXC");
    const std::vector<OnboardingApp> found = installedPasswordManagers(DesktopEntryIndex({applications.path()}));
    // The keyring stands for both of the design's keychain applications: it is listed once, under
    // the first one's name since its entry gives none.
    const std::vector<OnboardingApp> expected{{"org.gnome.seahorse.Application", "Passwords", "org.gnome.seahorse.Application"},
                                              {"com.bitwarden.desktop", "Bitwarden", "com.bitwarden.desktop"},
                                              {"org.keepassxc.KeePassXC", "KeePassXC", "org.keepassxc.KeePassXC"}};
    EXPECT_EQ(found, expected);
}

TEST(OnboardingContext, TheReachedStepIsKeptUntilRemovedAndSharedByCopies)
{
    const testing::TemporaryDirectory folder;
    const std::shared_ptr<PreferenceStore> stores[]{std::make_shared<InMemoryPreferenceStore>(),
                                                    std::make_shared<UserDefaults>(folder.path())};
    for (const std::shared_ptr<PreferenceStore>& store : stores) {
        OnboardingProgressStore progress(store);
        const OnboardingProgressStore copy = progress;
        EXPECT_EQ(copy.savedStepName(), std::nullopt);
        progress.setSavedStepName("layout");
        EXPECT_EQ(copy.savedStepName(), "layout");
        EXPECT_EQ(*store->object("onboardingStep")->string(), "layout");
        progress.setSavedStepName(std::nullopt);
        EXPECT_FALSE(store->object("onboardingStep").has_value()) << "removed, not stored empty";
        store->set(PropertyListValue(std::int64_t{3}), "onboardingStep");
        EXPECT_EQ(copy.savedStepName(), std::nullopt) << "a value of another kind reads as nothing saved";
    }
    // The defaults on disk keep it for the next launch.
    OnboardingProgressStore(std::make_shared<UserDefaults>(folder.path())).setSavedStepName("privacy");
    EXPECT_EQ(OnboardingProgressStore(std::make_shared<UserDefaults>(folder.path())).savedStepName(), "privacy");
}

} // namespace
} // namespace tavlo
