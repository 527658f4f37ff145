#pragma once
// Table entries of another shape than a list box stores them, as a save
// before could leave them in a preferences file or a settings document:
// no opening of such a file takes one of them for a table.
#include <QByteArray>
#include <QList>

struct MisshapenTable {
    const char* what;
    QByteArray entry;  // the root dict's lines of the entry, as plistFile takes them
};

inline QList<MisshapenTable> misshapenTables()
{
    const QByteArray memKey = "\t<key>ListMem.-2147483648</key>\n";
    const QByteArray rows = "\t\t<array>\n\t\t\t<string>1</string>\n\t\t\t<string>A</string>\n\t\t</array>\n";
    return {
        {"the bare rows under the table's key", memKey + "\t<array>\n" + rows + "\t</array>\n"},
        {"a table without rows beside a top-level elements",
         memKey + "\t<dict>\n\t\t<key>default</key>\n\t\t<string></string>\n\t</dict>\n"
                  "\t<key>elements</key>\n\t<array>\n" + rows + "\t</array>\n"},
        {"rows as plain texts",
         memKey + "\t<dict>\n\t\t<key>elements</key>\n\t\t<array>\n\t\t\t<string>1</string>\n\t\t</array>\n\t</dict>\n"},
        // Cells under keys of their own, every value a text.
        {"rows that are dicts",
         memKey + "\t<dict>\n\t\t<key>elements</key>\n\t\t<array>\n\t\t\t<dict>\n"
                  "\t\t\t\t<key>0</key>\n\t\t\t\t<string>1</string>\n\t\t\t\t<key>1</key>\n\t\t\t\t<string>A</string>\n"
                  "\t\t\t</dict>\n\t\t</array>\n\t</dict>\n"},
        {"a cell that is a number",
         memKey + "\t<dict>\n\t\t<key>elements</key>\n\t\t<array>\n\t\t\t<array>\n\t\t\t\t<integer>1</integer>\n"
                  "\t\t\t</array>\n\t\t</array>\n\t</dict>\n"},
        {"the register table a text", "\t<key>ListVFO.-2147483648</key>\n\t<string>rows</string>\n"},
    };
}
