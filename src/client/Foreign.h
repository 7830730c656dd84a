#pragma once

#include "client/Handlers.h"

/// Stands for an exception of Microsoft's compiler, of which nothing more can be told.
struct ForeignException : std::exception {};

/// Runs a call into the application or the proxy library. An exception of Microsoft's compiler would pass our
/// handlers and destructors unseen, so it stops here and goes on as ForeignException; its object is never destroyed.
/// Our own compiler's exceptions pass, and so do faults such as an access violation.
///
/// `call` must hold nothing that has a destructor.
ravoStatus CallForeign(Work call);
