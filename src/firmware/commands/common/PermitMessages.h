#pragma once

#include "firmware/commands/FirmwareApiCommon.h"
#include "firmware/commands/LicensingStep.h"
#include "firmware/messages/Printers.h"

namespace brem {

/// Builds an M1 and logs its parts. `target` is the word after the message header.
template <class P>
Buffer buildM1(MessageCommand kind, const auto& target, const M1Record& m1, BufferReader& capability)
{
    typename P::Features features{};
    features.Expiration = P::firstFeatureByte(m1);
    features.FeatureFlags = m1.featureFlags;
    Buffer record(capability.size());
    BufferWriter(record).write(capability);

    const Buffer body = pack(target, features, record);
    const auto header = fillMessageHeader(P::messageVersion, kind, body.size(), {m1.seconds, m1.microseconds});
    Buffer request = command<P>(CommandCode::Message, ofClass(m1.classId), header, body);

    PLAIN.log(ToString(*BufferReader(request).cast<typename P::CommandHeader>()));
    if (kind == MessageCommand::ExchangePermit)
        PLAIN.log(ToString(header));
    PLAIN.log(ToString(target));
    PLAIN.log(ToString(features));
    return request;
}

template <class P>
typename P::ChipsetCapability chipsetCapability(const PermitDescriptor& permit)
{
    auto capability = MakeRecord<typename P::ChipsetCapability>(VlrId::Capability);
    capability.SubClass = permit.SubClass;
    capability.FeatureID = permit.FeatureID;
    capability.VendorId = permit.VendorID;
    capability.DeviceIdJev = permit.DeviceID_JEV;
    return capability;
}

template <class P>
typename P::CpuCapability cpuCapability(const PermitDescriptor& permit)
{
    auto capability = MakeRecord<typename P::CpuCapability>(VlrId::Capability);
    capability.SubClass = P::cpuSubClass(permit);
    capability.VendorId = permit.VendorID;
    fillField(capability.FeatureID, permit.PermitAuthID);
    if constexpr (std::is_base_of_v<ZEL_CAPABILITY_DESC_CPU_VLR, typename P::CpuCapability>) {
        capability.BundleId = 1;
        capability.Pinfo.PINFO_ID = permit.CPUComplexID;
        capability.DeviceIdJev = permit.DeviceID_JEV;
        capability.Flags = permit.ConfirmationRequired ? ZEL_CAPABILITY_DESC_CPU_VLR::FLAG_CONFIRMATION_REQUIRED : 0;
    } else {
        capability.CpuComplexID = permit.CPUComplexID;
    }
    return capability;
}

/// A descriptor as the arguments of createPermit and exchangePermit. Logs the capability.
class DescribedPermit {
    Buffer m_capability;

public:
    DescribedPermit(const PermitDescriptor& permit, const auto& record)
        : m_capability(pack(record)),
          m1{.seconds = permit.TimeStamp.Seconds,
             .microseconds = permit.TimeStamp.FractionOfSeconds,
             .permitId = permit.ClassID,
             .classId = permit.ClassID,
             .deletionPeriod = permit.PermitFeatures[PermitDescriptor::DELETION_PERIOD],
             .featureFlags = permit.PermitFeatures[PermitDescriptor::FLAGS],
             .period = 0}
    {
        PLAIN.log(ToString(record));
    }

