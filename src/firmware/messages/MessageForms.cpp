#include "firmware/messages/MessageForms.h"

#include "SupportCore/HexText.h"
#include "firmware/messages/MessageUtils.h"
#include "firmware/messages/Printers.h"

using brem::BufferReader;

namespace {

using Part = MessageForm::Part;

/// What a record of `length` bytes holds after its fixed part, which the reader has just passed.
brem::Bytes dataOf(BufferReader& reader, uint32_t length, uint32_t fixedSize)
{
    const uint32_t count = length > fixedSize ? length - fixedSize : 0;
    return {reader.read(count), count};
}

template <class Block>
std::string fixed(BufferReader& reader)
{
    return ToString(*reader.cast<Block>());
}

template <class Record>
std::string variable(BufferReader& reader)
{
    const Record& record = *reader.cast<Record>();
    return ToString(record, dataOf(reader, record.VlrHeader.Length, sizeof record));
}

/// A record that is not there is printed from wherever the search for it ended. The reader stays at the record's
/// start, so that the next search goes by the record's own length, unless that does not even cover its header.
template <VlrId Id, Part Print>
std::string found(BufferReader& reader)
{
    VlrReader::skipToVlr(reader, Id);
    BufferReader record = reader;
    const bool leadsOn = reader.peekCast<ZEL_VLR_HEADER_T>()->Length >= sizeof(ZEL_VLR_HEADER_T);
    return Print(leadsOn ? record : reader);
}

std::string status(BufferReader& reader)
{
    return " byStatus: 0x" + ToHexNumber(*reader.cast<uint32_t>(), 2 * sizeof(uint32_t)) + "\n";
}

std::string unprintedWord(BufferReader& reader)
{
    reader.skip(sizeof(uint32_t));
    return {};
}

std::string s2Record(BufferReader& reader)
{
    constexpr uint32_t FIXED_SIZE = sizeof(ZEL_VLR_HEADER_T) + sizeof(SIGMA_S2_MESSAGE);

    const auto& record = *reader.cast<ZEL_VLR_HEADER_T>();
    const auto* block = record.Length >= FIXED_SIZE ? reader.cast<SIGMA_S2_MESSAGE>() : nullptr;
    return ToString(record) + ToString(block, dataOf(reader, record.Length, FIXED_SIZE));
}

constexpr Part krxResponse = fixed<KRX_RSP_HEADER>;
constexpr Part header = fixed<ZEL_MESSAGE_HEADER_T>;
constexpr Part signature = fixed<ZEL_SIGNATURE_VLR>;
constexpr Part encrypted = variable<ZEL_ENCRYPTED_DATA>;

constexpr Part foundHeader = found<VlrId::MessageHeader, header>;
constexpr Part foundAuthId = found<VlrId::PermitAuthId, fixed<ZEL_PERMIT_AUTH_ID_VLR>>;
constexpr Part foundContainer = found<VlrId::PermitContainer, variable<ZEL_PERMIT_CONTAINER>>;
constexpr Part foundEncrypted = found<VlrId::EncryptedData, encrypted>;
constexpr Part foundSignature = found<VlrId::Signature, signature>;

} // namespace

std::string ToString(const MessageForm& form, BufferReader message, bool hasPayload)
{
    std::string text = std::string(form.name) + '\n';
    for (const Part part : form.parts) {
        if (part)
            text += part(message);
    }
    if (form.payload && hasPayload)
        text += form.payload(message);
    return text;
}

