#include "mainwindow/Bindings.h"

#include "mainwindow/BindingSource.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

CheckBoxSource::CheckBoxSource(QCheckBox* box) : BindingSource(box), box_(box)
{
    connect(box, &QCheckBox::toggled, this, &BindingSource::changed);
}

QVariant CheckBoxSource::value() const
{
    return box_->isChecked();
}

Binding::Binding(Kind kind, BindingSource* source, QWidget* target, QObject* owner)
    : QObject(owner), kind_(kind), source_(source), target_(target)
{
    connect(source, &BindingSource::changed, this, &Binding::apply);
    apply();
}

void Binding::apply()
{
    const QVariant value = source_->value();
    if (kind_ == Kind::Enabling) {
        target_->setEnabled(value.toBool());
        return;
    }
    const QString text = value.toString();
    if (auto* edit = qobject_cast<QLineEdit*>(target_))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(target_))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(target_))
        button->setText(text);
}

std::span<const BindingDesign> memoryPageBindings()
{
    using K = Binding::Kind;
    static const char* const Selection = "getSelectionProvider";
    static const BindingDesign table[] = {
        {K::Text, "ListMem", "columnValueProvider_0", "EditChannel"},
        {K::Enabling, "ListMem", Selection, "PopFilter1"},
        {K::Enabling, "ListMem", Selection, "PopMode1"},
        {K::Enabling, "ListMem", Selection, "PopDup"},
        {K::Enabling, "ListMem", Selection, "CheckScan"},
        {K::Enabling, "CheckSplit", nullptr, "EditQRG2"},
        {K::Enabling, "CheckSplit", nullptr, "PopMode2"},
        {K::Enabling, "CheckSplit", nullptr, "PopFilter2"},
        {K::Enabling, "ListMem", Selection, "EditQRG1"},
        {K::Enabling, "ListMem", Selection, "EditName"},
        {K::Enabling, "ListMem", Selection, "CheckSplit"},
        {K::Enabling, "ListMem", Selection, "PushBlank"},
        {K::Enabling, "ListMem", Selection, "PushCancel"},
        {K::Enabling, "ListMem", Selection, "PushUse1"},
    };
    return table;
}

int makeBindings(Controls& controls, QObject* owner, std::span<const BindingDesign> table)
{
    int made = 0;
    for (const BindingDesign& b : table) {
        QObject* from = controls.find(QString::fromLatin1(b.source));
        BindingSource* source = nullptr;
        if (auto* list = qobject_cast<ListBox*>(from); list && b.part)
            source = list->boundPart(QString::fromLatin1(b.part));
        else if (auto* box = qobject_cast<QCheckBox*>(from); box && !b.part)
            source = new CheckBoxSource(box);
        auto* target = qobject_cast<QWidget*>(controls.find(QString::fromLatin1(b.target)));
        if (!source || !target)
            qFatal("binding %s -> %s: no such source or target", b.source, b.target);
        new Binding(b.kind, source, target, owner);
        ++made;
    }
    return made;
}
