/*
 * Holds one process-wide transport pointer that get() reads each time, so install() counts from
 * the next call.
 */
#include "src/online/AppTransport.h"

#include "src/online/DesktopApplication.h"

namespace {
AppTransport* installed = nullptr;
}

AppTransport& AppTransport::get() {
    if (installed) return *installed;
    return DesktopApplication::getInstance();
}

void AppTransport::install(AppTransport* transport) { installed = transport; }
