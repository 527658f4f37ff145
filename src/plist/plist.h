#pragma once
// A property-list document: its root node and the error record that every
// node operation of its tree writes.
#include "plist/plistDict.h"

#include <QString>

#include <memory>

class plist {
public:
    // An empty document: a root dict named "root" bound to this document.
    plist();
    plist(const plist&) = delete;
    plist& operator=(const plist&) = delete;

    std::unique_ptr<plistDict> root;

    // Error record: the outcome of the last recording operation.
    bool error = false;
    QString errorMessage;
    // Show each failure recorded through plistDict::SetError in a message box.
    bool debug = false;
};
