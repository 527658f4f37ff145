#include "mainwindow/DesignCatalogue.h"

// The Filter width page (design page 2): no controls yet.
DesignTable filterPageDesign()
{
    return {};
}
