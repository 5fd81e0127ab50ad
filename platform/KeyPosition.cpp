/*
 * Maps a key event to one of a given set of letters: first the text the layout produced, then,
 * failing that, the US letter at the same physical place, found by the event's native scan code in
 * a fixed table.
 */
#include "platform/KeyPosition.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace platform {
namespace {

    // The letter keys of a US layout by scan code (evdev's KEY_Q is 16).
    constexpr quint32 kEvdevOffset = 8;
    constexpr std::array<std::pair<quint32, char>, 26> kUsLetters { {
        { 16, 'q' }, { 17, 'w' }, { 18, 'e' }, { 19, 'r' }, { 20, 't' }, { 21, 'y' }, { 22, 'u' },
        { 23, 'i' }, { 24, 'o' }, { 25, 'p' }, { 30, 'a' }, { 31, 's' }, { 32, 'd' }, { 33, 'f' },
        { 34, 'g' }, { 35, 'h' }, { 36, 'j' }, { 37, 'k' }, { 38, 'l' }, { 44, 'z' }, { 45, 'x' },
        { 46, 'c' }, { 47, 'v' }, { 48, 'b' }, { 49, 'n' }, { 50, 'm' },
    } };

    bool isOneOf(const QString& text, QStringView letters)
    {
        return text.size() == 1 && letters.contains(text.at(0).toLower());
    }

} // namespace

QString letterOrPlace(const QKeyEvent& event, QStringView letters)
{
    const QString text = event.text();
    if (isOneOf(text, letters))
        return text;
    for (const auto& [code, letter] : kUsLetters) {
        // Table codes are evdev's, so the offset is added before comparing: the Q key's 16 matches
        // a native scan code of 24.
        if (code + kEvdevOffset != event.nativeScanCode())
            continue;
        const QString placed(QChar::fromLatin1(letter));
        return isOneOf(placed, letters) ? placed : QString();
    }
    return QString();
}

} // namespace platform
