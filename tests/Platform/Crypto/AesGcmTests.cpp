// Sealed boxes: layout, fresh nonces, and refusal of anything altered or malformed.
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/CryptoError.h"
#include "Platform/Crypto/Hkdf.h"
#include "Platform/Crypto/SecureRandom.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(AesGcm, BoxIsNoncePlusCiphertextPlusTagAndOpensToThePlaintext)
{
    Bytes key = secureRandomBytes(AesGcm::keySize);
    // Empty, shorter than an AES block, exactly one block, and many blocks with a partial one at
    // the end.
    for (std::size_t length : {0u, 1u, 16u, 1000u}) {
        SCOPED_TRACE(length);
        Bytes plaintext(length, 0x5A);
        Bytes box = AesGcm::seal(key, plaintext);
        // A nonce of 12 bytes and a tag of 16, so even an empty plaintext gives a box of 28.
        EXPECT_EQ(box.size(), length + 28);
        EXPECT_EQ(AesGcm::open(key, box), plaintext);
    }
}

TEST(AesGcm, SealingTwiceUsesFreshNonces)
{
    Bytes key = secureRandomBytes(AesGcm::keySize);
    Bytes plaintext = {1, 2, 3};
    Bytes first = AesGcm::seal(key, plaintext);
    Bytes second = AesGcm::seal(key, plaintext);
    EXPECT_NE(Bytes(first.begin(), first.begin() + 12), Bytes(second.begin(), second.begin() + 12));
    EXPECT_EQ(AesGcm::open(key, first), AesGcm::open(key, second));
}

TEST(AesGcm, EveryFlippedBitMakesTheBoxFailToOpen)
{
    Bytes key = secureRandomBytes(AesGcm::keySize);
    const Bytes box = AesGcm::seal(key, bytesOf("a sealed secret"));
    // Covers nonce, ciphertext and tag alike: bit 100, for example, is bit 4 of byte 12, the first
    // byte of ciphertext.
    for (std::size_t bit = 0; bit < box.size() * 8; ++bit) {
        Bytes altered = box;
        altered[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        EXPECT_THROW(AesGcm::open(key, altered), CryptoError) << "bit " << bit;
    }
}

TEST(AesGcm, RejectsShortBoxesWrongKeysAndKeysOfOtherLengths)
{
    Bytes key = secureRandomBytes(AesGcm::keySize);
    // One byte too short to hold a nonce and a tag. The next box is just long enough for an empty
    // plaintext, so there it is the tag that must fail.
    EXPECT_THROW(AesGcm::open(key, Bytes(27, 0)), CryptoError);
    EXPECT_THROW(AesGcm::open(key, Bytes(28, 0)), CryptoError);
    EXPECT_THROW(AesGcm::open(secureRandomBytes(32), AesGcm::seal(key, Bytes{7})), CryptoError);
    // A key of 16 bytes would suit AES-128, but only 32 are accepted here, and no other length is
    // padded or cut.
    for (std::size_t length : {0u, 16u, 31u, 33u}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(AesGcm::seal(Bytes(length, 1), Bytes{7}), CryptoError);
        EXPECT_THROW(AesGcm::open(Bytes(length, 1), Bytes(40, 0)), CryptoError);
    }
}

TEST(Hkdf, RefusesOutputLengthsItCannotDerive)
{
    Bytes key(32, 1);
    EXPECT_THROW(hkdfSha256(key, {}, {}, 0), CryptoError);
    // HKDF numbers its output blocks with a single byte, so SHA-256 can give at most 255 blocks of
    // 32 bytes: 8160 bytes are derived, 8161 refused.
    EXPECT_THROW(hkdfSha256(key, {}, {}, 255 * 32 + 1), CryptoError);
    EXPECT_EQ(hkdfSha256(key, {}, {}, 255 * 32).size(), 255u * 32);
}

} // namespace
} // namespace tavlo
