// Whole texts that are one file path: file URLs, POSIX paths and Windows drive paths.
#include "TavloDetection/PathHeuristics.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(PathHeuristics, ReadsTheFormsOfAPath)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"file:///home/ada/My%20Notes.txt", "/home/ada/My Notes.txt"},
        {"FILE:///tmp/x", "/tmp/x"},
        {"file://", std::nullopt},
        {"file:///bad/%FF", std::nullopt}, // decodes to bytes that are no text
        {"~/", "~/"},
        {"/", std::nullopt},
        {"//server/share", std::nullopt},
        {"/*comment*/", std::nullopt},
        {"./build", "./build"},
        {"../src/main.cpp", "../src/main.cpp"},
        {"C:\\Users\\Ada", "C:\\Users\\Ada"},
        {"C:/Users/Ada", std::nullopt},
        {"/My Disk", std::nullopt},
        {"/My Disk/a", "/My Disk/a"},
        {"/usr/bin;rm", std::nullopt},
        {"/usr/bin|x", std::nullopt},
        {"/a\"b", std::nullopt},
        {"/usr/\nbin", std::nullopt},
        {"/usr\tbin", std::nullopt},
        {"relative/path", std::nullopt},
    };
    for (const auto& [text, path] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(PathHeuristics::filePath(text), path);
    }
    EXPECT_TRUE(PathHeuristics::filePath("/" + std::string(1023, 'a')));
    EXPECT_FALSE(PathHeuristics::filePath("/" + std::string(1024, 'a')));
}

} // namespace
} // namespace tavlo
