// What a user gets from this build: the tree `cmake --install` stages below a DESTDIR, what
// uninstalling it leaves, and the Debian package CPack makes of the same install rules. Every
// expected file is named here independently of the install rules (the resource bundles from the
// source tree), so a file the rules forget, or one they add unasked, shows.
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;

constexpr fs::perms programMode =
    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr bool sharedModules = TAVLO_SHARED_MODULES_BUILD;

constexpr fs::perms fileMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

// Every file an installation holds, below its prefix, with its mode.
std::map<std::string, fs::perms> expectedFiles()
{
    std::map<std::string, fs::perms> files{
        {"bin/tavlo-app", programMode},
        {"bin/tavlo", programMode},
        {"bin/tavlo-defaults", programMode},
        {"libexec/tavlo/tavlo-media-helper", programMode},
        {"lib/tavlo/tavlo-sound-output.so", fileMode},
        {"lib/tavlo/tavlo-phone-numbers.so", fileMode},
        {"share/applications/com.pemtar.Tavlo.desktop", fileMode},
        {"share/icons/hicolor/scalable/apps/com.pemtar.Tavlo.svg", fileMode},
        {"share/man/man1/tavlo-app.1.gz", fileMode},
        {"share/man/man1/tavlo.1.gz", fileMode},
        {"share/doc/tavlo/README", fileMode},
        {"share/doc/tavlo/copyright", fileMode},
        {"share/doc/tavlo/changelog.gz", fileMode},
    };
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        files.emplace("share/icons/hicolor/" + std::to_string(side) + "x" + std::to_string(side) + "/apps/com.pemtar.Tavlo.png", fileMode);
    for (const auto& module : fs::directory_iterator(testing::sourceTree() / "src")) {
        for (const auto& bundle : fs::directory_iterator(module.path())) {
            // The modules' bundles, and the application's own.
            const std::string name = bundle.path().filename().string();
            if (!name.starts_with("TavloKit_") && name != "Tavlo.bundle")
                continue;
            for (const auto& file : fs::recursive_directory_iterator(bundle.path()))
                if (file.is_regular_file())
                    files.emplace("share/tavlo/" + fs::relative(file.path(), module.path()).string(), fileMode);
        }
    }
    // A build with shared modules (the sanitizer builds) installs them beside each other in a
    // private folder: the application's own modules and the SQLite it was built with.
    if (sharedModules) {
        const fs::path tree = testing::programs::buildTree();
        const auto addModule = [&](const fs::directory_entry& file) {
            const std::string name = file.path().filename().string();
            if (file.is_regular_file() && !file.is_symlink() && name.starts_with("libTavlo") && name.ends_with(".so"))
                files.emplace("lib/tavlo/" + name, fileMode);
        };
        for (const auto& file : fs::directory_iterator(tree))
            addModule(file);
        for (const auto& file : fs::recursive_directory_iterator(tree / "src"))
            addModule(file);
    }
    return files;
}

// Every regular file below the folder, relative to it, with its mode; links and others by kind.
std::map<std::string, fs::perms> filesBelow(const fs::path& folder)
{
    std::map<std::string, fs::perms> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_symlink() || (!entry.is_regular_file() && !entry.is_directory()))
            files.emplace(fs::relative(entry.path(), folder).string() + " (not a file)", fs::perms::none);
        else if (entry.is_regular_file())
            files.emplace(fs::relative(entry.path(), folder).string(), entry.status().permissions());
    }
    return files;
}

// Whether the file's bytes hold the text anywhere, read in pieces that overlap by its length.
bool holds(const fs::path& file, const std::string& text)
{
    std::ifstream input(file, std::ios::binary);
    std::string window;
    std::string piece(1 << 20, '\0');
    while (input.read(piece.data(), static_cast<std::streamsize>(piece.size())) || input.gcount() > 0) {
        window.append(piece.data(), static_cast<std::size_t>(input.gcount()));
        if (window.find(text) != std::string::npos)
            return true;
        window.erase(0, window.size() > text.size() ? window.size() - text.size() : 0);
    }
    return false;
}

ProcessResult run(const std::vector<std::string>& arguments, std::vector<std::pair<std::string, std::string>> environment = {})
{
    return testing::runProcess(arguments, {.environment = std::move(environment), .limit = std::chrono::minutes(15)});
}

// Stages the build's installation below the folder, for the prefix /usr, as a package does.
void installInto(const fs::path& stage)
{
    const ProcessResult installed =
        run({"cmake", "--install", testing::programs::buildTree().string(), "--prefix", "/usr", "--strip"}, {{"DESTDIR", stage.string()}});
    ASSERT_EQ(installed.exitCode, 0) << installed.output << installed.errorOutput;
}

