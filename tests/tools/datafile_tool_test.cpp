// The command-line tool run as a user runs it, on files written by the library and on
// damaged ones.
#include "tests/platform/storage/StorageTestSupport.h"

#include <app/Message.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// What a run of the tool leaves behind: its exit code, or -1 if it did not end by exiting, and the
// text of its two output streams. The DataFileTool fixture fills this in through the shell in Run,
// or through fork and execv in RunBounded when time and memory count. The tests write resource
// files into the fixture's folder from the message builders below, run check or dump on them, and
// compare the exit code, the error text and the parsed JSON.
struct ToolResult {
	int exitCode;
	std::string out;
	std::string err;
};

// A run of the tool held to a time limit: killed when it has not ended by then.
struct BoundedResult {
	ToolResult result;
	// When set, the child was killed, so exitCode is -1 and the output may be incomplete.
	bool timedOut;
	// Wall-clock time from just before the fork until the child has been reaped.
	double seconds;
	// Taken from ru_maxrss, which Linux reports in kilobytes.
	long peakKilobytes;
};

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string
// rather than as an error.
std::string ReadAll(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

// Gives each test its own folder under /tmp for input files and captured output. Run and
// RunBounded reuse the same two output files, so each result is read into strings before the next
// run truncates them.
class DataFileTool : public testing::Test {
public:
	void SetUp() override
	{
		// mkdtemp writes the final name over the X's, so the pattern must be a writable array.
		char pattern[] = "/tmp/quorin-tool-XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		fDirectory = pattern;
	}

	void TearDown() override
	{
		std::string command = "rm -rf '" + fDirectory + "'";
		ASSERT_EQ(system(command.c_str()), 0);
	}

	std::string PathOf(const char* name) const { return fDirectory + "/" + name; }

	// Runs the tool through the shell without a time limit, so it suits inputs on which the tool
	// is expected to end. The single quotes keep an argument with spaces in one piece.
	ToolResult Run(const std::vector<std::string>& arguments)
	{
		std::string out = PathOf("stdout.txt");
		std::string err = PathOf("stderr.txt");
		std::string command = QUORIN_BINARY_DIR "/tools/quorin-datafile";
		for (const std::string& argument : arguments)
			command += " '" + argument + "'";
		command += " >'" + out + "' 2>'" + err + "'";
		int status = system(command.c_str());
		ToolResult result;
		result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		result.out = ReadAll(out);
		result.err = ReadAll(err);
		return result;
	}

	// Starts the tool directly, with no shell between, so the process that is timed, killed and
	// measured is the tool itself. A run past the limit is killed and still reaped, which leaves
	// no child behind.
	BoundedResult RunBounded(const std::vector<std::string>& arguments, int limitSeconds)
	{
		std::string out = PathOf("stdout.txt");
		std::string err = PathOf("stderr.txt");
		std::string tool = QUORIN_BINARY_DIR "/tools/quorin-datafile";
		std::vector<char*> argv = {tool.data()};
		// execv takes pointers to writable characters, while the arguments are const. The copies
		// supply them and must not be changed once argv points into their buffers.
		std::vector<std::string> copies = arguments;
		for (std::string& argument : copies)
			argv.push_back(argument.data());
		// execv finds the end of the argument list by this null pointer.
		argv.push_back(nullptr);

		auto start = std::chrono::steady_clock::now();
		pid_t child = fork();
		if (child == 0) {
			int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			// Descriptors 1 and 2 stay open across execv, so the tool writes to the files without
			// knowing of them.
			dup2(outFd, 1);
			dup2(errFd, 2);
			execv(tool.c_str(), argv.data());
			// Reached only if execv fails. _exit skips the exit handlers and buffered output
			// inherited from the test process, and 127 differs from the codes the tests expect.
			_exit(127);
		}
		BoundedResult bounded = {};
		EXPECT_GT(child, 0);
		// Waits for the child's end, up to the limit.
		int pidFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
		EXPECT_GE(pidFd, 0) << strerror(errno);
		pollfd ended = {pidFd, POLLIN, 0};
		// poll returns 0 only when the time runs out; it takes milliseconds, so a limit of 5
		// becomes 5000.
		bounded.timedOut = poll(&ended, 1, limitSeconds * 1000) == 0;
		if (bounded.timedOut)
			kill(child, SIGKILL);
		close(pidFd);
		int status = 0;
		rusage usage = {};
		// Needed after a kill as well, to collect the ended child; unlike waitpid, it also returns
		// the resource usage of this one child.
		EXPECT_EQ(wait4(child, &status, 0, &usage), child);
		bounded.seconds = std::chrono::duration<double>(
			std::chrono::steady_clock::now() - start).count();
		bounded.peakKilobytes = usage.ru_maxrss;
		bounded.result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		bounded.result.out = ReadAll(out);
		bounded.result.err = ReadAll(err);
		return bounded;
	}

	// Writes a resource file with the given records under the given names (id in order).
	std::string WriteRecords(const char* fileName,
		const std::vector<std::pair<const char*, const BMessage*>>& records)
	{
		std::string path = PathOf(fileName);
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		EXPECT_EQ(file.InitCheck(), B_OK);
		BResources resources(&file, true);
		EXPECT_EQ(resources.InitCheck(), B_OK);
		// Ids count up from 0 in list order, so with a descriptor first and then two records named
		// "tags", those two get ids 1 and 2, as the expected message for that case says.
		int32 id = 0;
		for (const auto& [name, record] : records) {
			ssize_t size = record->FlattenedSize();
			// Flatten writes into memory the caller provides, so the buffer is made to the exact
			// size first.
			std::vector<char> buffer(static_cast<size_t>(size));
			EXPECT_EQ(record->Flatten(buffer.data(), size), B_OK);
			EXPECT_EQ(resources.AddResource(B_MESSAGE_TYPE, id++, buffer.data(),
				static_cast<size_t>(size), name), B_OK);
		}
		// Writes the added resources to the file, which must happen before the tool opens the
		// path.
		EXPECT_EQ(resources.Sync(), B_OK);
		return path;
	}

	// Stores the bytes exactly as given, for files that the resource library would not produce.
	// The temporary stream closes before the path is returned.
	std::string WriteBytes(const char* fileName, const std::string& bytes)
	{
		std::string path = PathOf(fileName);
		std::ofstream(path, std::ios::binary) << bytes;
		return path;
	}

	// Public because one of the damaged-file cases passes the folder itself to the tool.
	std::string fDirectory;
};

// The order of the fields matters: the dump test compares the list of names and reads
// case_sensitive at index 1 and version at index 5.
BMessage TagDescriptor()
{
	BMessage descriptor;
	descriptor.AddString("name", "HTML");
	descriptor.AddBool("case_sensitive", false);
	descriptor.AddString("doctype_name", "html");
	descriptor.AddString("doctype_version", "-//W3C//DTD HTML 4.01//EN");
	descriptor.AddString("doctype_DTD", "http://www.w3.org/TR/html4/strict.dtd");
	descriptor.AddFloat("version", 1.1f);
	descriptor.AddFloat("editor_version", 1.0f);
	return descriptor;
}

// Yields the fields name, pair_tag, type and attribute at indexes 0 to 3, which the dump test
// relies on; with no attributes the fourth field is absent. Type and count are not checked here,
// so tests can pass 7 or 65 to make a record that check must refuse.
BMessage TagRecord(const char* name, int32 type, int32 attributes)
{
	BMessage tag;
	tag.AddString("name", name);
	tag.AddBool("pair_tag", true);
	tag.AddInt32("type", type);
	for (int32 i = 0; i < attributes; i++) {
		BMessage attribute;
		attribute.AddString("name", ("attr" + std::to_string(i)).c_str());
		attribute.AddInt32("type", 1);
		// Adding twice under one name gives a single field with two values, not two fields.
		attribute.AddString("value", "left");
		attribute.AddString("value", "right");
		tag.AddMessage("attribute", &attribute);
	}
	return tag;
}

// The two "p" tags are added with "b" between them, yet a message groups values by name. The
// result is two fields: "p" with two values, then "b" with one.
BMessage Tags()
{
	BMessage tags;
	BMessage p = TagRecord("p", 1, 2);
	BMessage b = TagRecord("b", 0, 0);
	BMessage secondP = TagRecord("p", 2, 1);
	tags.AddMessage("p", &p);
	tags.AddMessage("b", &b);
	tags.AddMessage("p", &secondP);
	return tags;
}

BMessage LanguageDescriptor()
{
	BMessage descriptor;
	descriptor.AddString("name", "Perl");
	descriptor.AddBool("case_sensitive", true);
	descriptor.AddFloat("version", 2.5f);
	descriptor.AddFloat("editor_version", 1.0f);
	return descriptor;
}

// Puts the identification first and the words after it as values of one field, so in a dump the
// words are at field index 1. With an empty list that field is absent.
BMessage WordSet(int32 id, std::vector<const char*> words)
{
	BMessage wordSet;
	wordSet.AddInt32("wordset_identification", id);
	for (const char* word : words)
		wordSet.AddString("word", word);
	return wordSet;
}

// Identifications 0 and 3 show that the numbers need not be consecutive. The second set holds a
// word outside ASCII, which the dump must keep.
BMessage WordSets()
{
	BMessage wordSets;
	BMessage keywords = WordSet(0, {"if", "else", "while"});
	BMessage custom = WordSet(3, {"caf\xc3\xa9"});
	wordSets.AddMessage("wordset", &keywords);
	wordSets.AddMessage("wordset", &custom);
	return wordSets;
}

TEST_F(DataFileTool, ChecksValidFilesOfBothKinds)
{
	BMessage tagDescriptor = TagDescriptor();
	BMessage tags = Tags();
	std::string tagFile = WriteRecords("a.Tag",
		{{"Quorin_tag_data_file_descriptor", &tagDescriptor}, {"tags", &tags}});
	ToolResult result = Run({"check", tagFile});
	EXPECT_EQ(result.exitCode, 0) << result.err;
	// The kind is part of the output, so a tag file taken for a language file would fail here
	// despite exit code 0.
	EXPECT_NE(result.out.find("valid tag data file"), std::string::npos) << result.out;

	BMessage languageDescriptor = LanguageDescriptor();
	BMessage wordSets = WordSets();
	std::string languageFile = WriteRecords("a.Language",
		{{"Quorin_language_data_file_descriptor", &languageDescriptor},
			{"wordsets", &wordSets}});
	result = Run({"check", languageFile});
	EXPECT_EQ(result.exitCode, 0) << result.err;
	EXPECT_NE(result.out.find("valid language data file"), std::string::npos) << result.out;

	// Missing fields read as defaults in the editor, so they are no fault.
	BMessage sparse;
	BMessage emptyTags;
	result = Run({"check", WriteRecords("sparse.Tag",
		{{"Quorin_tag_data_file_descriptor", &sparse}, {"tags", &emptyTags}})});
	EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(DataFileTool, DumpShowsEveryFieldInOrderWithTypesAndValues)
{
	BMessage descriptor = TagDescriptor();
	BMessage tags = Tags();
	std::string path = WriteRecords("a.Tag",
		{{"Quorin_tag_data_file_descriptor", &descriptor}, {"tags", &tags}});
	ToolResult result = Run({"dump", path});
	ASSERT_EQ(result.exitCode, 0) << result.err;

	json dump = json::parse(result.out);
	EXPECT_EQ(dump["kind"], "tag data file");
	ASSERT_EQ(dump["resources"].size(), 2u);

	const json& first = dump["resources"][0];
	EXPECT_EQ(first["type"], "message");
	EXPECT_EQ(first["id"], 0);
	EXPECT_EQ(first["name"], "Quorin_tag_data_file_descriptor");
	const json& fields = first["record"]["fields"];
	std::vector<std::string> names;
	for (const json& field : fields)
		names.push_back(field["name"]);
	// The fields must appear in the order in which TagDescriptor added them.
	EXPECT_EQ(names, (std::vector<std::string>{"name", "case_sensitive", "doctype_name",
		"doctype_version", "doctype_DTD", "version", "editor_version"}));
	EXPECT_EQ(fields[1]["type"], "bool");
	EXPECT_EQ(fields[1]["values"][0], false);
	EXPECT_EQ(fields[5]["type"], "float");
	// The field holds a float, and 1.1f widened to double is about 1.10000002. Equality with 1.1
	// therefore requires the dump to write the short decimal form.
	EXPECT_EQ(fields[5]["values"][0].get<double>(), 1.1);

	const json& content = dump["resources"][1];
	EXPECT_EQ(content["name"], "tags");
	const json& tagFields = content["record"]["fields"];
	// Three tags but two fields, because both "p" records are values of one field.
	ASSERT_EQ(tagFields.size(), 2u);
	EXPECT_EQ(tagFields[0]["name"], "p");
	EXPECT_EQ(tagFields[0]["type"], "message");
	ASSERT_EQ(tagFields[0]["values"].size(), 2u);
	// Index 1 is the "p" added last, told apart from the first by its type 2 instead of 1.
	const json& secondP = tagFields[0]["values"][1];
	EXPECT_EQ(secondP["fields"][2]["name"], "type");
	EXPECT_EQ(secondP["fields"][2]["values"][0], 2);
	// Each attribute has the fields name, type and value, so index 2 is the field with both "left"
	// and "right".
	const json& attribute = secondP["fields"][3]["values"][0];
	EXPECT_EQ(attribute["fields"][2]["name"], "value");
	EXPECT_EQ(attribute["fields"][2]["values"], json::array({"left", "right"}));
}

TEST_F(DataFileTool, DumpOfLanguageFileKeepsUtf8Words)
{
	BMessage descriptor = LanguageDescriptor();
	BMessage wordSets = WordSets();
	std::string path = WriteRecords("a.Language",
		{{"Quorin_language_data_file_descriptor", &descriptor}, {"wordsets", &wordSets}});
	ToolResult result = Run({"dump", path});
	ASSERT_EQ(result.exitCode, 0) << result.err;
	json dump = json::parse(result.out);
	EXPECT_EQ(dump["kind"], "language data file");
	const json& sets = dump["resources"][1]["record"]["fields"][0]["values"];
	ASSERT_EQ(sets.size(), 2u);
	// The second set is the one with identification 3. Its word must come back from the parser as
	// the same UTF-8 bytes.
	EXPECT_EQ(sets[1]["fields"][1]["values"][0], "caf\xc3\xa9");
}

// One file that check must refuse. make runs inside the test, because the folder it writes to
// exists only after SetUp; reason is a part of the expected error line.
struct BadFile {
	const char* what;
	std::function<std::string(DataFileTool&)> make;
	const char* reason;
};

// Builds every faulty message first, then lists the cases that write them to files. Except where
// the content itself is absent, each record fault is paired with an otherwise valid partner, so
// the reason found is the one intended.
TEST_F(DataFileTool, CheckRejectsDamagedFilesWithOneLineReason)
{
	BMessage descriptor = TagDescriptor();
	BMessage tags = Tags();
	BMessage notTags;
	notTags.AddString("p", "not a record");
	BMessage badType = TagDescriptor();
	// The old field must go first, since the name is to carry a string where check expects a
	// float.
	badType.RemoveName("version");
	badType.AddString("version", "1.0");
	BMessage outOfRange;
	BMessage tagSeven = TagRecord("x", 7, 0);
	outOfRange.AddMessage("x", &tagSeven);
	BMessage badPosition;
	BMessage placed = TagRecord("x", 0, 0);
	placed.AddString("position", "first");
	badPosition.AddMessage("x", &placed);
	BMessage tooMany;
	// One attribute more than the 64 that check allows.
	BMessage bigTag = TagRecord("big", 0, 65);
	tooMany.AddMessage("big", &bigTag);
	BMessage languageDescriptor = LanguageDescriptor();
	BMessage badSet;
	BMessage nine = WordSet(9, {"x"});
	badSet.AddMessage("wordset", &nine);
	// WordSets already holds identifications 0 and 3, so the set added next has index 2 and
	// repeats the identification of set 0; both numbers appear in the expected message.
	BMessage repeatedSet = WordSets();
	BMessage secondKeywords = WordSet(0, {"again"});
	repeatedSet.AddMessage("wordset", &secondKeywords);

	// The lambdas that capture by reference use the messages above, so those must outlive the loop
	// that calls make.
	const std::vector<BadFile> cases = {
		{"empty file", [](DataFileTool& t) { return t.WriteBytes("empty.Tag", ""); },
			"no tag or language descriptor"},
		{"foreign bytes", [](DataFileTool& t) { return t.WriteBytes("x.Tag", "hello world"); },
			"not a resource file"},
		{"no content", [&](DataFileTool& t) {
			return t.WriteRecords("nc.Tag", {{"Quorin_tag_data_file_descriptor", &descriptor}});
		}, "\"tags\" is missing"},
		{"content of wrong shape", [&](DataFileTool& t) {
			return t.WriteRecords("ws.Tag",
				{{"Quorin_tag_data_file_descriptor", &descriptor}, {"tags", &notTags}});
		}, "expected message"},
		{"descriptor field of wrong type", [&](DataFileTool& t) {
			return t.WriteRecords("wt.Tag",
				{{"Quorin_tag_data_file_descriptor", &badType}, {"tags", &tags}});
		}, "\"version\" is string"},
		{"tag type out of range", [&](DataFileTool& t) {
			return t.WriteRecords("or.Tag",
				{{"Quorin_tag_data_file_descriptor", &descriptor}, {"tags", &outOfRange}});
		}, "type 7 is out of range"},
		{"tag position of wrong type", [&](DataFileTool& t) {
			return t.WriteRecords("bp.Tag",
				{{"Quorin_tag_data_file_descriptor", &descriptor}, {"tags", &badPosition}});
		}, "\"position\" is string"},
		{"65 attributes", [&](DataFileTool& t) {
			return t.WriteRecords("tm.Tag",
				{{"Quorin_tag_data_file_descriptor", &descriptor}, {"tags", &tooMany}});
		}, "more than 64"},
		{"word set identification 9", [&](DataFileTool& t) {
			return t.WriteRecords("ws.Language",
				{{"Quorin_language_data_file_descriptor", &languageDescriptor},
					{"wordsets", &badSet}});
		}, "identification 9"},
		{"word set identification used twice", [&](DataFileTool& t) {
			return t.WriteRecords("twice.Language",
				{{"Quorin_language_data_file_descriptor", &languageDescriptor},
					{"wordsets", &repeatedSet}});
		}, "word set 2: identification 0 is that of word set 0 too"},
		{"a second record of one name", [&](DataFileTool& t) {
			return t.WriteRecords("shadow.Tag",
				{{"Quorin_tag_data_file_descriptor", &descriptor}, {"tags", &tags},
					{"tags", &tags}});
		}, "two records named \"tags\" (ids 1 and 2)"},
		{"missing file", [](DataFileTool& t) { return t.PathOf("nothing.Tag"); },
			"no such file"},
		{"a directory", [](DataFileTool& t) { return t.fDirectory; }, "is a directory"},
	};
	for (const BadFile& bad : cases) {
		std::string path = bad.make(*this);
		ToolResult result = Run({"check", path});
		EXPECT_EQ(result.exitCode, 1) << bad.what;
		EXPECT_NE(result.err.find(bad.reason), std::string::npos) << bad.what << ": " << result.err;
		// Exactly one newline means the reason is a single line, with no second message after it.
		EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << bad.what;
	}
}

TEST_F(DataFileTool, WhatIsNoDataFileIsRefusedAtOnceWithinTimeAndMemory)
{
	// Each is refused without reading more than its first bytes: no wait for a writer, no
	// read without end, nothing allocated for what a header claims.
	const long kPeakKilobytes = 64 * 1024;
	const int kLimitSeconds = 5;
	// The link has an ordinary name but leads to a device that never ends, so looking at the name
	// or at the link alone would not be enough to refuse it.
	ASSERT_EQ(symlink("/dev/zero", PathOf("zero.Tag").c_str()), 0);
	ASSERT_EQ(mkfifo(PathOf("fifo.Tag").c_str(), 0644), 0);
	mkdir(PathOf("folder.Tag").c_str(), 0755);
	// 2 GiB. The cast comes before the shift because 2 shifted by 30 is 2^31, which does not fit
	// in a 32-bit int.
	const off_t kSparse = off_t(2) << 30;
	auto sparse = [&](const char* name, const std::string& start) {
		return storage_test::WriteSparse(PathOf(name), start, kSparse);
	};
	struct Case {
		const char* what;
		std::string path;
		const char* reason;
	};
	// The two large files separate two checks: zeros fail as no resource file, while a header that
	// declares the full 2 GiB gets as far as the 128 MiB limit. The last case claims up to 2^62
	// bytes in a file that holds only the header and 64 more, so trusting the claim would show as
	// a huge allocation or a long read.
	const std::vector<Case> cases = {
		{"the device itself", "/dev/zero", "not a regular file"},
		{"a link to it", PathOf("zero.Tag"), "not a regular file"},
		{"a FIFO without a writer", PathOf("fifo.Tag"), "not a regular file"},
		{"a directory", PathOf("folder.Tag"), "is a directory"},
		{"2 GB of zeros, sparse", sparse("zeros.Tag", ""), "not a resource file"},
		{"2 GB behind a header that declares them", sparse("large.Tag",
			storage_test::ResourceHeader(1, 0, uint64_t(kSparse))), "larger than 128 MiB"},
		{"a header that claims far more than the file",
			WriteBytes("claims.Tag", storage_test::ResourceHeader(0xffffffff, 0xffffffff,
				uint64_t(1) << 62)
				+ std::string(64, '\0')), "not a resource file"},
	};
	for (const Case& c : cases) {
		// Both commands open the file, so both must refuse it in the same way.
		for (const char* command : {"check", "dump"}) {
			SCOPED_TRACE(std::string(c.what) + ", " + command);
			BoundedResult run = RunBounded({command, c.path}, kLimitSeconds);
			EXPECT_FALSE(run.timedOut);
			EXPECT_EQ(run.result.exitCode, 1);
			EXPECT_NE(run.result.err.find(c.reason), std::string::npos) << run.result.err;
			// The limit is half of the 128 MiB that the tool accepts as a file size, so reading
			// such an amount before refusing would be noticed.
			EXPECT_LT(run.peakKilobytes, kPeakKilobytes);
			printf("%s, %s: %.3f s, peak %ld KiB\n", c.what, command, run.seconds,
				run.peakKilobytes);
		}
	}
}

TEST_F(DataFileTool, CheckEscapesNamesFromTheFileAsDumpDoes)
{
	// Tag names that would retitle or clear the terminal (C0 and C1 controls, DEL), and one
	// that is no UTF-8; each is spelled as a JSON string in both outputs.
	struct Case {
		const char* name;
		const char* spelled;
	};
	const std::vector<Case> cases = {
		{"\x1b]0;owned\x07\x1b[2J", "\"\\u001b]0;owned\\u0007\\u001b[2J\""},
		{"\xc2\x9b" "2J\x7f", "\"\\u009b2J\\u007f\""},
		{"bad\xff\xfe", "\"bad\xef\xbf\xbd\xef\xbf\xbd\""},
	};
	BMessage descriptor = TagDescriptor();
	for (const Case& c : cases) {
		SCOPED_TRACE(c.spelled);
		BMessage tags;
		// Type 7 is out of range, so check has to report the fault and print the tag's name in the
		// message.
		BMessage tag = TagRecord(c.name, 7, 0);
		tags.AddMessage(c.name, &tag);
		std::string path = WriteRecords("escape.Tag",
			{{"Quorin_tag_data_file_descriptor", &descriptor}, {"tags", &tags}});
		ToolResult check = Run({"check", path});
		EXPECT_EQ(check.exitCode, 1);
		ToolResult dump = Run({"dump", path});
		ASSERT_EQ(dump.exitCode, 0);
		for (const std::string& output : {check.err, dump.out}) {
			for (size_t i = 0; i < output.size(); i++) {
				unsigned char byte = static_cast<unsigned char>(output[i]);
				// Reads as 0 after the last byte, so a c2 at the very end is not taken for the
				// start of a C1 control.
				unsigned char next = i + 1 < output.size() ? output[i + 1] : 0;
				// Newline is the one control character allowed, since both outputs consist of
				// lines.
				EXPECT_FALSE(byte < 0x20 && byte != '\n') << "C0 " << int(byte);
				EXPECT_NE(byte, 0x7f) << "DEL";
				// In UTF-8 the C1 controls U+0080 to U+009F are c2 followed by 80 to 9f. Other
				// characters that start with c2, such as U+00A9, must pass.
				EXPECT_FALSE(byte == 0xc2 && next >= 0x80 && next <= 0x9f) << "C1 " << int(next);
			}
		}
		// The name has to appear in its escaped spelling; the loop above would also be satisfied
		// by output that simply dropped it.
		EXPECT_NE(check.err.find(std::string("tag ") + c.spelled + ": type 7"),
			std::string::npos) << check.err;
		EXPECT_NE(dump.out.find(std::string("\"name\": ") + c.spelled), std::string::npos);
	}
}

TEST_F(DataFileTool, DumpOfManyResourcesTakesTimeInProportion)
{
	// 200,000 resources: a dump that looked each one up from the start took 92 s here; in
	// proportion it takes a fraction of a second.
	const int32 kCount = 200000;
	std::string path = PathOf("many.res");
	{
		// The inner block closes the file before the tool opens it.
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		BResources resources(&file, true);
		for (int32 id = 0; id < kCount; id++)
			ASSERT_EQ(resources.AddResource('RAWT', id, "x", 1), B_OK);
		ASSERT_EQ(resources.Sync(), B_OK);
	}
	// 20 seconds leaves ample room for a slow machine, yet is well below the 92 seconds named
	// above.
	BoundedResult run = RunBounded({"dump", path}, 20);
	ASSERT_FALSE(run.timedOut);
	ASSERT_EQ(run.result.exitCode, 0);
	printf("dump of %d resources: %.2f s\n", static_cast<int>(kCount), run.seconds);
	json dump = json::parse(run.result.out);
	ASSERT_EQ(dump["resources"].size(), size_t(kCount));
	// Ids run from 0, so the last of the 200,000 is 199,999; finding it at the last index shows
	// that order and count are both kept.
	EXPECT_EQ(dump["resources"][kCount - 1]["id"], kCount - 1);
	// The single byte "x" is 0x78.
	EXPECT_EQ(dump["resources"][kCount - 1]["hex"], "78");
}

TEST_F(DataFileTool, DumpOfTruncatedFilesNeverCrashes)
{
	BMessage descriptor = TagDescriptor();
	BMessage tags = Tags();
	std::string bytes = ReadAll(WriteRecords("a.Tag",
		{{"Quorin_tag_data_file_descriptor", &descriptor}, {"tags", &tags}}));
	// Tries the lengths 1, 8, 15 and so on, each shorter than the whole file, so every file
	// written here has lost at least its last byte. Steps of 7 shift against 4- and 8-byte
	// alignment, so cuts fall inside values as well as between them.
	for (size_t length = 1; length < bytes.size(); length += 7) {
		std::string path = WriteBytes("cut.Tag", bytes.substr(0, length));
		ToolResult dump = Run({"dump", path});
		// Demanding 1, not just any failure, tells an orderly refusal from an end by a signal,
		// which gives another code.
		EXPECT_EQ(dump.exitCode, 1) << length;
		ToolResult check = Run({"check", path});
		EXPECT_EQ(check.exitCode, 1) << length;
	}
}

// Code 2 marks a wrong command line, kept apart from the 1 given for a file that is refused.
// Asking for help is no error: it gives 0 and prints to standard output.
TEST_F(DataFileTool, UsageErrors)
{
	EXPECT_EQ(Run({}).exitCode, 2);
	EXPECT_EQ(Run({"frobnicate", "x"}).exitCode, 2);
	ToolResult help = Run({"--help"});
	EXPECT_EQ(help.exitCode, 0);
	EXPECT_NE(help.out.find("dump"), std::string::npos);
}

} // namespace
