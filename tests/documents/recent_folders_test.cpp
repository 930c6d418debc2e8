// The folders the panels last used, kept for later runs in the configuration folder.
#include "tests/platform/storage/StorageTestSupport.h"

#include "documents/RecentFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class RecentFoldersTest : public testing::Test {
protected:
	void SetUp() override
	{
		const char* config = std::getenv("XDG_CONFIG_HOME");
		fConfig = config != nullptr ? config : "";
		const char* home = std::getenv("HOME");
		fHome = home != nullptr ? home : "";
		setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
	}

	void TearDown() override
	{
		setenv("XDG_CONFIG_HOME", fConfig.c_str(), 1);
		setenv("HOME", fHome.c_str(), 1);
	}

	static std::string Read(const std::string& path)
	{
		std::ifstream in(path);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}

	storage_test::ScratchDir scratch;

private:
	std::string fConfig;
	std::string fHome;
};

} // namespace

TEST_F(RecentFoldersTest, EachKindKeepsItsFolderInTheConfigurationFolder)
{
	EXPECT_EQ(RecentFolders::SettingsPath(), scratch / "config/quorin-tag-editor/folders");
	EXPECT_EQ(RecentFolders::Get("Tag"), "");

	RecentFolders::Set("Tag", "/data/tag files");
	RecentFolders::Set("Language", "/data/words");
	RecentFolders::Set("Tag", "/data/other tags");
	EXPECT_EQ(RecentFolders::Get("Tag"), "/data/other tags");
	EXPECT_EQ(RecentFolders::Get("Language"), "/data/words");
	// What a later run reads.
	EXPECT_EQ(Read(RecentFolders::SettingsPath()),
		"Language=/data/words\nTag=/data/other tags\n");
}

TEST_F(RecentFoldersTest, WithoutAWritableConfigurationFolderNothingIsRemembered)
{
	// A file where the folder would be: nothing can be made inside it.
	storage_test::WriteBytes(scratch / "config", "not a folder");
	RecentFolders::Set("Tag", "/data");
	EXPECT_EQ(RecentFolders::Get("Tag"), "");
	EXPECT_EQ(Read(scratch / "config"), "not a folder");

	// A relative configuration folder is no configuration folder: the one in the home
	// folder stands.
	setenv("XDG_CONFIG_HOME", "relative", 1);
	setenv("HOME", scratch.Path().c_str(), 1);
	EXPECT_EQ(RecentFolders::SettingsPath(), scratch / ".config/quorin-tag-editor/folders");
	unsetenv("HOME");
	EXPECT_EQ(RecentFolders::SettingsPath(), "");
	RecentFolders::Set("Tag", "/data");
	EXPECT_EQ(RecentFolders::Get("Tag"), "");
}
