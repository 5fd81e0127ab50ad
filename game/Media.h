#pragma once

#include "platform/NilObjectError.h"
#include "platform/Sound.h"

#include <QPixmap>

// The game's pictures and sounds, each loaded from the resources folder at
// first use and kept while the application runs (the sky and the dog, only
// drawn into backdrops, only a moment after their last use). An accessor returns nothing
// when its file cannot be read: a picture is tried again at the next access, a
// sound only once.
namespace Media {

// Starts decoding every picture on threads of their own, so that start-up's
// first uses find them ready; each accessor still makes its pixmap at first
// use, and a picture that failed is read again there.
// Buys about 10 ms of the main thread's start-up.
void prefetchPictures();

const QPixmap* ADog();
const QPixmap* Frelon_64x86();
const QPixmap* Gun();
const QPixmap* Icon128();
const QPixmap* Ciel();
const QPixmap* Explosion();

// Each sound's share of full scale in the mix: the three together, each at
// its file's peak, stay at -1 dBFS or below, so the mix never clips. The
// explosion, the reward, is the loudest; the bee, always on, the softest.
inline constexpr double kBeeLevel = 0.30;
inline constexpr double kGunLevel = 0.40;
inline constexpr double kExplosionLevel = 0.50;

platform::Sound* explosion1();
platform::Sound* bee();
platform::Sound* machine_gun_1();

// Silence the bee, or every sound, at once; a sound not loaded yet is left
// unloaded.
void stopBee();
void stopSounds();

// The object, or a NilObjectError naming what is missing.
const QPixmap& require(const QPixmap* picture, const char* accessor);
platform::Sound& require(platform::Sound* sound, const char* accessor);

// Forgets everything loaded and every failed sound (tests; the application's end).
void clear();

} // namespace Media
