#include "updates/core/VersionCompare.h"

#include <QList>

namespace updates {
namespace {

    enum class Kind { Number, Letters, Separator };

    struct Part {
        Kind kind;
        QStringView text;
    };

    Kind kindOf(QChar c)
    {
        // Other scripts' digits are text, not numbers.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return Kind::Number;
        if (c.isLetterOrNumber())
            return Kind::Letters;
        return Kind::Separator;
    }

    QList<Part> split(const QString& version)
    {
        QList<Part> parts;
        const QStringView text(version);
        qsizetype start = 0;
        for (qsizetype i = 1; i <= text.size(); ++i) {
            const Kind kind = kindOf(text[start]);
            // Every separator is a part of its own; runs of digits or letters stay together.
            if (i == text.size() || kind == Kind::Separator || kindOf(text[i]) != kind) {
                parts.append({ kind, text.mid(start, i - start) });
                start = i;
            }
        }
        return parts;
    }

    // Digit runs of any length, without converting (and so without overflow).
    int compareNumbers(QStringView a, QStringView b)
    {
        while (a.size() > 1 && a.front() == QLatin1Char('0'))
            a = a.mid(1);
        while (b.size() > 1 && b.front() == QLatin1Char('0'))
            b = b.mid(1);
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        return a.compare(b);
    }

    int sign(int value) { return (value > 0) - (value < 0); }

} // namespace

int compareVersions(const QString& a, const QString& b)
{
    const QList<Part> partsA = split(a);
    const QList<Part> partsB = split(b);
    const qsizetype common = std::min(partsA.size(), partsB.size());
    for (qsizetype i = 0; i < common; ++i) {
        const Part& pa = partsA[i];
        const Part& pb = partsB[i];
        if (pa.kind == pb.kind) {
            if (pa.kind == Kind::Number) {
                if (const int c = compareNumbers(pa.text, pb.text))
                    return sign(c);
            } else if (pa.kind == Kind::Letters) {
                if (const int c = pa.text.compare(pb.text))
                    return sign(c);
            }
            continue;
        }
        // Letters lose to anything else: they mark a pre-release.
        if (pa.kind == Kind::Letters)
            return -1;
        if (pb.kind == Kind::Letters)
            return 1;
        // A number against a separator: the number goes further.
        return pa.kind == Kind::Number ? 1 : -1;
    }
    if (partsA.size() == partsB.size())
        return 0;
    // Same start: the longer one is newer when it goes on with a number;
    // letters after any separators, or a tilde, mark a pre-release of the shorter.
    const bool aLonger = partsA.size() > partsB.size();
    const QList<Part>& longer = aLonger ? partsA : partsB;
    if (longer[common].text == QLatin1String("~"))
        return aLonger ? -1 : 1;
    qsizetype next = common;
    while (next < longer.size() && longer[next].kind == Kind::Separator)
        ++next;
    if (next == longer.size())
        return 0;
    const bool longerIsNewer = longer[next].kind == Kind::Number;
    return (aLonger == longerIsNewer) ? 1 : -1;
}

} // namespace updates
