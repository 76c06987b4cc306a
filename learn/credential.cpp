// Password hashing and checking over libxcrypt, with buffers cleared after use.
#include "learn/credential.h"

#include <crypt.h>
#include <string.h>

#include <cstddef>
#include <memory>

namespace tq {

namespace {

// The working area of crypt_rn, cleared when it goes out of scope.
struct crypt_area {
    crypt_data data{};
    ~crypt_area() { explicit_bzero(&data, sizeof data); }
};

bool same_bytes_constant_time(std::string_view a, const char* b, std::size_t b_size) {
    if (a.size() != b_size) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < b_size; ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

bool typable_password(std::string_view password) {
    if (password.empty() || password.size() > max_password_length) return false;
    for (char c : password)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

bool password_matches(const std::string& password, const std::string& hash) {
    // "*" begins the failure tokens of crypt(3); such a setting is never a valid hash.
    if (hash.empty() || hash.front() == '*') return false;
    auto area = std::make_unique<crypt_area>();
    const char* result = crypt_rn(password.c_str(), hash.c_str(), &area->data, sizeof area->data);
    if (result == nullptr || result[0] == '*') return false;
    return same_bytes_constant_time(hash, result, strlen(result));
}

std::string hash_password(const std::string& password) {
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt) == nullptr) return {};
    auto area = std::make_unique<crypt_area>();
    const char* result = crypt_rn(password.c_str(), salt, &area->data, sizeof area->data);
    if (result == nullptr || result[0] == '*') return {};
    return result;
}

void wipe(std::string& secret) {
    // Clear the whole capacity: characters removed earlier (backspace) may still lie there.
    secret.resize(secret.capacity());
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

} // namespace tq
