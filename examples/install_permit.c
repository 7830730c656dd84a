/* Installs a chipset permit and reads it back. Run it with scripts/demo. */

#include <ravo/ravoClient.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* From ravoProxy.dll: an application makes its caid there. */
uint32_t ravoCaidProtect(const uint8_t* blob, void** caid);
uint32_t ravoCaidDestroy(void* caid);

static void check(const char* call, ravoStatus status)
{
    if (status != STATUS_OK) {
        fprintf(stderr, "%s failed with status %u\n", call, status);
        exit(EXIT_FAILURE);
    }
}

#define CHECK(call) check(#call, call)

static void showPlatform(void)
{
    ravoPlatformInfo* platform = NULL;
    CHECK(ravoGetPlatformInfo(&platform));
    printf("Platform: hub %04X, CPU complex %08X, plug-in classes", platform->deviceIdJev, platform->cpuComplexId);
    for (int i = 0; i < platform->pluginCount; ++i)
        printf(" %u", platform->plugins[i].classId);
    printf("\n");
    CHECK(ravoDestroyPlatformInfo(platform));
}

static void showStage(int32_t stage)
{
    printf(" %d", stage);
}

static void installPermit(void)
{
    /* In a real application the credential and the capability record come from whoever sells the permit. */
    static const uint8_t credential[] = {0, 0, 0, 0, 4, 0, 'd', 'e', 'm', 'o', 0, 0};
    static const uint8_t record[20] = {4, 0, 20, 0, /* subclass */ 0, 0, 0, 0, /* feature */ 7};
    const ravoPermitInfoDescriptor permit = {.permitClassInfo = {0, 0}, .permitId = RAVO_NEW_PERMIT};

    ravoBinary* capability = malloc(sizeof *capability + sizeof record);
    if (!capability)
        exit(EXIT_FAILURE);
    capability->size = sizeof record;
    memcpy(capability->data, record, sizeof record);

    void* caid = NULL;
    CHECK(ravoCaidProtect(credential, &caid));
    printf("Installing: stage");
    CHECK(ravoPermitInstall(caid, &permit, capability, NULL, NULL, showStage, NULL, 0));
    printf(", done\n");
    CHECK(ravoCaidDestroy(caid));
    free(capability);
}

static void listPermits(void)
{
    ravoPermitInfoArray* permits = NULL;
    CHECK(ravoGetPermitInfo(&permits));
    check("Reading the permit back", permits->count > 0 ? STATUS_OK : STATUS_ERROR);
    for (int i = 0; i < permits->count; ++i) {
        const int32_t id = ravoGetPermitAttribute(permits->permitInfo[i], RAVO_ATTRIBUTE_PERMIT_ID);
        const int32_t classId = ravoGetPermitAttribute(permits->permitInfo[i], RAVO_ATTRIBUTE_CLASS_ID);
        const ravoBinary* capability = ravoGetPermitInfoCapability(permits->permitInfo[i]);
        check("Reading a permit", id >= 0 && classId >= 0 && capability ? STATUS_OK : STATUS_ERROR);
        printf("Permit %d: class %d, capability of %u bytes\n", id, classId, capability->size);
    }
    CHECK(ravoDestroyPermitInfo(permits));
}

int main(void)
{
    printf("ravoClient %s\n", ravoGetClientVersion().text);
    CHECK(ravoInit(NULL));
    showPlatform();
    installPermit();
    listPermits();
    printf("Log: %s\\Orvane\\Ravo Client\\ravoClient.log\n", getenv("LOCALAPPDATA"));
    return EXIT_SUCCESS;
}
