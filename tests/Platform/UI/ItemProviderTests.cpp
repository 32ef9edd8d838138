// The item-provider value: types in registration order, the public ones apart from those for this
// process only, a replaced registration, and loaders that run only when asked.
#include "Platform/UI/DragDrop/ItemProvider.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

namespace tavlo::ui {
namespace {

// Registers loaders that count their runs and checks which of them a load reaches. The answer
// coroutine bumps the counter and returns its text, while store awaits a loaded task and writes
// the result where the test can read it once the executor is idle.
Task<std::optional<std::string>> answer(std::string text, int* calls)
{
    ++*calls;
    co_return text;
}

Task<void> store(Task<std::optional<std::string>> task, std::optional<std::string>* into)
{
    *into = co_await task;
}

TEST(ItemProviderTest, PublicAndPrivateTypesWithLazyLoaders)
{
    int calls = 0;
    ItemProvider provider;
    provider.registerRepresentation("text/plain", ItemProvider::Visibility::everyone, [&] { return answer("old", &calls); });
    provider.registerRepresentation("com.example.private", ItemProvider::Visibility::ownProcess, [&] { return answer("id", &calls); });
    provider.registerRepresentation("text/plain", ItemProvider::Visibility::everyone, [&] { return answer("new", &calls); });
    // Registering "text/plain" again moves it behind the private type instead of keeping its first
    // place.
    EXPECT_EQ(provider.typeNames(), (std::vector<std::string>{"com.example.private", "text/plain"}));
    EXPECT_EQ(provider.publicTypeNames(), std::vector<std::string>{"text/plain"});
    EXPECT_EQ(calls, 0) << "nothing loads before a drop asks";

    ManualExecutor main;
    std::optional<std::string> text;
    // Starts with a value, so that nullopt afterwards proves the load of an unregistered type
    // finished and wrote it.
    std::optional<std::string> missing = "unset";
    spawnDetached(main, store(provider.load("text/plain"), &text));
    spawnDetached(main, store(provider.load("image/png"), &missing));
    main.runUntilIdle();
    EXPECT_EQ(text, "new");
    EXPECT_EQ(missing, std::nullopt);
    // One run in total: the replaced loader was not called as well.
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace tavlo::ui
