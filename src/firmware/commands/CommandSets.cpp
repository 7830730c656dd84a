#include "firmware/commands/CommandSets.h"

#include "firmware/commands/common/PermitMessages.h"
#include "firmware/commands/common/PluginRequests.h"
#include "firmware/commands/common/Queries.h"
#include "firmware/commands/common/SystemIntegrator.h"

namespace brem {

template class FirmwareApiCommon<RookMacros>;
template class FirmwareApiCommon<TarnDataSize>;
template class FirmwareApiCommon<Tarn2Macros>;

} // namespace brem