std::pair<int, int> pngSize(const fs::path& file)
{
    std::ifstream input(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    input.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto big = [&](std::size_t at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {big(16), big(20)};
}

TEST(Installation, StagesEveryFileWithItsModeAndNoPathOfTheBuild)
{
    testing::TemporaryDirectory stage;
    installInto(stage.path());
    if (HasFatalFailure())
        return;
    const fs::path prefix = stage / "usr";
    EXPECT_EQ(filesBelow(prefix), expectedFiles());
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (entry.is_directory())
            EXPECT_EQ(entry.status().permissions(), programMode) << entry.path();
        else
            EXPECT_FALSE(holds(entry.path(), testing::programs::buildTree().string())) << entry.path() << " names the build folder";
    }

    const ProcessResult validation = run({"desktop-file-validate", (prefix / "share/applications/com.pemtar.Tavlo.desktop").string()});
    EXPECT_EQ(validation.exitCode, 0) << validation.output << validation.errorOutput;
    EXPECT_EQ(validation.output, "");
    for (const auto& entry : fs::directory_iterator(prefix / "share/icons/hicolor")) {
        const std::string size = entry.path().filename().string();
        if (size == "scalable")
            continue;
        const auto [width, height] = pngSize(entry.path() / "apps/com.pemtar.Tavlo.png");
        EXPECT_EQ(std::to_string(width) + "x" + std::to_string(height), size);
    }
}

// The staged programs run from there, and the application reads its texts from the share/tavlo
// of its own prefix: in Turkish as the build's copy does, and none at all once that folder is
// gone (the keys show), never from the tree it was built in.
TEST(Installation, TheStagedProgramsRunAndFindTheirTextsBelowTheirOwnPrefix)
{
    testing::TemporaryDirectory stage;
    installInto(stage.path());
    if (HasFatalFailure())
        return;
    const fs::path bin = stage / "usr/bin";
    const ProcessResult version = run({(bin / "tavlo-app").string(), "--version"});
    EXPECT_EQ(version.exitCode, 0) << version.errorOutput;
    EXPECT_EQ(version.output, run({testing::programs::app().string(), "--version"}).output);
    EXPECT_TRUE(version.output.starts_with("tavlo-app ")) << version.output;
    const ProcessResult help = run({(bin / "tavlo").string(), "--help"});
    EXPECT_EQ(help.exitCode, 0) << help.errorOutput;
    EXPECT_TRUE(help.output.starts_with("Usage: tavlo ")) << help.output;

    const std::vector<std::pair<std::string, std::string>> turkish{{"LANG", "C.UTF-8"}, {"LANGUAGE", "tr"}, {"TAVLO_RESOURCE_DIR", ""}};
    const ProcessResult installed = run({(bin / "tavlo-app").string(), "--selftest"}, turkish);
    EXPECT_EQ(installed.exitCode, 0) << installed.errorOutput;
    EXPECT_EQ(installed.output, run({testing::programs::app().string(), "--selftest"}, turkish).output);
    EXPECT_NE(installed.output.find("TavloSettingsUI: Ayarlar katalo\u011Fu T\u00FCrk\u00E7e."), std::string::npos) << installed.output;

    fs::rename(stage / "usr/share/tavlo", stage / "elsewhere");
    const ProcessResult bare = run({(bin / "tavlo-app").string(), "--selftest"}, turkish);
    EXPECT_NE(bare.output.find("TavloSettingsUI: settingsui.selftest.sample"), std::string::npos) << bare.output;
}

// Uninstalling removes every file the manifest lists and Tavlo's own folders, and nothing that
// was there before.
TEST(Installation, UninstallingRemovesExactlyWhatWasInstalled)
{
    testing::TemporaryDirectory stage;
    const fs::path prefix = stage / "usr";
    fs::create_directories(prefix / "share/applications");
    fs::create_directories(prefix / "bin");
    std::ofstream(prefix / "share/applications/other.desktop") << "[Desktop Entry]\n";
    std::ofstream(prefix / "bin/other") << "another program";
    installInto(stage.path());
    if (HasFatalFailure())
        return;
    const ProcessResult removed = run({"cmake", "-DMANIFEST=" + (testing::programs::buildTree() / "install_manifest.txt").string(), "-P",
                                       (testing::sourceTree() / "cmake/TavloUninstall.cmake").string()},
                                      {{"DESTDIR", stage.path().string()}});
    EXPECT_EQ(removed.exitCode, 0) << removed.output << removed.errorOutput;
    std::vector<std::string> left;
    for (const auto& [file, mode] : filesBelow(prefix))
        left.push_back(file);
    EXPECT_EQ(left, (std::vector<std::string>{"bin/other", "share/applications/other.desktop"}));
    EXPECT_FALSE(fs::exists(prefix / "share/tavlo"));
    EXPECT_FALSE(fs::exists(prefix / "share/doc/tavlo"));
}

// The fields of `dpkg-deb --info`, by name, and the members of its control archive.
struct ControlInformation {
    std::map<std::string, std::string> fields;
    std::set<std::string> members;
};

ControlInformation controlOf(const std::string& info)
{
    ControlInformation control;
    const std::regex member(R"(^\s+\d+ bytes,\s+\d+ lines\s+(?:\*\s+)?(\S+).*$)");
    const std::regex field(R"(^ ([A-Za-z-]+): (.*)$)");
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, member))
            control.members.insert(match[1]);
        else if (std::regex_match(line, match, field))
            control.fields[match[1]] = match[2];
    }
    return control;
}

