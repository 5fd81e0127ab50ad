/*
 * Verifies Ed25519 signatures with OpenSSL, either over bytes in memory or over a whole file
 * mapped from an open descriptor. Both public entry points end in verifyBytes. The path overload
 * only opens the file without following a link and hands the descriptor on. The descriptor
 * overload checks in a fixed order: a signature is present, the file is regular, its length is
 * exact, the signature decodes to the right size, and only then the cryptographic check runs.
 */
#include "updates/core/SignatureVerifier.h"

#include <QFile>

#include <memory>

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updates {
namespace {

    // Deleters for unique_ptr, so the OpenSSL key and context are freed on every return path.
    struct PkeyFree {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct MdCtxFree {
        void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
    };

    bool verifyBytes(const unsigned char* data, size_t size, const QByteArray& signature, const QByteArray& publicKey)
    {
        // Wrong sizes fail before OpenSSL is called; a raw Ed25519 key has to be exactly
        // kPublicKeySize bytes long.
        if (publicKey.size() != kPublicKeySize || signature.size() != kSignatureSize)
            return false;
        const std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
            reinterpret_cast<const unsigned char*>(publicKey.constData()), static_cast<size_t>(publicKey.size())));
        const std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
        if (!key || !ctx)
            return false;
        // Ed25519 hashes internally: no digest, one pass over the whole message.
        if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
            return false;
        // EVP_DigestVerify is always given a non-null pointer, even for an empty message, since
        // data may be null when size is 0.
        static constexpr unsigned char kEmpty = 0;
        return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                   static_cast<size_t>(signature.size()), size ? data : &kEmpty, size)
            == 1;
    }

} // namespace

bool verifyEd25519(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey)
{
    return verifyBytes(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()), signature, publicKey);
}

Verdict verifyUpdateFile(const QString& path, qint64 expectedLength, const QString& edSignatureBase64, const QByteArray& publicKey)
{
    if (edSignatureBase64.trimmed().isEmpty())
        return Verdict::NoSignature;
    // With O_NOFOLLOW the open fails when the last component of the path is a symbolic link, and
    // that is reported as Unreadable.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Verdict::Unreadable;
    const Verdict verdict = verifyUpdateFile(fd, expectedLength, edSignatureBase64, publicKey);
    ::close(fd);
    return verdict;
}

Verdict verifyUpdateFile(int file, qint64 expectedLength, const QString& edSignatureBase64, const QByteArray& publicKey)
{
    if (edSignatureBase64.trimmed().isEmpty())
        return Verdict::NoSignature;
    struct stat info {};
    if (file < 0 || ::fstat(file, &info) != 0 || !S_ISREG(info.st_mode))
        return Verdict::Unreadable;
    // A negative expected length never matches any file, so it is reported as WrongLength.
    if (expectedLength < 0 || info.st_size != expectedLength)
        return Verdict::WrongLength;
    // A bad base64 character makes the result empty, and the size check below then turns that into
    // BadSignature.
    const QByteArray signature = QByteArray::fromBase64(edSignatureBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (signature.size() != kSignatureSize)
        return Verdict::BadSignature;
    // An empty file is handled apart because mmap cannot map zero bytes.
    if (info.st_size == 0)
        return verifyBytes(nullptr, 0, signature, publicKey) ? Verdict::Good : Verdict::BadSignature;
    // Mapped, not copied: an archive can be tens of megabytes.
    const size_t size = static_cast<size_t>(info.st_size);
    // Offset 0 maps the file from its start, whatever the descriptor's read position; the mapping
    // is read-only and private.
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
    if (data == MAP_FAILED)
        return Verdict::Unreadable;
    const bool good = verifyBytes(static_cast<const unsigned char*>(data), size, signature, publicKey);
    ::munmap(data, size);
    return good ? Verdict::Good : Verdict::BadSignature;
}

} // namespace updates