namespace fenn {

constexpr Part command = fixed<KRX_CMD_HEADER>;
constexpr Part capability = fixed<ZEL_CAPABILITY_CS_PLOV_FEATURE>;
constexpr Part container = fixed<ZEL_PERMIT_CONTAINER>;
constexpr Part fixedEncrypted = fixed<ZEL_ENCRYPTED_DATA>;

constexpr MessageForm KRX_SEND_ZEL_VO_CREATE_PERMIT_REQUEST{"KRX_SEND_ZEL_VO_CREATE_PERMIT_REQUEST",
                                                            {command, header, unprintedWord, capability}};
constexpr MessageForm KRX_SEND_ZEL_VO_EXCHANGE_PERMIT_REQUEST{"KRX_SEND_ZEL_VO_EXCHANGE_PERMIT_REQUEST",
                                                              {command, header, fixed<PERMIT_HANDLE>, capability}};
constexpr TransactionForms FORMS{
    .createM2 = {"KRX_RECEIVE_ZEL_PS_CREATE_PERMIT_REQUEST", {krxResponse, unprintedWord, header, container}},
    .exchangeM2 = {"KRX_RECEIVE_ZEL_PS_EXCHANGE_PERMIT_REQUEST", {krxResponse, status, header, fixedEncrypted}},
    .createM3 = {"KRX_SEND_ZEL_PS_CREATE_PERMIT_RESPONSE", {command, header, container, signature}},
    .exchangeM3 = {"KRX_SEND_ZEL_PS_EXCHANGE_PERMIT_RESPONSE",
                   {command, header, fixed<ZEL_PERMIT_AUTH_ID_VLR>, container, signature}},
    .m4 = {"KRX_RECEIVE_ZEL_PS_PERMIT_INSTALLED", {krxResponse, status, header, fixedEncrypted}},
    .recover = {"KRX_GENERIC_CMD", {command}},
    .m5 = {"KRX_SEND_ZEL_PS_PERMIT_INSTALLED_RESPONSE", {command, header, signature}},
    .m5Answer = {"KRX_ZEL_GENERIC_RSP", {krxResponse, status, header}},
};

} // namespace fenn

namespace rook {

constexpr Part command = fixed<KRX_CMD_HEADER>;

constexpr TransactionForms FORMS{
    .createM2 = {"RECEIVE_ZEL_PS_CREATE_PERMIT_REQUEST", {krxResponse, status, header}, foundContainer},
    .exchangeM2 = {"RECEIVE_ZEL_PS_EXCHANGE_PERMIT_REQUEST", {krxResponse, status, header}, foundEncrypted},
    .createM3 = {"SEND_ZEL_PS_CREATE_PERMIT_RESPONSE", {command, foundHeader, foundContainer, foundSignature}},
    .exchangeM3 = {"SEND_ZEL_PS_EXCHANGE_PERMIT_RESPONSE",
                   {command, foundHeader, foundAuthId, foundContainer, foundSignature}},
    .m4 = {"RECEIVE_ZEL_PS_PERMIT_INSTALLED", {krxResponse, status, header}, encrypted},
    .recover = {"KRX_GENERIC_CMD", {command}},
    .m5 = {"KRX_SEND_ZEL_PS_PERMIT_INSTALLED_RESPONSE", {command, header, signature}},
    .m5Answer = {"KRX_ZEL_GENERIC_RSP", {krxResponse, status, header}},
};

} // namespace rook

namespace tarn2 {

constexpr Part command = fixed<ZEL_CMD_HEADER>;
constexpr Part response = fixed<ZEL_RSP_HEADER>;

constexpr MessageForm SEND_ZEL_VO_EXCHANGE_MOSA_REQUEST{"SEND_ZEL_VO_EXCHANGE_MOSA_REQUEST",
                                                        {command, header, s2Record}};
constexpr MessageForm RECEIVE_ZEL_VO_EXCHANGE_MOSA_REQUEST{"RECEIVE_ZEL_VO_EXCHANGE_MOSA_REQUEST",
                                                           {response, status, header, encrypted}};
constexpr TransactionForms FORMS{
    .createM2 = {"RECEIVE_ZEL_PS_CREATE_PERMIT_REQUEST", {response, status, header}, foundEncrypted},
    .exchangeM2 = {"RECEIVE_ZEL_PS_EXCHANGE_PERMIT_REQUEST", {response, status, header}, foundEncrypted},
    .createM3 = {"SEND_ZEL_PS_CREATE_PERMIT_RESPONSE", {command, foundHeader, foundContainer, foundSignature}},
    .exchangeM3 = {"SEND_ZEL_PS_EXCHANGE_PERMIT_RESPONSE",
                   {command, foundHeader, foundAuthId, foundContainer, foundSignature}},
    .m4 = {"RECEIVE_ZEL_PS_PERMIT_INSTALLED", {response, status, header}, encrypted},
    .recover = {"ZEL_GENERIC_CMD", {command}},
    .m5 = {"SEND_ZEL_PS_PERMIT_INSTALLED_RESPONSE_KRX", {command, header, signature}},
    .m5Answer = {"SEND_ZEL_MESSAGE_RSP", {response, status, header}},
};

} // namespace tarn2
