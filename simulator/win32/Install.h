#pragma once

#include "model/Machine.h"

namespace sim {

/// Makes Windows show the machine's hardware: starts the driver, and registers its device interface, the COM server
/// and the PCI devices. What is there from an earlier machine is replaced.
void install(const Machine& machine);

} // namespace sim
