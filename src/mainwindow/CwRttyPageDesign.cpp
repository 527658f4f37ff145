#include "mainwindow/DesignCatalogue.h"

// The CW/RTTY page (design page 4): no controls yet.
DesignTable cwRttyPageDesign()
{
    return {};
}
