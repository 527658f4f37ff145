#include "mainwindow/DesignCatalogue.h"

// The Setup page (design page 7): no controls yet.
DesignTable setupPageDesign()
{
    return {};
}
