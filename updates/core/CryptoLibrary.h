#pragma once

#include "platform/LibraryOnce.h"

#include <QString>

#include <openssl/evp.h>

namespace updates {

using platform::LibraryLoad;
using platform::LibraryOnce;

// OpenSSL 3's runtime library (Debian: libssl3).
inline constexpr char kCryptoLibrary[] = "libcrypto.so.3";

// The part of libcrypto the Ed25519 check calls. It is opened at the first
// signature checked rather than linked: its twenty thousand relocations and
// its pages would otherwise come with every start of the game. The header
// gives only the types; every call goes through these pointers.
struct CryptoApi {
    decltype(&::EVP_PKEY_new_raw_public_key) PKEY_new_raw_public_key = nullptr;
    decltype(&::EVP_PKEY_free) PKEY_free = nullptr;
    decltype(&::EVP_MD_CTX_new) MD_CTX_new = nullptr;
    decltype(&::EVP_MD_CTX_free) MD_CTX_free = nullptr;
    decltype(&::EVP_DigestVerifyInit) DigestVerifyInit = nullptr;
    decltype(&::EVP_DigestVerify) DigestVerify = nullptr;
};

// The functions, the library opened at the first call.
LibraryLoad<CryptoApi> cryptoLibrary();

// Test hook: the library file the next call opens; empty puts kCryptoLibrary
// back. Returns the file named before.
QString setCryptoLibraryFile(QString file);

} // namespace updates
