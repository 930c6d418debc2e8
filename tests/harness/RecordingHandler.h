// Handlers, views and windows that write down every message that reaches MessageReceived:
// who got it, its code, whether it was the looper's current message, and a copy.
#ifndef QUORIN_RECORDING_HANDLER_H
#define QUORIN_RECORDING_HANDLER_H

#include <app/Handler.h>
#include <app/Looper.h>
#include <app/Message.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorin_test {

struct Delivery {
	std::string receiver;
	uint32 what;
	bool wasCurrent;
	BMessage message;
};

using DeliveryLog = std::vector<Delivery>;

inline std::vector<uint32> codes(const DeliveryLog& log)
{
	std::vector<uint32> result;
	for (const Delivery& delivery : log)
		result.push_back(delivery.what);
	return result;
}

inline std::vector<std::string> receivers(const DeliveryLog& log)
{
	std::vector<std::string> result;
	for (const Delivery& delivery : log)
		result.push_back(delivery.receiver);
	return result;
}

// `Base` is BHandler or one of its subclasses. Codes in `handled` stop here; all others are
// passed on to Base::MessageReceived after being recorded.
template <typename Base>
class Recording : public Base {
public:
	template <typename... Args>
	explicit Recording(DeliveryLog* log, Args&&... args)
		: Base(std::forward<Args>(args)...), fLog(log)
	{
	}

	void Handle(uint32 what) { fHandled.insert(what); }

	void MessageReceived(BMessage* message) override
	{
		BLooper* looper = this->Looper();
		const char* name = this->Name();
		fLog->push_back(Delivery{name != nullptr ? name : "", message->what,
			looper != nullptr && looper->CurrentMessage() == message, *message});
		if (fHandled.count(message->what) == 0)
			Base::MessageReceived(message);
	}

private:
	DeliveryLog* fLog;
	std::set<uint32> fHandled;
};

using RecordingHandler = Recording<BHandler>;

} // namespace quorin_test

#endif
