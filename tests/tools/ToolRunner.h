// Runs quorin-datafile in a scratch folder of its own, as a user runs it, for the tests of the
// conversion subcommands.
#ifndef QUORIN_TOOL_RUNNER_H
#define QUORIN_TOOL_RUNNER_H

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Makes a new folder under /tmp for each test and removes it afterwards; the names given to
// PathOf, Exists and Write lie within it. Run passes a command line to the shell with both output
// streams sent to files there, then returns their text with the exit code. It does not change the
// working directory, so files meant for the scratch folder need the full paths from PathOf or
// Write.
class ToolRunner : public testing::Test {
public:
	struct Result {
		int exitCode;
		std::string out;
		std::string err;
	};

	void SetUp() override
	{
		// mkdtemp replaces the X's in place, so this must be a writable array.
		char pattern[] = "/tmp/quorin-convert-XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		fFolder = pattern;
	}

	void TearDown() override
	{
		std::string command = "rm -rf '" + fFolder + "'";
		ASSERT_EQ(system(command.c_str()), 0);
	}

	std::string PathOf(const std::string& name) const { return fFolder + "/" + name; }

	bool Exists(const std::string& name) const { return access(PathOf(name).c_str(), F_OK) == 0; }

	std::string Write(const std::string& name, const std::string& bytes) const
	{
		// The temporary stream closes at the end of this statement, so the bytes are written
		// before the path is returned.
		std::ofstream(PathOf(name), std::ios::binary) << bytes;
		return PathOf(name);
	}

	static std::string ReadAll(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}

	Result Run(const std::vector<std::string>& arguments) const
	{
		std::string out = PathOf(".stdout");
		std::string err = PathOf(".stderr");
		std::string command = QUORIN_BINARY_DIR "/tools/quorin-datafile";
		for (const std::string& argument : arguments)
			command += " '" + argument + "'";
		command += " >'" + out + "' 2>'" + err + "'";
		int status = system(command.c_str());
		// Braced initializers are evaluated in order, and both files are read before they are
		// unlinked.
		Result result { WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err) };
		unlink(out.c_str());
		unlink(err.c_str());
		return result;
	}

private:
	std::string fFolder;
};

#endif
