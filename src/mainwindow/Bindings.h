#pragma once
// Bindings: a control's text or enabled state kept equal to a source's
// value, taken when the binding is made and again after every change of the
// source, whether the user or code made it.
#include <QObject>

#include <span>

class BindingSource;
class Controls;
class QWidget;

class Binding : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Text,     // the target's text follows the source's text
        Enabling, // the target's enabled state follows the source's boolean
    };

    // Owned by `owner`; takes the source's value at once.
    Binding(Kind kind, BindingSource* source, QWidget* target, QObject* owner);

    void apply();

private:
    Kind kind_;
    BindingSource* source_;
    QWidget* target_;
};

struct BindingDesign {
    Binding::Kind kind;
    const char* source; // a list box, or a check box used as its value
    const char* part;   // the list box's bound part; nullptr for a check box
    const char* target;
};

// The Memory page's row editor: fourteen bindings to the memory table's
// selection and to the split check box, in the order they are made.
std::span<const BindingDesign> memoryPageBindings();

// Makes the bindings of a table, in order, owned by `owner`; a source or
// target that does not exist stops the program. Returns how many were made.
int makeBindings(Controls& controls, QObject* owner, std::span<const BindingDesign> table);