    const M1Record m1;
    BufferReader capability{m_capability};
};

template <class P>
VOX_STATUS FirmwareApiCommon<P>::createPermit(QuelCaller& caller, const M1Record& m1, BufferReader& capability,
                                              BufferWriter& m2, bool& keyExchange)
{
    keyExchange = isSigmaSessionRequired(m1.classId);
    const LicensingStep<P> step("createPermit", caller, P::createLines);
    return step.request(buildM1<P>(MessageCommand::CreatePermit, P::createTarget(m1.classId), m1, capability),
                        P::createRoom(capability.size()), P::forms.createM2, m2);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::exchangePermit(QuelCaller& caller, const M1Record& m1, BufferReader& capability,
                                                BufferWriter& m2, bool& keyExchange)
{
    keyExchange = isSigmaSessionRequired(m1.classId);
    const LicensingStep<P> step("exchangePermit", caller, P::exchangeLines);
    return step.request(buildM1<P>(MessageCommand::ExchangePermit, P::exchangeTarget(m1.classId), m1, capability),
                        P::exchangeRoom(capability.size()), P::forms.exchangeM2, m2);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::installCreatedPermit(QuelCaller& caller, uint16_t classId, uint32_t capabilitySize,
                                                      const Buffer& m3, BufferWriter& m4, bool& isShort)
{
    return LicensingStep<P>("installCreatedPermit", caller, P::installCreatedLines)
        .install(classId, P::forms.createM3, m3, P::installRoom(classId, capabilitySize), m4, isShort);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::installExchangedPermit(QuelCaller& caller, uint16_t classId, uint32_t capabilitySize,
                                                        const Buffer& m3, BufferWriter& m4, bool& isShort)
{
    return LicensingStep<P>("installExchangedPermit", caller, P::installExchangedLines)
        .install(classId, P::forms.exchangeM3, m3, P::installRoom(classId, capabilitySize), m4, isShort);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::recoverPermit(QuelCaller& caller, uint16_t classId, uint32_t capabilitySize,
                                               BufferWriter& m4)
{
    return LicensingStep<P>("recoverPermit", caller).recover(classId, P::installRoom(classId, capabilitySize), m4);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::confirmPermit(QuelCaller& caller, uint16_t classId, const Buffer& m5)
{
    return LicensingStep<P>("confirmPermit", caller).confirm(classId, m5);
}

// The chipset and CPU forms supply the class and the capability, and take the steps above.

template <class P>
VOX_STATUS FirmwareApiCommon<P>::createChipsetPermit(QuelCaller& caller, const PermitDescriptor& permit,
                                                     BufferWriter& m2, bool& keyExchange)
{
    logIfAny(P::createChipsetLine);
    DescribedPermit described(permit, chipsetCapability<P>(permit));
    return createPermit(caller, described.m1, described.capability, m2, keyExchange);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::createCpuPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                                                 bool& keyExchange)
{
    logIfAny(P::createCpuLine);
    DescribedPermit described(permit, cpuCapability<P>(permit));
    return createPermit(caller, described.m1, described.capability, m2, keyExchange);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::exchangeChipsetPermit(QuelCaller& caller, const PermitDescriptor& permit,
                                                       BufferWriter& m2, bool& keyExchange)
{
    DescribedPermit described(permit, chipsetCapability<P>(permit));
    return exchangePermit(caller, described.m1, described.capability, m2, keyExchange);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::exchangeCpuPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                                                   bool& keyExchange)
{
    logIfAny(P::exchangeCpuLine);
    DescribedPermit described(permit, cpuCapability<P>(permit));
    return exchangePermit(caller, described.m1, described.capability, m2, keyExchange);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::exchangeChipsetMosa(QuelCaller& caller, const Buffer& m2_1, BufferWriter& m2_2)
{
    return exchangeMosa(caller, CHIPSET_CLASS, m2_1, m2_2);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::exchangeCpuMosa(QuelCaller& caller, const Buffer& m2_1, BufferWriter& m2_2)
{
    return exchangeMosa(caller, CPU_CLASS, m2_1, m2_2);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::installCreatedChipsetPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                                             bool& isShort)
{
    return installCreatedPermit(caller, CHIPSET_CLASS, sizeof(typename P::ChipsetCapability), m3, m4, isShort);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::installCreatedCpuPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                                         bool& isShort)
{
    return installCreatedPermit(caller, CPU_CLASS, sizeof(typename P::CpuCapability), m3, m4, isShort);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::installExchangedChipsetPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                                               bool& isShort)
{
    return installExchangedPermit(caller, CHIPSET_CLASS, sizeof(typename P::ChipsetCapability), m3, m4, isShort);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::installExchangedCpuPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                                           bool& isShort)
{
    return installExchangedPermit(caller, CPU_CLASS, sizeof(typename P::CpuCapability), m3, m4, isShort);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::recoverChipsetPermit(QuelCaller& caller, BufferWriter& m4)
{
    return recoverPermit(caller, CHIPSET_CLASS, sizeof(typename P::ChipsetCapability), m4);
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::recoverCpuPermit(QuelCaller& caller, BufferWriter& m4)
{
    return recoverPermit(caller, CPU_CLASS, sizeof(typename P::CpuCapability), m4);
}

} // namespace brem
