#include "client/Handlers.h"
#include "client/Workers.h"

namespace {

constexpr const char* FUNCTION = "ravoPassThroughInternal";
constexpr CallLog LOG{FUNCTION, LineForm::Tagged};

constexpr Handler ANSWER_TOO_LONG[] = {
    {Caught::BufferWriter, STATUS_INVALID_BUFFER_SIZE, LineForm::Tagged,
     "Not enough data allocated for VO response: {}. Status: STATUS_INVALID_BUFFER_SIZE"},
};

ravoStatus passThrough(brem::VoxAccess& platform, const ravoBinary& request, ravoClassInfo plugin, ravoBinary& response)
{
    // A copy, because the caller may use one block for both.
    const brem::Buffer bytes(brem::Bytes(request.data, request.size));
    brem::BufferWriter answer(response.data, response.size);
    LOG.info("calling PassThrough...");
    const VOX_STATUS status = platform.PassThrough(plugin, bytes, answer);

    response.size = LOG.conclude(LogLevel::Debug, static_cast<uint16_t>(answer.position()), "voxaccess returned ",
                                 answer.position(), " bytes");
    return status == VOX_STATUS_SUCCESS ? LOG.succeed(STATUS_OK, "VOX returned success")
                                        : LOG.fail(STATUS_ERROR, "VOX returned an error: ", status);
}

} // namespace

ravoStatus ravoPassThroughInternal(brem::VoxAccess& platform, const ravoBinary* request, const ravoClassInfo* classInfo,
                                   ravoBinary* response) noexcept
{
    return Guarded(FUNCTION, {ANSWER_TOO_LONG, STANDARD_HANDLERS}, [&]() -> ravoStatus {
        LOG.info("called");
        if (!request)
            return LOG.refuseNull("request");
        LOG.info("request size=", request->size);
        if (!classInfo)
            return LOG.refuseNull("classInfo");
        if (!response)
            return LOG.fail(STATUS_INVALID_PARAM, "response in NULL. Status: STATUS_INVALID_PARAM");
        LOG.info("expected response size: ", response->size);
        return passThrough(platform, *request, *classInfo, *response);
    });
}
