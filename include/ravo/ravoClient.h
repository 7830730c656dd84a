/*
 * ravoClient.dll: manages a platform's feature permits. C99 or C++, 64-bit Windows.
 *
 * Threads. Any thread may call any function; the library starts none. The functions that reach the firmware
 * (ravoInit, the two installs, ravoGetPermitInfo, ravoGetPlatformInfo, ravoPassThrough) run one at a time in a
 * process: while one runs, another thread's call returns STATUS_IN_PROGRESS at once. The other functions are never
 * refused. With the COM server (UseQuelServer = 1, the default) the firmware cannot be reached from a thread of the
 * multithreaded apartment. Do not call the library from DllMain, and do not unload it while a call is running.
 *
 * Errors. No exception leaves a function. The log tells the cause of a failure; it is "ravoClient.log" in
 * "%LOCALAPPDATA%\Orvane\Ravo Client" unless the settings say otherwise. A log that cannot be written fails the call.
 * STATUS_ERROR with no log at all points to a configuration file that does not parse: the file names the log.
 *
 * Memory. What the library hands out goes back to the matching ravoDestroy function, before the library is unloaded.
 * What the caller passes in stays the caller's, and is not used after the call.
 */
#ifndef RAVO_CLIENT_H
#define RAVO_CLIENT_H

#include <stddef.h>
#include <stdint.h>

/* Several records end in an array that runs on past them: standard in C, an extension in C++. */
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#ifdef _MSC_VER
#pragma warning(push)
#pragma warning(disable : 4200)
#endif

/* The settings of a call: see <ravo/Config.h>. Null, which is all that C can pass, means the configuration file
 * "ravoProxy.conf" beside the library and the built-in defaults. The chipset lists and the way to the firmware
 * (UseQuelServer, attempts, time-outs) are those of the first call that finds the platform, until unloading. */
