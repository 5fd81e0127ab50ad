#pragma once

#include "platform/LibraryOnce.h"

#include <QString>

#include <mpg123.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The runtime library of libmpg123 (Debian: libmpg123-0), the MP3 decoder
// SDL2_mixer itself uses; opened with the first sound, as SDL is.
inline constexpr char kMpg123Library[] = "libmpg123.so.0";

struct Mpg123Api {
    decltype(&::mpg123_new) New = nullptr;
    decltype(&::mpg123_delete) Delete = nullptr;
    // The plain name: on 64-bit systems it takes 64-bit offsets already.
    int (*Open)(mpg123_handle*, const char*) = nullptr;
    decltype(&::mpg123_close) Close = nullptr;
    decltype(&::mpg123_rates) Rates = nullptr;
    decltype(&::mpg123_format_none) FormatNone = nullptr;
    decltype(&::mpg123_format) Format = nullptr;
    decltype(&::mpg123_getformat) GetFormat = nullptr;
    decltype(&::mpg123_read) Read = nullptr;
    decltype(&::mpg123_plain_strerror) PlainStrError = nullptr;
    decltype(&::mpg123_strerror) StrError = nullptr;
};

using Mpg123Load = LibraryLoad<Mpg123Api>;

// Opens the library (never closed) and resolves every function.
Mpg123Load loadMpg123(const QString& library);

// A whole sound as 16-bit samples, interleaved, at the file's own rate.
struct DecodedAudio {
    std::vector<std::int16_t> samples;
    long rate = 0;
    int channels = 0;
};

// Decodes a whole MP3 file; on failure, nothing and the reason in *error.
std::optional<DecodedAudio> decodeMp3(const Mpg123Api& mpg123, const QString& path, QString* error);

} // namespace platform
