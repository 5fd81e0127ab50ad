#pragma once

#include <QByteArray>
#include <QString>

namespace updates {

// An Ed25519 public key's length in bytes, as Settings.ini carries it.
inline constexpr qsizetype kPublicKeySize = 32;
// An Ed25519 signature's length in bytes.
inline constexpr qsizetype kSignatureSize = 64;

enum class Verdict { Good, NoSignature, BadSignature, WrongLength, Unreadable };

// Checks a downloaded file before anything uses it: its size against the
// feed's length, then its Ed25519 signature (base64, over the whole file's
// bytes) against the release's public key (kPublicKeySize bytes).
Verdict verifyUpdateFile(const QString& path, qint64 expectedLength, const QString& edSignatureBase64, const QByteArray& publicKey);
// The same over an open file, from its start: what is verified is what that
// descriptor holds, whatever its name comes to point at.
Verdict verifyUpdateFile(int file, qint64 expectedLength, const QString& edSignatureBase64, const QByteArray& publicKey);

// The Ed25519 check itself, over bytes in memory.
bool verifyEd25519(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);

} // namespace updates
