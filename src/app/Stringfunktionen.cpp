#include "app/Stringfunktionen.h"

namespace {

// One implementation for both string kinds: QByteArray and QString share
// size(), left(), right() and fill-by-append.
template <typename Text>
Text fillRight(const Text& s, qint32 n)
{
    if (n <= 0)
        return Text();
    if (s.size() >= n)
        return s.left(n);
    Text padded = s;
    padded.append(Text(n - s.size(), ' '));
    return padded;
}

template <typename Text>
Text unLeft(const Text& s, qint32 n)
{
    if (n <= 0)
        return s;
    return s.size() > n ? s.right(s.size() - n) : Text();
}

template <typename Text>
Text unRight(const Text& s, qint32 n)
{
    if (n <= 0)
        return s;
    return s.size() > n ? s.left(s.size() - n) : Text();
}

}  // namespace

QByteArray FillRight(const QByteArray& s, qint32 n) { return fillRight(s, n); }
QString FillRight(const QString& s, qint32 n) { return fillRight(s, n); }
QByteArray UnLeft(const QByteArray& s, qint32 n) { return unLeft(s, n); }
QString UnLeft(const QString& s, qint32 n) { return unLeft(s, n); }
QByteArray UnRight(const QByteArray& s, qint32 n) { return unRight(s, n); }
QString UnRight(const QString& s, qint32 n) { return unRight(s, n); }