#ifdef __cplusplus
namespace ravoUtils {
class Config;
}
typedef ravoUtils::Config ravoConfig;
extern "C" {
#else
typedef struct ravoConfig ravoConfig;
#endif

/* ---- Statuses ---------------------------------------------------------------------------------------------------- */

/* One of the values below, or a status of the proxy library that is passed through unchanged. */
typedef uint32_t ravoStatus;

enum {
    STATUS_OK = 0,
    STATUS_ERROR = 2,                     /* Any failure without a code of its own. */
    STATUS_INVALID_PARAM = 3,             /* A required pointer is null, or a message is longer than its buffer. */
    STATUS_CONFIG_ERROR = 4,              /* A setting is missing or invalid. */
    STATUS_MISSING_VOX = 5,               /* The firmware cannot be reached. */
    STATUS_UNSUPPORTED_PLATFORM = 6,      /* The chipset is on none of the configured lists. */
    STATUS_INVALID_CAID = 9,              /* The server rejected the caid during a recovery. */
    RAVO_STATUS_INVALID_BUFFER_SIZE = 14, /* The pass-through's answer does not fit the response. */
    STATUS_IN_PROGRESS = 15,              /* Another thread's call is using the firmware; try again later. */
    STATUS_NEED_SUBSEQUENT_CALL = 18      /* The buffer holds a message for the server. */
};

/* WARNING: <ntstatus.h> defines a macro STATUS_INVALID_BUFFER_SIZE with another value, 0xC0000206. In a file that
 * includes it, before or after this header, that name is Windows': write RAVO_STATUS_INVALID_BUFFER_SIZE. */
#ifdef STATUS_INVALID_BUFFER_SIZE
#pragma message("STATUS_INVALID_BUFFER_SIZE is <ntstatus.h>'s here; ravoClient's is RAVO_STATUS_INVALID_BUFFER_SIZE")
#else
enum { STATUS_INVALID_BUFFER_SIZE = RAVO_STATUS_INVALID_BUFFER_SIZE };
#endif

/* The errors of ravoGetPermitAttribute. */
enum { STATUS_ATTRIBUTE_NOT_SUPPORTED = -1, STATUS_PERMIT_NOT_FOUND = -2, STATUS_GENERIC_ERROR = -3 };

/* ---- Records ----------------------------------------------------------------------------------------------------- */

typedef struct ravoVersion {
    uint16_t format; /* Always 1. */
    char text[128];  /* The version, terminated and filled with zeros. */
} ravoVersion;

/* A block of bytes. Allocate sizeof(ravoBinary) + size. */
typedef struct ravoBinary {
    uint16_t size;
    uint8_t data[];
} ravoBinary;

/* A licensing message on its way. Allocate sizeof(ravoMessageBuffer) + capacity; the direct install uses 8188. */
typedef struct ravoMessageBuffer {
    uint16_t length;   /* The bytes of the message; 0 means none. */
    uint16_t capacity; /* The bytes that data can hold. The library never changes it. */
    uint8_t data[];
} ravoMessageBuffer;

/* A licensing plug-in of the firmware. Class 0 is the chipset's, class 2 the CPU's. */
typedef struct ravoClassInfo {
    uint16_t classId;
    uint16_t subClassId;
} ravoClassInfo;

#define RAVO_NEW_PERMIT 0xFFFFFFFFu

/* The permit to install. Neither subClassId nor permitId is sent: the firmware picks the permit by its class. */
typedef struct ravoPermitInfoDescriptor {
    ravoClassInfo permitClassInfo;
    uint32_t permitId;      /* RAVO_NEW_PERMIT creates a permit; any other value asks for an exchange. */
    uint8_t deletionPeriod; /* Sent to firmware that speaks the fourth family's commands. */
    uint8_t featureFlags;
    uint8_t period; /* Sent to firmware of the second and third families. */
} ravoPermitInfoDescriptor;

typedef struct ravoPlatformInfo {
    uint16_t deviceIdJev; /* The PCI device identifier of the chipset's hub; 0 on the oldest family. */
    uint32_t cpuComplexId;
    uint8_t pluginCount;
    ravoClassInfo plugins[];
} ravoPlatformInfo;

/* An installed permit. Read it with ravoGetPermitAttribute, and pass the pointer as you got it: a copy is unknown. */
#pragma pack(push, 1)
typedef struct ravoPermitInfo {
    uint32_t permitId;
    uint16_t classId;
    uint32_t permitType;
    uint32_t serverSeconds;
    uint32_t serverFraction;
    uint32_t activationSeconds;
    uint32_t activationFraction;
    uint8_t executionTimeOption;
    uint8_t expirationOption;
    uint8_t reserved[2];
    uint32_t permitAttribute;
} ravoPermitInfo;
#pragma pack(pop)

typedef struct ravoPermitInfoArray {
    uint8_t count;
    ravoPermitInfo* permitInfo[];
} ravoPermitInfoArray;

/* The attributes of a permit. There is no attribute 4. What the flags and states mean is up to the firmware. */
enum ravoAttributeId {
    RAVO_ATTRIBUTE_PERMIT_ID = 0,
    RAVO_ATTRIBUTE_CLASS_ID = 1,
    RAVO_ATTRIBUTE_EXPIRATION = 2,
    RAVO_ATTRIBUTE_TYPE_BIT_31 = 3, /* These four are 0 or 1. */
    RAVO_ATTRIBUTE_TYPE_BIT_29 = 5,
    RAVO_ATTRIBUTE_TYPE_BIT_28 = 6,
    RAVO_ATTRIBUTE_TYPE_BIT_27 = 7,
    RAVO_ATTRIBUTE_STATE = 8, /* 0 to 4, or -1 for a state without a number. */
    RAVO_ATTRIBUTE_STATE_BIT_16 = 9
};

/* The progress of an install. M1 to M5 are the transaction's messages; M2, M2.2 and M4 go to the server.
 *
 *   a full transaction   0 1 2 [3 4] 5 6 7 8 9 10     [3 4] only with a key exchange
 *   a short one          0 1 2 [3 4] 5 6
 *   a recovery           8 9 10
 *
 * No stage follows the last step: the install's status tells how it ended. */
enum ravoStage {
    RAVO_STAGE_SENDING_M1 = 0,
    RAVO_STAGE_M2_PRODUCED = 1,
    RAVO_STAGE_M2_READY = 2,
    RAVO_STAGE_M2_1_RECEIVED = 3,
    RAVO_STAGE_M2_2_READY = 4,
    RAVO_STAGE_M3_RECEIVED = 5,
    RAVO_STAGE_SENDING_M3 = 6,
    RAVO_STAGE_M4_PRODUCED = 7,
    RAVO_STAGE_M4_READY = 8,
    RAVO_STAGE_M5_RECEIVED = 9,
    RAVO_STAGE_SENDING_M5 = 10
};

/* Is told each ravoStage, on the calling thread. It may call the library's queries. A C++ exception that leaves it
 * ends the install with STATUS_ERROR. */
typedef void (*ravoCallback)(int32_t stage);

/* ---- Functions --------------------------------------------------------------------------------------------------- */

/* Returns the library's version. Never fails and is never refused. */
ravoVersion ravoGetClientVersion(void);

/* Prepares the platform; call it before installing permits. The older families need nothing. Newer firmware that
 * lacks its group certificates is sent them, after which the call pauses for 15 seconds. Firmware that needs a new
 * group key gets one through the proxy library, with the credential in the setting MosaRekeyLicense; a transaction
 * that was cut off is finished first, if the renewal's class and size allow it (see ravoPermitInstall).
 *
 *   config  May be null.
 *
 * Returns STATUS_OK, STATUS_ERROR, STATUS_CONFIG_ERROR, STATUS_MISSING_VOX, STATUS_UNSUPPORTED_PLATFORM,
 * STATUS_IN_PROGRESS, any status of the proxy's ravoCaidProtect, or 5 to 8 from its ravoMessage. */
ravoStatus ravoInit(ravoConfig* config);

/* Installs a permit. The library carries the messages to the licensing server through the proxy library.
 *
 * If the firmware holds a transaction that was cut off, the call tries to finish that one INSTEAD. STATUS_OK then means
 * only that it is finished: another permit takes a further call. A recovery is known by its first stage, which is
 * RAVO_STAGE_M4_READY. It asks with this call's class and sizes the reply's room by this call's capability, so repeat
 * the descriptor and capability that were cut off: a smaller request can fail with STATUS_MISSING_VOX every time.
 *
 *   caid                  The caller's credential, from the proxy's ravoCaidProtect.
 *   permitInfoDescriptor  Which permit.
 *   permitCapability      Its capability descriptor record, header included.
 *   payload1, payload2    Go to the proxy with M2 and M2.2, and with M4. May be null.
 *   callbackFunction      May be null.
 *   config                May be null. Also goes to the proxy.
 *   reserved              Not read.
 *
 * Returns STATUS_OK, STATUS_ERROR (always on the oldest family), STATUS_INVALID_PARAM, STATUS_CONFIG_ERROR,
 * STATUS_MISSING_VOX, STATUS_UNSUPPORTED_PLATFORM, STATUS_INVALID_CAID, STATUS_IN_PROGRESS, or any status of the
 * proxy's ravoMessage. */
ravoStatus ravoPermitInstall(void* caid, const ravoPermitInfoDescriptor* permitInfoDescriptor,
                             const ravoBinary* permitCapability, const ravoBinary* payload1, const ravoBinary* payload2,
                             ravoCallback callbackFunction, ravoConfig* config, uint8_t reserved);

/* Installs a permit, one message a call; the caller carries the messages. Start with message->length 0. While the
 * result is STATUS_NEED_SUBSEQUENT_CALL, send the buffer's message to the server, put its answer into the buffer,
 * and call again with the same descriptor and capability. The library keeps nothing between the calls.
 *
 * A transaction that was cut off comes first, and all that ravoPermitInstall says of a recovery holds here too.
 *
 *   message  In and out. A call that fails leaves it as it was, unless the callback throws once the next message is
 *            in it.
 *   payload  Not used. May be null.
 *   The other arguments are those of ravoPermitInstall.
 *
 * Returns STATUS_NEED_SUBSEQUENT_CALL, STATUS_OK, STATUS_ERROR (also for a message that is not recognised or does not
 * fit, and on the oldest family for all but an M5), STATUS_INVALID_PARAM (also for a length above the capacity),
 * STATUS_CONFIG_ERROR, STATUS_MISSING_VOX, STATUS_UNSUPPORTED_PLATFORM or STATUS_IN_PROGRESS. */
ravoStatus ravoPermitInstallIndirect(ravoMessageBuffer* message, const ravoPermitInfoDescriptor* permitInfoDescriptor,
                                     const ravoBinary* permitCapability, const ravoBinary* payload,
                                     ravoCallback callbackFunction, ravoConfig* config, uint8_t reserved);

/* Lists the installed permits. On the second and third families the list can be short under STATUS_OK: when the
 * extended query for the plug-ins is lost, the plain one takes its place, and that names two plug-ins at most.
 *
 *   permitInfoArray  Receives the list, also an empty one, for ravoDestroyPermitInfo. Written only on success.
 *
 * Returns STATUS_OK, STATUS_ERROR (also for a bad setting, and always on the oldest family), STATUS_INVALID_PARAM,
 * STATUS_MISSING_VOX, STATUS_UNSUPPORTED_PLATFORM or STATUS_IN_PROGRESS. */
ravoStatus ravoGetPermitInfo(ravoPermitInfoArray** permitInfoArray);

/* Reads one ravoAttributeId of a permit in a list that has not been destroyed.
 *
 * Returns the value, STATUS_ATTRIBUTE_NOT_SUPPORTED, STATUS_PERMIT_NOT_FOUND or STATUS_GENERIC_ERROR. Mind that -1 is
 * also a value of RAVO_ATTRIBUTE_STATE, and that a permit identifier with its top bit set comes out negative. */
int32_t ravoGetPermitAttribute(const ravoPermitInfo* permitInfo, uint32_t attributeId);

/* Returns a permit's capability descriptor record, which lives as long as the permit's list, or null on failure. */
const ravoBinary* ravoGetPermitInfoCapability(const ravoPermitInfo* permitInfo);

/* Releases a list with its permits and capabilities.
 *
 * Returns STATUS_OK, STATUS_INVALID_PARAM, or STATUS_ERROR; a pointer that is not a live list releases nothing. */
ravoStatus ravoDestroyPermitInfo(ravoPermitInfoArray* permitInfoArray);

/* Tells the chipset and the firmware's licensing plug-ins.
 *
 *   platformInfo  Receives the record, for ravoDestroyPlatformInfo. Written only on success.
 *
 * Returns STATUS_OK, STATUS_INVALID_PARAM, STATUS_IN_PROGRESS, or STATUS_ERROR for every other failure, an unknown
 * chipset and unreachable firmware included. */
ravoStatus ravoGetPlatformInfo(ravoPlatformInfo** platformInfo);

/* Releases a platform record.
 *
 * Returns STATUS_OK, STATUS_INVALID_PARAM, or STATUS_ERROR; a pointer that is not a live record releases nothing. */
ravoStatus ravoDestroyPlatformInfo(ravoPlatformInfo* platformInfo);

/* Sends a raw request to a licensing plug-in and returns its raw answer.
 *
 *   request    May be empty.
 *   classInfo  Which plug-in.
 *   response   Its size is the room on entry, and the length of the answer on success. When the firmware refuses the
 *              request the size becomes 0; every other failure leaves it as it was.
 *
 * Returns STATUS_OK, STATUS_ERROR (always on the oldest family), STATUS_INVALID_PARAM, STATUS_CONFIG_ERROR,
 * STATUS_MISSING_VOX, STATUS_UNSUPPORTED_PLATFORM, STATUS_INVALID_BUFFER_SIZE or STATUS_IN_PROGRESS. */
ravoStatus ravoPassThrough(const ravoBinary* request, const ravoClassInfo* classInfo, ravoBinary* response);

/* ---- Layout checks: an error here means that the compiler packs these records otherwise than the library -------- */

#define RAVO_CHECK(name, condition) typedef char ravoLayoutOf##name[(condition) ? 1 : -1]
RAVO_CHECK(Version, sizeof(ravoVersion) == 130 && offsetof(ravoVersion, text) == 2);
RAVO_CHECK(Binary, sizeof(ravoBinary) == 2 && offsetof(ravoBinary, data) == 2);
RAVO_CHECK(MessageBuffer, offsetof(ravoMessageBuffer, capacity) == 2 && offsetof(ravoMessageBuffer, data) == 4);
RAVO_CHECK(ClassInfo, sizeof(ravoClassInfo) == 4 && offsetof(ravoClassInfo, subClassId) == 2);
RAVO_CHECK(Descriptor, sizeof(ravoPermitInfoDescriptor) == 12 && offsetof(ravoPermitInfoDescriptor, permitId) == 4 &&
                           offsetof(ravoPermitInfoDescriptor, deletionPeriod) == 8 &&
                           offsetof(ravoPermitInfoDescriptor, period) == 10);
RAVO_CHECK(PlatformInfo, sizeof(ravoPlatformInfo) == 12 && offsetof(ravoPlatformInfo, cpuComplexId) == 4 &&
                             offsetof(ravoPlatformInfo, pluginCount) == 8 && offsetof(ravoPlatformInfo, plugins) == 10);
RAVO_CHECK(PermitInfo, sizeof(ravoPermitInfo) == 34 && offsetof(ravoPermitInfo, permitType) == 6 &&
                           offsetof(ravoPermitInfo, expirationOption) == 27 &&
                           offsetof(ravoPermitInfo, permitAttribute) == 30);
RAVO_CHECK(PermitInfoArray, sizeof(ravoPermitInfoArray) == 8 && offsetof(ravoPermitInfoArray, permitInfo) == 8);
#undef RAVO_CHECK

#ifdef __cplusplus
}
#endif

#ifdef _MSC_VER
#pragma warning(pop)
#endif
#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif

#endif
