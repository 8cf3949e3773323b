#pragma once
// Crypto: the framework's encryption of stored values: AES-256 in ECB mode with PKCS#7
// padding, no initialisation vector, under the 32-byte key of the build (the build setting
// BOXPAINT_STORAGE_KEY; every build that reads another's files needs the same one). The
// cipher text travels as standard Base64 (with '=' padding, no line breaks).

#include <stdexcept>
#include <string>
#include <string_view>

namespace GF {

// A text that is not valid Base64, does not decrypt under the key or carries bad padding.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Crypto {
public:
    // UTF-8 bytes in, Base64 text of the cipher bytes out.
    static std::string Encrypt(std::string_view toEncrypt);
    // Base64 text in, the decrypted bytes out; raises CryptoError.
    static std::string Decrypt(std::string_view toDecrypt);

    static std::string ToBase64(std::string_view bytes);
    // Strict: only the standard alphabet, length a multiple of 4, '=' only as padding.
    static std::string FromBase64(std::string_view text);
};

}  // namespace GF
