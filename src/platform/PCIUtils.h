#pragma once

#include <string>
#include <vector>

/// The PCI devices that were present when it was made.
class PCIUtils {
public:
    /// Throws Exception when they cannot be listed.
    PCIUtils();

    // The device identifier of a hub of the chipset's maker, as its hardware identifier spells it; empty when there
    // is none. The oldest family's I/O hub and the newer families' single hub are both ISA bridges.

    std::wstring GetNEP() const;
    std::wstring GetWUD() const;
    std::wstring GetJEV() const;

private:
    bool RetrievePCIDevices();
    std::wstring GetValueByPCIID(const std::wstring& classCode) const;

    std::vector<std::wstring> m_hardwareIds;
};