// CPack's package of this build: named for the version and the machine, its Depends written by
// dpkg-shlibdeps plus what the programs load at run time, no maintainer scripts, every file of
// the installation owned by root with its mode, and no error from lintian. (The package is
// compressed with gzip here: the sanitizer build's programs are large, and xz would add minutes.)
TEST(Package, HoldsTheInstallationWithItsDependenciesAndPassesLintian)
{
    testing::TemporaryDirectory output;
    const ProcessResult packed = run({"cpack", "--config", (testing::programs::buildTree() / "CPackConfig.cmake").string(), "-B",
                                      output.path().string(), "-D", "CPACK_DEBIAN_COMPRESSION_TYPE=gzip"});
    ASSERT_EQ(packed.exitCode, 0) << packed.output << packed.errorOutput;
    std::string version = run({testing::programs::app().string(), "--version"}).output;
    version = version.substr(std::string("tavlo-app ").size());
    version.pop_back();
    std::string architecture = run({"dpkg", "--print-architecture"}).output;
    architecture.pop_back();
    const fs::path package = output / ("tavlo_" + version + "_" + architecture + ".deb");
    ASSERT_TRUE(fs::is_regular_file(package)) << packed.output;

    const ControlInformation control = controlOf(run({"dpkg-deb", "--info", package.string()}).output);
    // Shared modules lie below /usr/lib, where CPack always has the package run ldconfig.
    std::set<std::string> members{"control", "md5sums"};
    if (sharedModules)
        members.insert({"postinst", "postrm"});
    EXPECT_EQ(control.members, members) << "maintainer scripts are not needed";
    EXPECT_EQ(control.fields.at("Package"), "tavlo");
    EXPECT_EQ(control.fields.at("Version"), version);
    EXPECT_EQ(control.fields.at("Architecture"), architecture);
    for (const char* dependency : {"libqt6widgets6", "libc6", "qt6-qpa-plugins", "qt6-translations-l10n",
                                   "fonts-material-design-icons-iconfont", "tesseract-ocr-tur"})
        EXPECT_NE((", " + control.fields.at("Depends") + ",").find(std::string(" ") + dependency), std::string::npos)
            << dependency << " is missing from " << control.fields.at("Depends");

    std::map<std::string, fs::perms> contents;
    std::set<std::string> owners;
    std::istringstream listing(run({"dpkg-deb", "--contents", package.string()}).output);
    for (std::string line; std::getline(listing, line);) {
        std::istringstream columns(line);
        std::string mode, owner, size, date, time, path;
        columns >> mode >> owner >> size >> date >> time >> path;
        owners.insert(owner);
        if (mode.front() != '-')
            continue;
        fs::perms perms = fs::perms::none;
        for (std::size_t bit = 0; bit < 9; ++bit)
            if (mode[1 + bit] != '-')
                perms |= static_cast<fs::perms>(1 << (8 - bit));
        contents.emplace(path.substr(std::string("./usr/").size()), perms);
    }
    EXPECT_EQ(owners, (std::set<std::string>{"root/root"}));
    EXPECT_EQ(contents, expectedFiles());

    // The spelling check of binaries reads every string of the programs and modules (a third of
    // lintian's time on the sanitizer build) and can only give information, never an error.
    const ProcessResult lint =
        run({"lintian", "--fail-on", "error", "--tag-display-limit", "0", "--dont-check-part", "binaries/spelling", package.string()});
    EXPECT_EQ(lint.exitCode, 0) << lint.output << lint.errorOutput;
    EXPECT_EQ(("\n" + lint.output).find("\nE: "), std::string::npos) << lint.output;
}

} // namespace
} // namespace tavlo
