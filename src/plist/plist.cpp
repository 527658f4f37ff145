/*
 * Builds an empty document whose root node points back to it.
 */
#include "plist/plist.h"

plist::plist() : root(std::make_unique<plistDict>())
{
    root->name = QStringLiteral("root");
    root->rootClass = this;
}
