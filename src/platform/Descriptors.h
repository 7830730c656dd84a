#pragma once

#include "firmware/commands/PermitDescriptor.h"

// The steps of preparing a descriptor that both platform objects take.

namespace brem {

/// With the class, the vendor and the platform type. A class text that is no class number throws InvalidDataError.
std::unique_ptr<PermitDescriptor> newDescriptor(const PermitRequest& request, const PlatformInfo& platform);

/// Reads the feature text as a hexadecimal number, up to its first other character. False when it has none of 32 bits.
bool readFeatureId(const PermitRequest& request, PermitDescriptor& permit);

void describeExpiration(const char* owner, const PermitRequest& request, PermitDescriptor& permit);

} // namespace brem
