#pragma once
// A node tree as one line of text, for comparing whole trees in tests:
// {key="text", n=integer(5), d={...}, a=["x", "y"]}.
#include "plist/plistDict.h"

inline QString treeText(const plistDict& node)
{
    QString out = node.isArray ? QStringLiteral("[") : QStringLiteral("{");
    for (qint32 i = 0; i < node.count(); ++i) {
        if (i > 0)
            out += QStringLiteral(", ");
        if (!node.isArray)
            out += node.keyAt(i) + u'=';
        if (const plistDict* child = node.childAt(i))
            out += treeText(*child);
        else if (node.typeAt(i) == QLatin1String("string"))
            out += u'"' + node.valueAt(i) + u'"';
        else
            out += node.typeAt(i) + u'(' + node.valueAt(i) + u')';
    }
    return out + (node.isArray ? u']' : u'}');
}
