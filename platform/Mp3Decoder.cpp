/*
 * Loads libmpg123 at run time and decodes a whole MP3 into one buffer of interleaved 16-bit
 * samples. decodeMp3 needs a table with every pointer filled, as loadMpg123 gives it, and owns its
 * decoder handle for one call.
 */
#include "platform/Mp3Decoder.h"

#include <QFile>

#include <memory>

namespace platform {
namespace {
    void resolveMpg123(LibraryFunctions& functions, Mpg123Api& api)
    {
        functions.resolve(api.New, "mpg123_new");
        functions.resolve(api.Delete, "mpg123_delete");
        functions.resolve(api.Open, "mpg123_open");
        functions.resolve(api.Close, "mpg123_close");
        functions.resolve(api.Rates, "mpg123_rates");
        functions.resolve(api.FormatNone, "mpg123_format_none");
        functions.resolve(api.Format, "mpg123_format");
        functions.resolve(api.GetFormat, "mpg123_getformat");
        functions.resolve(api.Read, "mpg123_read");
        functions.resolve(api.PlainStrError, "mpg123_plain_strerror");
        functions.resolve(api.StrError, "mpg123_strerror");
    }
} // namespace

Mpg123Load loadMpg123(const QString& library)
{
    return openLibrary(library, resolveMpg123);
}

std::optional<DecodedAudio> decodeMp3(const Mpg123Api& mpg123, const QString& path, QString* error)
{
    int status = MPG123_OK;
    // The handle's deleter: it runs on every return once New succeeded, closing the file before
    // freeing the handle.
    const auto closer = [&mpg123](mpg123_handle* handle) {
        mpg123.Close(handle);
        mpg123.Delete(handle);
    };
    std::unique_ptr<mpg123_handle, decltype(closer)> handle(mpg123.New(nullptr, &status), closer);
    // With no handle there is nothing to ask for a message, so the status that New set is turned
    // into text.
    if (!handle) {
        *error = QString::fromUtf8(mpg123.PlainStrError(status));
        return std::nullopt;
    }
    // 16-bit samples at whatever rate and channels the file has: SDL converts
    // them to the device's format once, at load.
    mpg123.FormatNone(handle.get());
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123.Rates(&rates, &rateCount);
    // Every rate the library supports is accepted again after FormatNone cleared all, but only as
    // signed 16-bit, mono or stereo.
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123.Format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123.Open(handle.get(), QFile::encodeName(path).constData()) != MPG123_OK) {
        *error = QString::fromUtf8(mpg123.StrError(handle.get()));
        return std::nullopt;
    }

    DecodedAudio decoded;
    int encoding = 0;
    // 8192 samples, 16384 bytes, per read; Read reports bytes, so done is halved into samples.
    std::vector<std::int16_t> buffer(8192);
    for (;;) {
        std::size_t done = 0;
        status = mpg123.Read(handle.get(), reinterpret_cast<unsigned char*>(buffer.data()),
            buffer.size() * sizeof(std::int16_t), &done);
        // Bytes returned with this status are still appended below.
        if (status == MPG123_NEW_FORMAT)
            mpg123.GetFormat(handle.get(), &decoded.rate, &decoded.channels, &encoding);
        const auto samples = std::ptrdiff_t(done / sizeof(std::int16_t));
        decoded.samples.insert(decoded.samples.end(), buffer.begin(), buffer.begin() + samples);
        // Whatever the final read returned is appended before leaving.
        if (status == MPG123_DONE)
            break;
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            *error = QString::fromUtf8(mpg123.StrError(handle.get()));
            return std::nullopt;
        }
    }
    // A file that never reported a format leaves rate 0, and one that decoded to nothing leaves
    // samples empty; both end in the same error.
    if (decoded.rate <= 0 || decoded.channels <= 0 || encoding != MPG123_ENC_SIGNED_16 || decoded.samples.empty()) {
        *error = QStringLiteral("no sound in the file");
        return std::nullopt;
    }
    return decoded;
}

} // namespace platform
