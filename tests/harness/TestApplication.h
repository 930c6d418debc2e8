// The application object of the GUI test binaries: one for the whole run, made by the shared
// test main. Tests can script its answers to quit requests.
#ifndef QUORIN_TEST_APPLICATION_H
#define QUORIN_TEST_APPLICATION_H

#include <app/Application.h>

#include <deque>

namespace quorin_test {

class TestApplication : public BApplication {
public:
	TestApplication();

	// Answers the next quit requests in this order; true once the list is used up.
	void SetQuitAnswers(std::deque<bool> answers) { fAnswers = answers; }
	int QuitRequests() const { return fQuitRequests; }
	void ResetQuitRequests() { fQuitRequests = 0; }

	bool QuitRequested() override;

private:
	std::deque<bool> fAnswers;
	int fQuitRequests = 0;
};

TestApplication* test_app();

} // namespace quorin_test

#endif
