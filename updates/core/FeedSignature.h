#pragma once

#include <QByteArray>

namespace updates {

enum class FeedSignature { Absent, Good, Bad };

// Checks the comment a signed feed ends with, after its root element:
//   <!-- sparkle-signatures:
//   edSignature: BASE64
//   length: N
//   -->
// an Ed25519 signature over the feed's first N bytes. Good only when it
// verifies and nothing but white space stands between those N bytes and the
// comment, or after it; Absent when the feed carries no such comment.
FeedSignature checkFeedSignature(const QByteArray& feed, const QByteArray& publicKey);

} // namespace updates
