// The real tavlo-app in Turkish (LANGUAGE=tr): each onboarding step of a first run, and the panel
// as the Shelf and as the Palette with its Lifts, overlays and the shortcut sheet over it. On each
// view no text a screen reader finds is the English text of a catalogue whose Turkish reads
// otherwise (a view that shows English, or words of the wrong locale, would say one); a
// screenshot of each view is left in turkish-screens/ to look at.
#include "AppSession/AppSession.h"
#include "Catalogues/Catalogues.h"
#include "TestSupport/BuiltPrograms.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

class TurkishScreensEndToEnd : public AppSession {
protected:
    TurkishScreensEndToEnd() { environment["LANGUAGE"] = "tr"; }

    // Once an element of that name shows: a screenshot, and every name on the bus read for English.
    void expectTurkish(const std::string& view, const std::string& shownName, const std::string& mode = "centre") const
    {
        const std::string found = element(mode, shownName);
        ASSERT_FALSE(found.starts_with("not found")) << view << ": no " << shownName << "\n" << found;
        fs::create_directories(screens);
        screenshot(screens / (view + ".png"));
        static const std::set<std::string> englishOnly = englishOnlyTexts("tr");
        std::istringstream names(script("atspi_names.py", {}));
        std::set<std::string> english;
        for (std::string name; std::getline(names, name);)
            if (englishOnly.contains(name))
                english.insert(name);
        EXPECT_TRUE(english.empty()) << view << " shows English: " << ::testing::PrintToString(english);
    }

    const fs::path screens = fs::current_path() / "turkish-screens";
};

TEST_F(TurkishScreensEndToEnd, EveryOnboardingStep)
{
    startDesktop();
    auto app = std::make_unique<AppProcess>(programs::app().string(), std::vector<std::string>{"--data-dir", data.string()}, environment,
                                            folder.path());
    const auto window = windowTitled("Tavlo'ya Hoş Geldiniz");
    ASSERT_TRUE(window) << app->errorOutput();
    ASSERT_EQ(xdotool({"windowactivate", "--sync", std::to_string(*window)}), 0);
    expectTurkish("onboarding-1", "Tavlo'ya Hoş Geldiniz");
    int step = 1;
    // Each step's own button is the last of its bar: Shift+Tab from the title reaches it.
    for (const std::string title : {"Tavlo'yu Bir Kısayolla Açın", "Bir Yerleşim Seçin", "Tavlo Sizin Yerinize Yapıştırsın",
                                    "Gizli Bilgileri Dışarıda Tutun", "Deneyin"}) {
        keys({"shift+Tab", "Return"});
        expectTurkish("onboarding-" + std::to_string(++step), title);
    }
}

TEST_F(TurkishScreensEndToEnd, ThePanelAsShelfAndPaletteWithItsLiftsAndOverlays)
{
    startDesktop();
    auto app = start();
    ASSERT_TRUE(waitForLaunch()) << app->errorOutput();
    for (const std::string text : {"Toplantı yarın saat onda, ikinci kattaki salonda.", "https://example.com/rapor?sayfa=2",
                                   "let greeting = merhaba();", "#3478F6", "0532 123 45 67"})
        ASSERT_TRUE(copyText(text)) << app->errorOutput();
    ASSERT_TRUE(showPanel()) << app->errorOutput();
    expectTurkish("panel-shelf", "Bugün");
    keys({"ctrl+i"});
    expectTurkish("shelf-lift-info", "İlk kopya");
    keys({"Escape", "ctrl+alt+l"});
    expectTurkish("panel-palette", "Düzenle");
    keys({"ctrl+i"});
    expectTurkish("lift-info", "İlk kopya");
    keys({"Escape", "shift+Down", "shift+Down", "ctrl+shift+m"});
    expectTurkish("lift-merge", "3 Öğeyi Birleştir");
    keys({"Escape", "Escape", "ctrl+e"});
    expectTurkish("lift-edit", "Düzenleniyor");
    keys({"Escape", "ctrl+t"});
    expectTurkish("transforms", "Dönüştürmeler");
    keys({"Return"});
    expectTurkish("lift-transform", "Dönüştür: ", "prefix");
    keys({"Escape", "ctrl+slash"});
    expectTurkish("shortcut-sheet", "Klavye Kısayolları");
    keys({"Escape", "ctrl+shift+f"});
    expectTurkish("filters", "Süzgeç şeridi");
    keys({"Escape", "ctrl+k"});
    expectTurkish("actions", "İşlemleri süz");
    keys({"Escape", "ctrl+shift+n"});
    expectTurkish("snippet-editor", "Yeni Metin Parçası");
}

} // namespace
} // namespace tavlo::testing
