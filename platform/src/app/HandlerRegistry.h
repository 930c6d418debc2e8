// Process-wide table of live handlers and loopers, by token. Messengers address their targets
// through it, so that a target that is gone is noticed instead of dereferenced.
#ifndef PLATFORM_HANDLER_REGISTRY_H
#define PLATFORM_HANDLER_REGISTRY_H

#include <support/SupportDefs.h>

#include <vector>

class BHandler;
class BLooper;
class BMessage;

namespace platform {

int32 register_handler(BHandler* handler);
void unregister_handler(int32 token);
void register_looper(int32 token, BLooper* looper);
void unregister_looper(int32 token);

// Lookups for the GUI thread, which is the only one that destroys handlers.
BHandler* find_handler(int32 token);
BLooper* find_looper(int32 token);
std::vector<BLooper*> live_loopers();

// Posts a copy of `message` to the handler `handlerToken` (0: the looper itself) in the looper
// `looperToken`, holding the table's lock so that neither can go away meanwhile. B_BAD_PORT_ID
// when the looper is gone, B_BAD_HANDLER when the handler is gone or has moved elsewhere.
status_t post_to(int32 looperToken, int32 handlerToken, BMessage* message, BHandler* replyTo);

} // namespace platform

#endif
