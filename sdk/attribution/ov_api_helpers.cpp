#include "sdk/attribution/ov_api_helpers.h"

#include <nettle/base64.h>
#include <nettle/hmac.h>
#include <nettle/md5.h>
#include <nettle/memops.h>
#include <nettle/sha2.h>

#include <cstdint>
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

namespace {
const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }
}  // namespace

std::string OVAPIHelpers::HmacSha256(std::string_view key, std::string_view message) {
    hmac_sha256_ctx ctx;
    hmac_sha256_set_key(&ctx, key.size(), Bytes(key));
    hmac_sha256_update(&ctx, message.size(), Bytes(message));
    uint8_t digest[SHA256_DIGEST_SIZE];
    hmac_sha256_digest(&ctx, sizeof digest, digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string OVAPIHelpers::Md5Hex(std::string_view bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), Bytes(bytes));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(sizeof digest * 2);
    for (uint8_t b : digest) {
        hex.push_back(kHex[b >> 4]);
        hex.push_back(kHex[b & 0xF]);
    }
    return hex;
}

std::string OVAPIHelpers::Base64(std::string_view bytes) {
    // Padded, as the receiver reads it.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    if (!bytes.empty()) base64_encode_raw(out.data(), bytes.size(), Bytes(bytes));
    return out;
}

bool OVAPIHelpers::SameText(std::string_view a, std::string_view b) {
    // In constant time: how much of a signature matched must not show in how long the check took.
    return a.size() == b.size() && (a.empty() || memeql_sec(a.data(), b.data(), a.size()) != 0);
}

}  // namespace pw
