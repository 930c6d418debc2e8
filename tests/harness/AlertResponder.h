// Answering alerts in tests without showing them: while a ScriptedAlerts lives, every
// BAlert::Go is written down and answered from a list, then with the alert's default (last)
// button once the list is used up. The responder that was set before comes back at the end of
// the scope.
#ifndef QUORIN_ALERT_RESPONDER_H
#define QUORIN_ALERT_RESPONDER_H

#include <interface/Alert.h>

#include <deque>
#include <utility>
#include <vector>

namespace quorin_test {

class ScriptedAlerts {
public:
	explicit ScriptedAlerts(std::deque<int32> answers = {}) : fAnswers(std::move(answers))
	{
		fPrevious = BAlert::SetTestResponder([this](const AlertRecord& record) {
			records.push_back(record);
			if (fAnswers.empty())
				return static_cast<int32>(record.buttons.size()) - 1;
			int32 answer = fAnswers.front();
			fAnswers.pop_front();
			return answer;
		});
	}

	~ScriptedAlerts() { BAlert::SetTestResponder(std::move(fPrevious)); }

	std::vector<AlertRecord> records;

private:
	ScriptedAlerts(const ScriptedAlerts&) = delete;
	ScriptedAlerts& operator=(const ScriptedAlerts&) = delete;

	std::deque<int32> fAnswers;
	BAlert::TestResponder fPrevious;
};

} // namespace quorin_test

#endif
