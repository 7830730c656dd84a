#pragma once

#include "SupportCore/Handle.h"

/// Opens the first present device with the driver's interface for overlapped I/O, or throws brem::VoxException.
os::Handle OpenQuelDevice();
