#pragma once

#include <QByteArray>
#include <QString>

namespace updates {

enum class Verdict { Good, NoSignature, BadSignature, WrongLength, Unreadable };

// Checks a downloaded file before anything uses it: its size against the
// feed's length, then its Ed25519 signature (base64, over the whole file's
// bytes) against the release's 32-byte public key.
Verdict verifyUpdateFile(const QString& path, qint64 expectedLength, const QString& edSignatureBase64, const QByteArray& publicKey);

// The Ed25519 check itself, over bytes in memory.
bool verifyEd25519(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);

} // namespace updates
