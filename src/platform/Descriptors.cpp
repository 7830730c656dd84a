#include "platform/Descriptors.h"

#include "firmware/commands/Command.h"

namespace brem {
namespace {

uint16_t readClass(const std::string& text)
{
    std::istringstream stream(text);
    int32_t number = 0;
    char rest = 0;
    if (!(stream >> number) || stream >> rest || !std::in_range<uint16_t>(number))
        throw InvalidDataError(INVALID_PERMIT_CLASS) << text;
    return static_cast<uint16_t>(number);
}

} // namespace

std::unique_ptr<PermitDescriptor> newDescriptor(const PermitRequest& request, const PlatformInfo& platform)
{
    auto permit = std::make_unique<PermitDescriptor>();
    permit->ClassID = readClass(request.permitClass);
    permit->VendorID = platform.VendorID;
    permit->PlatformType = platform.Type;
    return permit;
}

bool readFeatureId(const PermitRequest& request, PermitDescriptor& permit)
{
    // Read wide and signed, because a stream turns "-1" into the largest unsigned number.
    int64_t number = 0;
    if (!(std::istringstream(request.featureId) >> std::hex >> number) || !std::in_range<uint32_t>(number))
        return false;
    permit.FeatureID = static_cast<uint32_t>(number);
    return true;
}

void describeExpiration(const char* owner, const PermitRequest& request, PermitDescriptor& permit)
{
    constexpr uint8_t FLAG_EXPIRES = 0x40;

    const uint8_t option = PermitDescriptor::GetExpirationOption(request.expirationDays);
    permit.PermitFeatures[PermitDescriptor::EXPIRATION] = option;
    if (option != 0) {
        Operation(owner, "PreparePermitDescriptor").log("Non standard expiration: ", option);
        permit.PermitFeatures[PermitDescriptor::FLAGS] = FLAG_EXPIRES;
    }
}

} // namespace brem
