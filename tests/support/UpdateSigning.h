#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_pkey_st;

namespace testsupport {

// An Ed25519 key pair made for one test, signing as the release tools do
// (the whole file's bytes, base64).
class SigningKey {
public:
    SigningKey();
    ~SigningKey();

    QByteArray publicKey() const;
    QString publicKeyBase64() const { return QString::fromLatin1(publicKey().toBase64()); }
    QString signBase64(const QByteArray& data) const;

private:
    struct Free {
        void operator()(evp_pkey_st* key) const;
    };
    std::unique_ptr<evp_pkey_st, Free> m_key;
};

// One entry of a test archive.
struct TarEntry {
    enum Kind { File, Folder, Symlink, Hardlink, CharDevice }; // in this order: makeTarball looks up each type
    QString path;
    Kind kind = File;
    QByteArray content; // a file's bytes; a link's target
    int mode = 0644;
};

// A .tar.gz (or .tar.xz) holding the entries, in memory.
QByteArray makeTarball(const QList<TarEntry>& entries, bool xz = false);

} // namespace testsupport
