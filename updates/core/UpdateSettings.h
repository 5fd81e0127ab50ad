#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace updates {

// What the updater's folder says: where the feed is and the key that signs releases.
struct UpdateSettings {
    QUrl feedUrl;
    // The raw 32-byte Ed25519 public key.
    QByteArray publicKey;
    // Whether a feed without a valid signature of its own is refused.
    bool requireSignedFeed = false;
};

// Why a file or folder of the updater's could be changed by someone else.
enum class OwnerRule { Kept, OwnedByOther, WritableByAll, WritableByGroup };

// Settings.ini, Sparkle.framework/ or the program's folder, when another user
// could change it: they could point the updater at their own feed and key.
struct UnsafeSetting {
    QString path;
    OwnerRule rule = OwnerRule::Kept;
};

struct SettingsResult {
    std::optional<UpdateSettings> settings;
    QString error;
    // Set when the settings were refused for this reason.
    std::optional<UnsafeSetting> unsafe;
};

// Whether `path` (links followed) belongs to this user or to root and only
// its owner may write it: no write bit for others, and one for the group
// only where the group is its owner's own private group (named after the
// owner, the owner's primary group, and no one else in it).
OwnerRule ownerRuleFor(const QString& path);

// The folder "Sparkle.framework" beside the executable, symbolic links
// resolved (bin/zumblo may be a link to lib/zumblo/zumblo). Empty when the
// executable's own path is unknown.
QString frameworkFolderPath();
// Points frameworkFolderPath elsewhere (tests); empty goes back to the real one.
void setFrameworkFolder(const QString& folder);

// Reads folder/Settings.ini, group [Updates]: FeedURL, PublicEDKey and
// RequireSignedFeed ("true" or "false"; false when absent, refused when
// empty or anything else). Good only when the file reads, the address is
// https (plain http only to a loopback host) and the key is 32 bytes of
// base64, and when the file, the folder and the folder that holds it keep
// ownerRuleFor. Any other key of the group is logged, with the known ones.
SettingsResult readUpdateSettings(const QString& folder);

// https, or http to this computer.
bool isSafeFeedUrl(const QUrl& url);
bool isLoopbackUrl(const QUrl& url);

} // namespace updates
