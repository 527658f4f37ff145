#pragma once
// What the store's control helpers need of the other kinds of control, and
// of a window and a colour, without a widget. The main window's controls
// implement these; tests use plain in-memory fakes. Every control reports
// its name and its control index (NoControlIndex outside a control array).
#include "plist/ListboxAccess.h"

#include <QString>

class PopupAccess {
public:
    virtual ~PopupAccess() = default;

    virtual QString controlName() const = 0;
    virtual int controlIndex() const = 0;

    // The text of the selected item; "" while none is selected.
    virtual QString text() const = 0;
    virtual int itemCount() const = 0;
    // "" for an item that does not exist.
    virtual QString itemText(int item) const = 0;
    virtual void addItem(const QString& text) = 0;

    // -1 while none is selected.
    virtual int listIndex() const = 0;
    virtual void setListIndex(int item) = 0;
};

// An edit field's text, or a static text's caption.
class TextControlAccess {
public:
    virtual ~TextControlAccess() = default;

    virtual QString controlName() const = 0;
    virtual int controlIndex() const = 0;

    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

using EditFieldAccess = TextControlAccess;
using StaticTextAccess = TextControlAccess;

// A check box's or a radio button's value.
class BooleanControlAccess {
public:
    virtual ~BooleanControlAccess() = default;

    virtual QString controlName() const = 0;
    virtual int controlIndex() const = 0;

    virtual bool value() const = 0;
    virtual void setValue(bool on) = 0;
};

using CheckboxAccess = BooleanControlAccess;
using RadioAccess = BooleanControlAccess;

// A window's title and its bounds in screen pixels.
class WindowAccess {
public:
    virtual ~WindowAccess() = default;

    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;

    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    virtual void setWidth(int width) = 0;
    virtual void setHeight(int height) = 0;
};

// A colour by its three 8-bit components.
struct RGBColor {
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    friend bool operator==(const RGBColor&, const RGBColor&) = default;
};
