#pragma once

#include "socket/HttpRequest.h"

/// Sends the request from a thread of its own, which also calls `callback` (if any) with the reply. There is no
/// time-out, and no call when the host's name cannot be resolved. Screens use `PendingRequest` instead.
void startHttpWorker(HttpRequest request, HttpCallback callback);

/// What a whole reply, read to the end of the stream, tells the game: status 200 gives the parsed body, any other
/// status its error, and bytes that are not HTTP the broken network's.
HttpPostJsonObject parseHttpReply(std::string_view text);

/// Abandons every request in flight and waits for their threads. No callback of theirs runs afterwards.
void stopHttpWorkers();
