#ifndef RAVO_CLIENT_H
#define RAVO_CLIENT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ravoVersion {
    uint16_t format; /* Always 1. */
    char text[128];  /* The version, terminated and filled with zeros. */
} ravoVersion;

/* Returns the library's version. Never fails and never waits for another call. */
ravoVersion ravoGetClientVersion(void);

#ifdef __cplusplus
}
#endif

#endif
