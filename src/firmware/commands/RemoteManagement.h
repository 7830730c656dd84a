#pragma once

#include "firmware/commands/Command.h"
#include "firmware/commands/VoxStatus.h"

// The queries of the remote-management client, which are the same in all three families.

namespace brem {

VOX_STATUS queryZavState(QuelCaller& caller);
VOX_STATUS queryKoltState(QuelCaller& caller, const Operation& operation);

} // namespace brem
