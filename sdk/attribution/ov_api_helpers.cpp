/*
 * Builds the signature and key id that go with a tracking request, and compares signatures.
 * CreateToken reduces the secret and the message to ASCII, runs HMAC-SHA256 over them and encodes
 * the digest in Base64; KeyId hashes the secret without that reduction. The overloads without a
 * secret argument use one process-wide secret, which has to be set before the first request is
 * signed.
 */
#include "sdk/attribution/ov_api_helpers.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>
#include <utility>

namespace pw {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
std::string& Secret() {
    static std::string secret;
    return secret;
}

// Bytes a UTF-8 lead byte announces (0: not a lead byte), and the smallest code point such a
// sequence may hold (a longer form of a smaller one is not valid UTF-8).
int SequenceLength(unsigned char lead) {
    // C0 and C1 are left out because they could only begin overlong forms, and F5 upwards because
    // they would lie past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}
}  // namespace

void OVAPIHelpers::SetSecret(std::string secret) { Secret() = std::move(secret); }
const std::string& OVAPIHelpers::secret() { return Secret(); }

std::string OVAPIHelpers::CreateToken(std::string_view message) { return CreateToken(Secret(), message); }
std::string OVAPIHelpers::GetBitString() { return KeyId(Secret()); }

std::string OVAPIHelpers::CreateToken(std::string_view secret, std::string_view message) {
    // The digest is 32 bytes, two more than a multiple of three, hence exactly one '='. With a
    // 48-byte digest there would be no padding, and the pop_back below would cut a real character.
    std::string token = Base64(HmacSha256(AsciiForSigning(secret), AsciiForSigning(message)));
    token.pop_back();  // 44 characters with one '=': the receiver expects 43
    return token;
}

// The key id is taken over the secret's UTF-8 bytes as they are.
std::string OVAPIHelpers::KeyId(std::string_view secret) { return Md5Hex(secret); }

// Copies ASCII and writes one '?' for each valid multi-byte character or each invalid byte. The
// two bytes C3 A9 give a single '?'.
std::string OVAPIHelpers::AsciiForSigning(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        const int length = SequenceLength(byte);
        // A sequence cut off by the end of the text is invalid, and this test also keeps the reads
        // below inside it.
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (valid && length >= 3) {
            const auto second = static_cast<unsigned char>(utf8[i + 1]);
            // Overlong forms, surrogates and code points past U+10FFFF are not characters.
            if (byte == 0xE0 && second < 0xA0) valid = false;
            if (byte == 0xED && second > 0x9F) valid = false;
            if (byte == 0xF0 && second < 0x90) valid = false;
            if (byte == 0xF4 && second > 0x8F) valid = false;
        }
        out.push_back('?');
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

std::string OVAPIHelpers::HmacSha256(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty string_view may hold a null pointer, so a real address is passed along with length
    // zero.
    static const unsigned char kEmpty = 0;
    const auto* keyBytes = key.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(key.data());
    const auto* messageBytes = message.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(message.data());
    if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), messageBytes, message.size(), digest, &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string OVAPIHelpers::Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 failed");
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first and zeros are kept, so byte 0x0F becomes "0f" and an MD5 is 32
        // characters long.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xF]);
    }
    return hex;
}

std::string OVAPIHelpers::Base64(std::string_view bytes) {
    // EVP_EncodeBlock also writes a terminating NUL that its return value does not count, hence
    // the extra byte. For 32 input bytes the buffer is 45 long and is cut to 44 afterwards.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

bool OVAPIHelpers::SameText(std::string_view a, std::string_view b) {
    // Different lengths return false before any content is read, and two empty texts are equal
    // without passing possibly null pointers on.
    return a.size() == b.size() && (a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0);
}

}  // namespace pw
