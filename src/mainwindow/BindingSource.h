#pragma once
// A value that bindings follow: a text or a boolean that reports each change,
// whether the user or code made it.
#include <QObject>
#include <QVariant>

class QCheckBox;

class BindingSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QVariant value() const = 0;

signals:
    void changed();
};

// A check box used directly as a boolean source: its value.
class CheckBoxSource : public BindingSource {
    Q_OBJECT
public:
    explicit CheckBoxSource(QCheckBox* box);
    QVariant value() const override;

private:
    QCheckBox* box_;
};
