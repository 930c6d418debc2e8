// Test main for GUI tests: one application object for the whole run, offscreen unless the
// caller chose a platform.
#include "tests/harness/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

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
	// The editor keeps its settings in the configuration folder: tests use one of their own,
	// never the user's.
	std::string config = (std::filesystem::temp_directory_path() / "quorin-gui-config-XXXXXX");
	if (mkdtemp(config.data()) != nullptr)
		setenv("XDG_CONFIG_HOME", config.c_str(), 1);
	testing::InitGoogleTest(&argc, argv);
	int result = 0;
	{
		quorin_test::TestApplication application;
		result = RUN_ALL_TESTS();
	}
	std::error_code error;
	std::filesystem::remove_all(config, error);
	return result;
}
