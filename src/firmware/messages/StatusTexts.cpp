#include "firmware/messages/StatusTexts.h"

#include "SupportCore/HexText.h"

namespace {

enum Table : unsigned { FENN = 1, ROOK = 2, TARN = 4, TARN2 = 8, ROOK_SLOT = 16, TARN2_SLOT = 32 };

constexpr unsigned NEWER = ROOK | TARN | TARN2;
constexpr unsigned ALL = FENN | NEWER;

struct StatusText {
    uint32_t status;
    unsigned tables;
    const char* text;
};

constexpr StatusText TEXTS[] = {
    {0, ALL, "Status Success"},
    {1, ALL, "Invalid Permit Class"},
    {2, ALL, "Invalid Message Header"},
    {3, ALL, "Invalid Message"},
    {4, ALL, "Invalid Signature"},
    {5, ALL, "Invalid Permit"},
    {6, ALL, "Invalid Permit Handle"},
    {7, ALL, "Permit Not Found"},
    {8, ALL, "Invalid PAID"},
    {9, ALL, "Success Reboot Required"},
    {10, ALL, "Not Supported"},
    {11, ALL, "Message Not Found"},
    {12, FENN, "Trial permit not allowed"},
    {13, FENN, "Pending Message Found"},
    {14, FENN, "Slot is empty"},
    {15, FENN, "All three slots are used"},
    {12, NEWER, "Pending Message Found"},
    {13, NEWER, "Invalid key"},
    {14, NEWER, "Global lock not set"},
    {15, NEWER, "Global lock set"},
    {16, NEWER, "Invalid PINFO ID"},
    {17, TARN2, "No permit approval pending"},
    {18, TARN2, "Permit pending approval"},
    {19, TARN2, "Permit approval success"},
    {20, TARN | TARN2, "Permit already activated"},
    {21, TARN | TARN2, "Permit already deactivated"},
    {22, TARN2, "Invalid nonce"},
    {23, TARN2, "Sigma session error"},
    {24, TARN2, "Cmd error"},
    {25, TARN2, "Rejected locked"},
    {26, TARN2, "Rejected parameter"},
    {27, TARN2, "Rejected version"},
    {28, TARN2, "Failed comm error"},
    {29, TARN2, "Invalid message signature"},
    {30, TARN2, "Failed no memory"},
    {31, TARN2, "Failed no resources"},
    {32, TARN2, "Rejected invalid"},
    {33, TARN2, "Rejected cmd size"},
    {34, TARN2, "Rejected rsp size"},
    {35, TARN2, "Internal Error"},
    {64, FENN | ROOK | TARN, "Internal Error"},

    {13, ROOK_SLOT, "Slot is empty"},
    {14, ROOK_SLOT, "All three slots are used"},
    {15, ROOK_SLOT, "Slot index is full"},
    {16, ROOK_SLOT, "Slot index is invalid"},
    {228, TARN2_SLOT, "Slot index is invalid"},
    {229, TARN2_SLOT, "Slot is in use"},
    {230, TARN2_SLOT, "Slot is empty"},
};

std::string textOf(Table table, uint32_t status)
{
    for (const StatusText& entry : TEXTS) {
        if (entry.status == status && (entry.tables & table))
            return entry.text;
    }
    return "Unknown Error";
}

} // namespace

std::string FennStatusToString(uint32_t status)
{
    return textOf(FENN, status);
}

std::string RookStatusToString(uint32_t status)
{
    return textOf(ROOK, status);
}

std::string TarnStatusToString(uint32_t status)
{
    return textOf(TARN, status);
}

std::string Tarn2StatusToString(uint32_t status)
{
    return textOf(TARN2, status) + " (0x" + ToHexNumber(status) + ")";
}

std::string RookSlotStatusToString(uint32_t status)
{
    return textOf(ROOK_SLOT, status);
}

std::string Tarn2SlotStatusToString(uint32_t status)
{
    return textOf(TARN2_SLOT, status);
}
