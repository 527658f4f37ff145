#include "mainwindow/DesignCatalogue.h"

// The AGC time page (design page 3): no controls yet.
DesignTable agcPageDesign()
{
    return {};
}
