#pragma once

#include "socket/HttpRequest.h"

/// Sends the request from a thread of its own, which also calls `callback` (if any) with the reply. There is no
/// time-out, and no call when the host's name cannot be resolved. Screens use `PendingRequest` instead.
void startHttpWorker(HttpRequest request, HttpCallback callback);

/// Abandons every request in flight and waits for their threads. No callback of theirs runs afterwards.
void stopHttpWorkers();
