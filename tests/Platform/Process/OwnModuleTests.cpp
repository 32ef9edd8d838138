// Loading a module of our own from the private module folder beside the program, and what a
// failure to load one says.
#include "Platform/Process/OwnModule.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(OwnModule, LoadsABuiltModuleAndNamesTheFileOrTheEntryPointThatIsMissing)
{
    const OwnModule::Entry sound = OwnModule::load("tavlo-sound-output.so", "tavlo_make_sample_output");
    EXPECT_NE(sound.function, nullptr) << sound.failure;
    EXPECT_EQ(sound.failure, "");
    EXPECT_EQ(OwnModule::load("tavlo-sound-output.so", "tavlo_make_sample_output").function, sound.function) << "loaded once";

    const OwnModule::Entry wrongEntry = OwnModule::load("tavlo-sound-output.so", "tavlo_no_such_entry");
    EXPECT_EQ(wrongEntry.function, nullptr);
    EXPECT_NE(wrongEntry.failure.find("tavlo-sound-output.so has no entry point tavlo_no_such_entry"), std::string::npos)
        << wrongEntry.failure;

    const OwnModule::Entry missing = OwnModule::load("tavlo-no-such-module.so", "tavlo_make_sample_output");
    EXPECT_EQ(missing.function, nullptr);
    EXPECT_NE(missing.failure.find("Could not load /"), std::string::npos) << missing.failure;
    EXPECT_NE(missing.failure.find("/tavlo/tavlo-no-such-module.so"), std::string::npos) << missing.failure;
}

} // namespace
} // namespace tavlo
