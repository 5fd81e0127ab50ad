/*
 * Hands the signature check six libcrypto functions through pointers filled in at run time. One
 * function-local LibraryOnce, built at first use with kCryptoLibrary and resolveCrypto, backs both
 * cryptoLibrary and setCryptoLibraryFile.
 */
#include "updates/core/CryptoLibrary.h"

namespace updates {
namespace {

    // Each pointer is looked up under its field name with "EVP_" put back in front.
    void resolveCrypto(platform::LibraryFunctions& functions, CryptoApi& api)
    {
        functions.resolve(api.PKEY_new_raw_public_key, "EVP_PKEY_new_raw_public_key");
        functions.resolve(api.PKEY_free, "EVP_PKEY_free");
        functions.resolve(api.MD_CTX_new, "EVP_MD_CTX_new");
        functions.resolve(api.MD_CTX_free, "EVP_MD_CTX_free");
        functions.resolve(api.DigestVerifyInit, "EVP_DigestVerifyInit");
        functions.resolve(api.DigestVerify, "EVP_DigestVerify");
    }

    LibraryOnce<CryptoApi>& crypto()
    {
        static LibraryOnce<CryptoApi> once(kCryptoLibrary, resolveCrypto);
        return once;
    }

} // namespace

LibraryLoad<CryptoApi> cryptoLibrary()
{
    return crypto().get();
}

QString setCryptoLibraryFile(QString file)
{
    return crypto().useFile(std::move(file));
}

} // namespace updates
