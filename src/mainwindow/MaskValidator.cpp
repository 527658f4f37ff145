#include "mainwindow/MaskValidator.h"

namespace {

// The class of characters one mask position takes; empty for a literal.
QString positionClass(QChar m)
{
    switch (m.unicode()) {
    case '9':
    case '#':
        return QStringLiteral("[0-9]");
    case '&':
        return QStringLiteral(".");
    default:
        return {};
    }
}

} // namespace

MaskValidator::MaskValidator(const QString& mask, QObject* parent) : QValidator(parent)
{
    // Runs of positions become "class{0,n}"; a literal and everything after
    // it become an optional group, so "999999.###" reads
    // [0-9]{0,6}(?:[.,][0-9]{0,3})?
    QString pattern;
    int groups = 0;
    QString runClass;
    int runLength = 0;
    int caseMode = 0;
    auto flush = [&] {
        if (runLength > 0)
            pattern += runClass + QStringLiteral("{0,%1}").arg(runLength);
        runLength = 0;
    };
    for (const QChar m : mask) {
        if (m == QLatin1Char('>') || m == QLatin1Char('<')) {
            caseMode = m == QLatin1Char('>') ? 1 : -1;
            continue;
        }
        ++length_;
        case_ << caseMode;
        const QString cls = positionClass(m);
        if (!cls.isEmpty()) {
            if (cls != runClass)
                flush();
            runClass = cls;
            ++runLength;
            continue;
        }
        flush();
        runClass.clear();
        const QString literal = m == QLatin1Char('.') ? QStringLiteral("[.,]")
                                                      : QRegularExpression::escape(QString(m));
        pattern += QStringLiteral("(?:") + literal;
        ++groups;
    }
    flush();
    pattern += QStringLiteral(")?").repeated(groups);
    regex_.setPattern(QRegularExpression::anchoredPattern(pattern));
}

QValidator::State MaskValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    if (input.size() > length_)
        return Invalid;
    for (int i = 0; i < input.size(); ++i) {
        if (case_[i] > 0)
            input[i] = input[i].toUpper();
        else if (case_[i] < 0)
            input[i] = input[i].toLower();
    }
    return regex_.match(input).hasMatch() ? Acceptable : Invalid;
}
