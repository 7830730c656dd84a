#pragma once

// Macros, because the driver puts another prefix before its name than the others do.
#define SIM_DRIVER_PIPE L"pipe\\ravo-simulator-driver"
#define SIM_SERVICE_PIPE L"pipe\\ravo-simulator-service"
