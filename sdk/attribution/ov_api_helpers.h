// Signing of the tracking requests. The signature is the HMAC-SHA256 of the posted JSON text,
// keyed with the shared secret, in Base64 without its last character (43 characters); the key id
// is the MD5 of the secret in lower-case hex, so the receiver knows which secret to check with.
//
// Both the key and the message are signed as ASCII: every character outside ASCII counts as one
// '?' (a byte that is not part of valid UTF-8 counts as one '?' too). The body itself is posted
// in ASCII (OrvaneTracking writes other characters as \u escapes), so the signature covers
// every byte sent. Cryptography through OpenSSL's EVP interface.
//
// The secret is a setting (OVAPISettings), handed over once at start-up; it is never logged.
#pragma once

#include <string>
#include <string_view>

namespace pw {

class OVAPIHelpers {
public:
    OVAPIHelpers() = delete;

    // The secret of this run (a missing one counts as empty).
    static void SetSecret(std::string secret);
    static const std::string& secret();

    // Signature of `message` with the run's secret, and the key id of that secret.
    static std::string CreateToken(std::string_view message);
    static std::string GetBitString();

    // The same with a given secret (the receiving end knows its own).
    static std::string CreateToken(std::string_view secret, std::string_view message);
    static std::string KeyId(std::string_view secret);

    // The parts.
    static std::string AsciiForSigning(std::string_view utf8);
    static std::string HmacSha256(std::string_view key, std::string_view message);  // 32 raw bytes
    static std::string Md5Hex(std::string_view bytes);
    static std::string Base64(std::string_view bytes);

    // Compares two texts in time that depends only on their lengths (signature checks).
    static bool SameText(std::string_view a, std::string_view b);
};

}  // namespace pw
