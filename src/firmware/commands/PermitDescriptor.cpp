#include "firmware/commands/PermitDescriptor.h"

#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"

uint8_t brem::PermitDescriptor::GetExpirationOption(uint32_t days)
{
    constexpr uint32_t DAYS_BY_OPTION[] = {0, 7, 30, 60, 90, 5, 10};

    const auto* match = std::ranges::find(DAYS_BY_OPTION, days);
    if (match == std::end(DAYS_BY_OPTION)) {
        LogItem("brem::PermitDescriptor::GetExpirationOption") << "Unexpected expiration period: " << days;
        throw InvalidDataError(INVALID_EXPIRATION_PERIOD) << days;
    }
    return static_cast<uint8_t>(match - DAYS_BY_OPTION);
}
