// Sealing at rest: boxes that open only untouched and under the same key, keyed hashes in the
// stored format, and the failures of a key store that cannot help.
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/Core/CapturedLog.h"
#include "TavloStorage/LibraryFixture.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloDomain/StorageError.h"
#include "TestSupport/Bytes.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::InMemoryKeyStore;
using Bytes = std::vector<std::uint8_t>;

using testing::bytes;

// Runs the sealer's asynchronous operations to their end on the test's thread. The key store is
// shared with the sealer, so a test can change or break the key behind a sealer already in use. It
// is declared first because members are initialized in that order and the sealer is built from it.
struct SealerTests : ::testing::Test {
    std::shared_ptr<InMemoryKeyStore> keys = std::make_shared<InMemoryKeyStore>();
    ClipSealer sealer{keys};

    Bytes seal(Bytes plain) { return syncWait(sealer.seal(std::move(plain))); }
    Bytes open(Bytes box) { return syncWait(sealer.open(std::move(box))); }
    Digest keyedHash(const Digest& digest) { return syncWait(sealer.keyedHash(digest)); }

    // The case of the StorageError the operation throws.
    template <typename Operation> std::optional<StorageError::Case> failure(Operation operation)
    {
        // Only a StorageError is turned into a value; any other exception leaves the helper and
        // fails the test. An operation that succeeds gives nullopt, which equals none of the
        // expected cases.
        try {
            operation();
        } catch (const StorageError& error) {
            return error.errorCase();
        }
        return std::nullopt;
    }
};

TEST_F(SealerTests, SealedBytesOpenToThemselvesUnderTheStoredKey)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{100'000}}) {
        SCOPED_TRACE(size);
        Bytes plain(size);
        // The values wrap after 255, so the largest size repeats the same 256 bytes many times
        // over.
        std::iota(plain.begin(), plain.end(), std::uint8_t{7});
        const Bytes first = seal(plain);
        const Bytes second = seal(plain);
        // A box is always 28 bytes longer than its content: 5 bytes become 33, and even empty
        // content gives a box of 28.
        EXPECT_EQ(first.size(), size + 28);
        EXPECT_NE(first, second) << "every seal takes a fresh nonce";
        EXPECT_EQ(open(first), plain);
        EXPECT_EQ(open(second), plain);
    }
    EXPECT_EQ(keys->names(), std::vector<std::string>{"tavlo.clip.seal"}) << "one key, under its fixed name";
}

TEST_F(SealerTests, AnyAlteredBitOrShortBoxFailsToOpen)
{
    testing::CapturedLog log;
    const Bytes box = seal(bytes("token"));
    // Flips each bit in turn. The box of "token" has 33 bytes and so 264 bits; bit 13, for
    // example, is byte 1 with the mask 32. No part of the box may be altered unnoticed, whichever
    // byte it falls in.
    for (std::size_t bit = 0; bit < box.size() * 8; ++bit) {
        Bytes altered = box;
        altered[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        ASSERT_EQ(failure([&] { open(altered); }), StorageError::Case::sealedContentUnavailable) << "bit " << bit;
    }
    // One byte less than the smallest possible box. The 28 zeros on the next line do have the
    // length of an empty content's box, yet fail because they were not sealed under the key.
    EXPECT_EQ(failure([&] { open(Bytes(27, 0)); }), StorageError::Case::sealedContentUnavailable);
    EXPECT_EQ(failure([&] { open(Bytes(28, 0)); }), StorageError::Case::sealedContentUnavailable);
    const std::vector<std::string> messages = log.messages("storage");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Opening sealed content failed (key missing or changed, or data altered)");
}

TEST_F(SealerTests, KeyedHashIsHmacUnderTheKeyDerivedFromTheSealingKey)
{
    // A fixed key of the bytes 1 to 32 makes the hash reproducible, so it can be compared with a
    // constant. Stored hashes depend on this derivation: changing it would stop them from
    // matching.
    Bytes sealingKey(32);
    std::iota(sealingKey.begin(), sealingKey.end(), std::uint8_t{1});
    keys->setKey("tavlo.clip.seal", sealingKey);
    const Digest plain = Digest::sha256(std::string_view("abc"));
    // HMAC-SHA256 keyed with HKDF-SHA256(key 01..20, no salt, info "tavlo.keyed-hashes", 32 bytes),
    // computed independently.
    EXPECT_EQ(keyedHash(plain).hexString(), "25ebe5f996bb61b24dbf69a72ce98406967602c86fd2f77fa433094782515bd1");
    EXPECT_EQ(keyedHash(plain), keyedHash(plain));

    // Sealed under the first key just before it is replaced. The checks below hold only if the
    // sealer notices the replacement and does not go on with a key it used earlier.
    const Bytes box = seal(bytes("sealed before"));
    keys->setKey("tavlo.clip.seal", Bytes(32, 0x42));
    EXPECT_NE(keyedHash(plain).hexString(), "25ebe5f996bb61b24dbf69a72ce98406967602c86fd2f77fa433094782515bd1");
    EXPECT_EQ(failure([&] { open(box); }), StorageError::Case::sealedContentUnavailable) << "a replaced key opens nothing sealed before";
}

TEST_F(SealerTests, UnusableKeyFailsEveryOperationWithItsOwnLogLine)
{
    struct Case {
        const char* name;
        std::optional<std::size_t> keyLength; // none: the key store itself fails
    };
    const Case cases[] = {{"a 16-byte key", 16}, {"a 33-byte key", 33}, {"a failing key store", std::nullopt}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testing::CapturedLog log;
        // Set in every round, so the store fails only in the case that has no key length.
        keys->setFailing(!testCase.keyLength);
        if (testCase.keyLength)
            keys->setKey("tavlo.clip.seal", Bytes(*testCase.keyLength, 1));

        EXPECT_EQ(failure([&] { seal(bytes("x")); }), StorageError::Case::sealingFailed);
        // At 40 bytes the box is long enough to be opened, so its length is not what makes this
        // fail.
        EXPECT_EQ(failure([&] { open(Bytes(40, 0)); }), StorageError::Case::sealedContentUnavailable);
        EXPECT_EQ(failure([&] { keyedHash(Digest()); }), StorageError::Case::sealingFailed);
        // Compares the whole list: each operation logs exactly one line, in the order of the
        // calls. The capture is made anew in each round, so nothing carries over.
        EXPECT_EQ(log.messages("storage"),
                  (std::vector<std::string>{"Sealing failed: no usable key",
                                            "Opening sealed content failed (key missing or changed, or data altered)",
                                            "Keyed hashing failed: no usable key"}));
    }
}

} // namespace
} // namespace tavlo
