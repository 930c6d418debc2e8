/*
 * Maps integer tokens to live handlers and loopers, so that the token of a destroyed object finds
 * nothing. One mutex guards both maps and the token counter. A looper appears in both maps, under
 * the token it received as a handler. The find functions release the mutex before the caller uses
 * the pointer, whereas post_to keeps it until the message is queued.
 */
#include "app/HandlerRegistry.h"

#include <app/Handler.h>
#include <app/Looper.h>

#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

struct Registry {
	std::mutex lock;
	// Starts at 1 because 0 means "no handler" in reply targets and "the looper itself" in
	// post_to.
	int32 nextToken = 1;
	std::unordered_map<int32, BHandler*> handlers;
	std::unordered_map<int32, BLooper*> loopers;
};

// Never destroyed: handlers that are static objects may unregister after other statics died.
Registry& registry()
{
	static Registry* instance = new Registry;
	return *instance;
}

} // namespace

int32 register_handler(BHandler* handler)
{
	Registry& table = registry();
	std::lock_guard<std::mutex> guard(table.lock);
	int32 token = table.nextToken++;
	table.handlers.emplace(token, handler);
	return token;
}

void unregister_handler(int32 token)
{
	Registry& table = registry();
	std::lock_guard<std::mutex> guard(table.lock);
	table.handlers.erase(token);
}

void register_looper(int32 token, BLooper* looper)
{
	Registry& table = registry();
	std::lock_guard<std::mutex> guard(table.lock);
	table.loopers[token] = looper;
}

void unregister_looper(int32 token)
{
	Registry& table = registry();
	std::lock_guard<std::mutex> guard(table.lock);
	table.loopers.erase(token);
}

BHandler* find_handler(int32 token)
{
	Registry& table = registry();
	std::lock_guard<std::mutex> guard(table.lock);
	auto found = table.handlers.find(token);
	return found != table.handlers.end() ? found->second : nullptr;
}

BLooper* find_looper(int32 token)
{
	Registry& table = registry();
	std::lock_guard<std::mutex> guard(table.lock);
	auto found = table.loopers.find(token);
	return found != table.loopers.end() ? found->second : nullptr;
}

// Returns a snapshot in no particular order, so callers can loop over it without holding the
// mutex.
std::vector<BLooper*> live_loopers()
{
	Registry& table = registry();
	std::lock_guard<std::mutex> guard(table.lock);
	std::vector<BLooper*> loopers;
	loopers.reserve(table.loopers.size());
	for (const auto& entry : table.loopers)
		loopers.push_back(entry.second);
	return loopers;
}

status_t post_to(int32 looperToken, int32 handlerToken, BMessage* message, BHandler* replyTo)
{
	Registry& table = registry();
	std::lock_guard<std::mutex> guard(table.lock);
	auto looper = table.loopers.find(looperToken);
	if (looper == table.loopers.end())
		return B_BAD_PORT_ID;
	BHandler* target = nullptr;
	if (handlerToken != 0) {
		auto handler = table.handlers.find(handlerToken);
		// A handler that now belongs to another looper is refused here, under the same lock that
		// found it.
		if (handler == table.handlers.end() || handler->second->Looper() != looper->second)
			return B_BAD_HANDLER;
		target = handler->second;
	}
	return looper->second->PostMessage(message, target, replyTo);
}

} // namespace platform
