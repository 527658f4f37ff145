#pragma once
// An edit field's input mask as a validator: each position may be left
// empty, a literal (such as the decimal separator) opens the part after it,
// and the text is never longer than the mask.
//   '9', '#'  a digit
//   '.'       the decimal separator, "." or ","
//   '&'       any character
//   '>' '<'   upper or lower case from here on (takes no position)
//   other     that character itself
#include <QRegularExpression>
#include <QValidator>

class MaskValidator : public QValidator {
    Q_OBJECT
public:
    explicit MaskValidator(const QString& mask, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
    // The number of positions: the longest text the mask takes.
    int length() const { return length_; }
    QString pattern() const { return regex_.pattern(); }

private:
    QRegularExpression regex_;
    int length_ = 0;
    // Case per position: 0 as typed, 1 upper, -1 lower.
    QList<int> case_;
};
