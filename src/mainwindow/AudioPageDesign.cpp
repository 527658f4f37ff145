#include "mainwindow/DesignCatalogue.h"

// The Audio page (design page 6): no controls yet.
DesignTable audioPageDesign()
{
    return {};
}
