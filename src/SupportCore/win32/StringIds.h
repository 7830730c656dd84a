#pragma once

// Macros, because the resource compiler reads this file too.
#define IDS_UNKNOWN_SYSTEM_ERROR 101
