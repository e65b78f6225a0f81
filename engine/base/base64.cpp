/*
 * Turns bytes into base64 text and back through OpenSSL, with the text checked before it is
 * decoded.
 */
#include "engine/base/base64.h"

#include <openssl/evp.h>

namespace engine {

std::string base64_encode(ByteView bytes) {
    // Each three bytes, or what is left of them, give four digits, and OpenSSL adds a NUL: 4 bytes
    // need 2 * 4 + 1 = 9. The resize then drops the NUL, which the returned length leaves out.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
    return std::string(text_of(text));
}

std::optional<Bytes> base64_decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // OpenSSL reads "=" anywhere as a zero digit and trims some other characters, so the form is checked here.
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t unpadded = digits.find_last_not_of('=') + 1;
    const std::size_t padding = digits.size() - unpadded;
    if (digits.size() % 4 != 0 || padding > 2 || digits.find_first_not_of(alphabet) < unpadded) return std::nullopt;

    Bytes bytes(digits.size() / 4 * 3);
    if (EVP_DecodeBlock(bytes.data(), bytes_of(digits).data(), static_cast<int>(digits.size())) < 0)
        return std::nullopt;
    // OpenSSL counts padding as zero bytes: "TQ==" decodes to 3, of which 2 go.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace engine
