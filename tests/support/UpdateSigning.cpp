/*
 * Makes throwaway Ed25519 keys with OpenSSL and builds tar archives in memory with libarchive, as
 * inputs for the updater's verifier and installer. SigningKey owns its EVP_PKEY through a
 * unique_ptr whose Free deleter calls EVP_PKEY_free. makeTarball turns a list of TarEntry into the
 * bytes of a gzip- or xz-compressed tar.
 */
#include "tests/support/UpdateSigning.h"

#include "updates/core/SignatureVerifier.h"

#include <QList>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace testsupport {

void SigningKey::Free::operator()(evp_pkey_st* key) const
{
    EVP_PKEY_free(key);
}

// Each instance generates a new key pair, so keys are not shared between cases.
SigningKey::SigningKey()
    : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))
{
    if (!m_key)
        qFatal("cannot make an Ed25519 key");
}

SigningKey::~SigningKey() = default;

QByteArray SigningKey::publicKey() const
{
    // The buffer starts at kPublicKeySize. OpenSSL writes the real length back through size, and
    // the array is cut to that length.
    QByteArray raw(updates::kPublicKeySize, '\0');
    size_t size = raw.size();
    EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char*>(raw.data()), &size);
    raw.resize(static_cast<qsizetype>(size));
    return raw;
}

QString SigningKey::signBase64(const QByteArray& data) const
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    QByteArray signature(updates::kSignatureSize, '\0');
    size_t size = signature.size();
    // Ed25519 takes no digest, hence the null digest in the init. It signs in one EVP_DigestSign
    // call over the whole data, not by incremental updates.
    const bool ok = EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key.get()) == 1
        && EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size,
               reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()))
            == 1;
    // The context is freed before the failure check, so it is released on both paths.
    EVP_MD_CTX_free(ctx);
    if (!ok)
        qFatal("cannot sign");
    return QString::fromLatin1(signature.left(static_cast<qsizetype>(size)).toBase64());
}

QByteArray makeTarball(const QList<TarEntry>& entries, bool xz)
{
    archive* a = archive_write_new();
    if (xz)
        archive_write_add_filter_xz(a);
    else
        archive_write_add_filter_gzip(a);
    archive_write_set_format_pax_restricted(a);
    // The whole compressed archive must fit in this fixed 4 MiB buffer. used receives the count of
    // bytes written.
    QByteArray buffer(4 * 1024 * 1024, '\0');
    size_t used = 0;
    archive_write_open_memory(a, buffer.data(), static_cast<size_t>(buffer.size()), &used);
    for (const TarEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.toUtf8().constData());
        archive_entry_set_perm(entry, static_cast<mode_t>(e.mode));
        // A hard link is a regular file's header naming its target.
        static constexpr unsigned kFileType[] = { AE_IFREG, AE_IFDIR, AE_IFLNK, AE_IFREG, AE_IFCHR };
        // kFileType is indexed by Kind, so its order must follow the enum's order.
        archive_entry_set_filetype(entry, kFileType[e.kind]);
        // Only File entries get a size and data. A hard link's header has size 0, and an empty
        // file writes no data.
        if (e.kind == TarEntry::File)
            archive_entry_set_size(entry, e.content.size());
        else if (e.kind == TarEntry::Symlink)
            archive_entry_set_symlink(entry, e.content.constData());
        else if (e.kind == TarEntry::Hardlink)
            archive_entry_set_hardlink(entry, e.content.constData());
        else if (e.kind == TarEntry::CharDevice)
            archive_entry_set_rdev(entry, makedev(1, 3));
        archive_write_header(a, entry);
        if (e.kind == TarEntry::File && !e.content.isEmpty())
            archive_write_data(a, e.content.constData(), static_cast<size_t>(e.content.size()));
        archive_entry_free(entry);
    }
    // Closing flushes the compressor's tail into the buffer, so used is final only after it. The
    // buffer is then cut to used.
    archive_write_close(a);
    archive_write_free(a);
    buffer.resize(static_cast<qsizetype>(used));
    return buffer;
}

} // namespace testsupport
