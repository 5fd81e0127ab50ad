#include "updates/core/VersionCompare.h"

#include <QList>

namespace updates {
namespace {

    // What a version is read as, in the order of the kinds: a tilde comes
    // before everything, the end included; letters (a pre-release) before the
    // end; a separator that leads to a number after it, as a number goes further.
    enum class Kind { Tilde, Letters, End, Separator, Number };

    struct Part {
        Kind kind;
        QStringView text;
    };

    bool isDigit(QChar c)
    {
        // Other scripts' digits are text, not numbers.
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }

    Kind kindOf(QChar c)
    {
        if (isDigit(c))
            return Kind::Number;
        if (c == QLatin1Char('~'))
            return Kind::Tilde;
        if (c.isLetterOrNumber())
            return Kind::Letters;
        return Kind::Separator;
    }

    // Runs of digits or letters stay together; every tilde is a part of its
    // own. A run of other separators counts once, and only before a number:
    // before letters, a tilde or the end it adds nothing ("1.0-beta" reads
    // as "1.0beta", "1.0." as "1.0").
    QList<Part> split(const QString& version)
    {
        QList<Part> parts;
        const QStringView text(version);
        qsizetype i = 0;
        while (i < text.size()) {
            const Kind kind = kindOf(text[i]);
            qsizetype end = i + 1;
            if (kind != Kind::Tilde) {
                while (end < text.size() && kindOf(text[end]) == kind)
                    ++end;
            }
            if (kind != Kind::Separator || (end < text.size() && kindOf(text[end]) == Kind::Number))
                parts.append({ kind, text.mid(i, end - i) });
            i = end;
        }
        parts.append({ Kind::End, {} });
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
    // Part by part, each list ending in End: an order over sequences, and so
    // a total one (antisymmetric and transitive).
    const QList<Part> partsA = split(a);
    const QList<Part> partsB = split(b);
    for (qsizetype i = 0; i < partsA.size() && i < partsB.size(); ++i) {
        const Part& pa = partsA[i];
        const Part& pb = partsB[i];
        if (pa.kind != pb.kind)
            return pa.kind < pb.kind ? -1 : 1;
        if (pa.kind == Kind::Number) {
            if (const int c = compareNumbers(pa.text, pb.text))
                return sign(c);
        } else if (pa.kind == Kind::Letters) {
            if (const int c = pa.text.compare(pb.text))
                return sign(c);
        } else if (pa.kind == Kind::End) {
            return 0;
        }
    }
    return 0;
}

} // namespace updates
