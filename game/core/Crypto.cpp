/*
 * Turns bytes into Base64 cipher text and back through OpenSSL. Encrypt runs the cipher, then
 * encodes; Decrypt takes the steps in reverse, so malformed Base64 is refused before any
 * decryption. Both share Run, where one flag picks the direction.
 */
#include "core/Crypto.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#ifndef BOXPAINT_STORAGE_KEY
#error "BOXPAINT_STORAGE_KEY (the 32-character storage key) comes from the build settings"
#endif

namespace GF {

namespace {

// The UTF-8 bytes of the build's 32-character ASCII key: a 256-bit AES key.
constexpr std::string_view m_Key = BOXPAINT_STORAGE_KEY;
// The cipher setup takes the key as a bare pointer without a length, so a shorter key would be
// read past its end.
static_assert(m_Key.size() == 32, "the storage key must be exactly 32 characters");

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// A new cipher set to the key, ECB and PKCS#7 padding; each encryption or decryption makes
// its own, so nothing is shared between calls.
Cipher CreateRijndaelManaged(bool encrypt) {
    Cipher ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError("cannot create a cipher");
    const auto* key = reinterpret_cast<const unsigned char*>(m_Key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        throw CryptoError("cannot set up AES-256-ECB");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    return ctx;
}

// Encrypting adds 1 to 16 bytes of padding: 5 bytes become 16, 16 become 32 and an empty input 16.
// Decrypting an empty input throws, since there is no padding block.
std::string Run(bool encrypt, std::string_view input) {
    Cipher ctx = CreateRijndaelManaged(encrypt);
    std::vector<unsigned char> out(input.size() + 32);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        throw CryptoError(encrypt ? "encryption failed" : "decryption failed");
    // Decryption holds back the last block until here, where its padding is checked and stripped;
    // output continues after the bytes already written.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw CryptoError(encrypt ? "encryption failed" : "the text does not decrypt under the key (bad padding)");
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written + last));
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Crypto::ToBase64(std::string_view bytes) {
    // The extra byte takes the NUL that EVP_EncodeBlock appends: 5 bytes need 4 * 2 + 1 = 9, and
    // the resize keeps 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string Crypto::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw CryptoError("not Base64: the length is not a multiple of 4");
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // EVP_DecodeBlock trims surrounding blanks by itself, so strictness has to come from here; an
    // '=' before the padding fails too.
    for (std::size_t i = 0; i + padding < text.size(); ++i)
        if (!IsBase64Char(text[i])) throw CryptoError("not Base64: unexpected character");
    if (text.empty()) return {};
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) throw CryptoError("not Base64");
    // Padding decodes to zero bytes that n counts: "QQ==" gives 3, less 2 of padding, leaving 1.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string Crypto::Encrypt(std::string_view toEncrypt) { return ToBase64(Run(true, toEncrypt)); }

std::string Crypto::Decrypt(std::string_view toDecrypt) { return Run(false, FromBase64(toDecrypt)); }

}  // namespace GF
