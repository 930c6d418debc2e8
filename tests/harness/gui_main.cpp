// Test main for GUI tests: one application object for the whole run, offscreen unless the
// caller chose a platform.
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorin_test {

namespace {

TestApplication* sApplication = nullptr;

} // namespace

TestApplication::TestApplication()
	: BApplication("application/x-vnd.Quorin-GuiTests")
{
	sApplication = this;
}

bool TestApplication::QuitRequested()
{
	fQuitRequests++;
	if (fAnswers.empty())
		return true;
	bool answer = fAnswers.front();
	fAnswers.pop_front();
	return answer;
}

TestApplication* test_app()
{
	return sApplication;
}

} // namespace quorin_test

int main(int argc, char** argv)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	testing::InitGoogleTest(&argc, argv);
	quorin_test::TestApplication application;
	return RUN_ALL_TESTS();
}
