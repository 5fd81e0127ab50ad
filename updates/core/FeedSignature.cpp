/*
 * Finds the last signature comment in a feed, reads its edSignature and length fields, and
 * verifies the Ed25519 signature over the feed's first length bytes with verifyEd25519. A
 * malformed line or value, an unknown key, or anything but white space after the comment or
 * between the signed bytes and the comment gives Bad, not Absent.
 */
#include "updates/core/FeedSignature.h"

#include "updates/core/SignatureVerifier.h"

#include <QList>

namespace updates {
namespace {

    constexpr QByteArrayView kOpening("<!-- sparkle-signatures:");
    constexpr QByteArrayView kClosing("-->");

    bool isBlank(QByteArrayView bytes)
    {
        for (const char c : bytes) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                return false;
        }
        return true;
    }

} // namespace

FeedSignature checkFeedSignature(const QByteArray& feed, const QByteArray& publicKey)
{
    // The last opening counts, so the same marker written earlier in the feed's text is passed
    // over.
    const qsizetype opening = feed.lastIndexOf(kOpening);
    if (opening < 0)
        return FeedSignature::Absent;
    const qsizetype closing = feed.indexOf(kClosing, opening + kOpening.size());
    if (closing < 0 || !isBlank(QByteArrayView(feed).sliced(closing + kClosing.size())))
        return FeedSignature::Bad;

    QByteArray signature;
    qint64 length = -1;
    // Only the text between the opening and the closing is read, one "key: value" per line; blank
    // lines are skipped.
    const QList<QByteArray> lines = feed.mid(opening + kOpening.size(), closing - opening - kOpening.size()).split('\n');
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            return FeedSignature::Bad;
        const QByteArray key = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (key == "edSignature") {
            // A value that is not valid base64 decodes to empty, which the final test turns into
            // Bad.
            signature = QByteArray::fromBase64(value, QByteArray::AbortOnBase64DecodingErrors);
        } else if (key == "length") {
            bool ok = false;
            length = value.toLongLong(&ok);
            if (!ok)
                return FeedSignature::Bad;
        } else {
            return FeedSignature::Bad;
        }
    }
    // Whatever the signature does not cover must add nothing to the feed.
    if (signature.isEmpty() || length <= 0 || length > opening || !isBlank(QByteArrayView(feed).sliced(length, opening - length)))
        return FeedSignature::Bad;
    // Example: with length 1200 and the comment at offset 1202, the two bytes at 1200 and 1201
    // must be white space before the first 1200 bytes are checked.
    return verifyEd25519(feed.left(length), signature, publicKey) ? FeedSignature::Good : FeedSignature::Bad;
}

} // namespace updates
