// Scratch directories, whole-file reads and child processes for the storage tests; resource
// sets as plain values; the largest allocation made meanwhile.
#ifndef QUORIN_TESTS_STORAGE_SUPPORT_H
#define QUORIN_TESTS_STORAGE_SUPPORT_H

#include <storage/Resources.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace storage_test {

// A fresh directory, resolved (so that it compares equal to what the kit reports), removed
// with everything in it at the end.
class ScratchDir {
public:
	ScratchDir()
	{
		std::string base = std::filesystem::temp_directory_path() / "quorin-storage-XXXXXX";
		if (mkdtemp(base.data()) == nullptr)
			ADD_FAILURE() << "mkdtemp failed";
		char resolved[PATH_MAX];
		fPath = realpath(base.c_str(), resolved) != nullptr ? resolved : base;
	}
	~ScratchDir()
	{
		std::error_code error;
		// A test may have taken the write bit away.
		std::filesystem::permissions(fPath, std::filesystem::perms::owner_all,
			std::filesystem::perm_options::add, error);
		std::filesystem::remove_all(fPath, error);
	}
	ScratchDir(const ScratchDir&) = delete;
	ScratchDir& operator=(const ScratchDir&) = delete;

	const std::string& Path() const { return fPath; }
	std::string operator/(const std::string& name) const { return fPath + "/" + name; }

private:
	std::string fPath;
};

inline std::string ReadBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Removes the file or directory with everything in it; nothing when it is not there.
inline void RemoveAll(const std::string& path)
{
	std::error_code error;
	std::filesystem::remove_all(path, error);
}

// A resource file's 32-byte header (docs/file-formats.md) with the given counts and total
// size; its checksum is left 0.
inline std::string ResourceHeader(uint32_t count, uint32_t namesSize, uint64_t total)
{
	std::string header("\x89QRS\r\n\x1a\n", 8);
	auto put = [&](uint64_t value, int bytes) {
		for (int i = 0; i < bytes; i++)
			header += char(value >> (8 * i));
	};
	put(1, 4);
	put(count, 4);
	put(namesSize, 4);
	put(total, 8);
	put(0, 4);
	return header;
}

// `start`, then zeros up to `size` that take no room on disk.
inline std::string WriteSparse(const std::string& path, const std::string& start, off_t size)
{
	WriteBytes(path, start);
	EXPECT_EQ(truncate(path.c_str(), size), 0) << path;
	return path;
}

inline std::set<std::string> Listing(const std::string& directory)
{
	std::set<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator(directory))
		names.insert(entry.path().filename().string());
	return names;
}

// Exit code of a child that tells the parent to skip (the facility is not there).
constexpr int kChildSkip = 77;

// True when every thread but the caller sleeps (in a condition wait, say) rather than runs.
inline bool OtherThreadsSleep()
{
	std::string self = std::to_string(gettid());
	for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
		if (task.path().filename() == self)
			continue;
		std::string stat = ReadBytes(task.path() / "stat");
		// The state follows the parenthesised name, which may itself hold parentheses.
		size_t name = stat.rfind(')');
		if (name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'S')
			return false;
	}
	return true;
}

// Runs body in a forked child and returns its exit code (128 + signal when killed). The
// child leaves with _exit so that nothing of the test runner runs twice. A fork taken while
// another thread holds a lock (the allocator's, say) would hang the child, so it waits until
// every other thread sleeps; a child that hangs anyway dies of its alarm (after
// alarmSeconds: 128 + SIGALRM) rather than stalling the run.
inline int RunInChild(const std::function<int()>& body, unsigned alarmSeconds = 60)
{
	for (int tries = 0; !OtherThreadsSleep(); tries++) {
		if (tries == 500) {
			ADD_FAILURE() << "another thread kept running; no fork";
			return -1;
		}
		usleep(10000);
	}
	fflush(nullptr);
	pid_t pid = fork();
	if (pid < 0)
		return -1;
	if (pid == 0) {
		alarm(alarmSeconds);
		_exit(body());
	}
	int status = 0;
	while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
	}
	if (WIFEXITED(status))
		return WEXITSTATUS(status);
	return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// A size of this process from /proc/self/status in KiB ("VmRSS:" now, "VmHWM:" its peak so
// far; a forked child's peak starts at its size when forked), or -1.
inline long ProcessKilobytes(const char* key)
{
	std::ifstream status("/proc/self/status");
	std::string line;
	while (std::getline(status, line)) {
		if (line.compare(0, strlen(key), key) == 0)
			return strtol(line.c_str() + strlen(key), nullptr, 10);
	}
	return -1;
}

// Every descriptor that refers to path must be close-on-exec.
inline int CountInheritableDescriptorsOf(const std::string& path)
{
	struct stat target;
	if (stat(path.c_str(), &target) != 0)
		return -1;
	int count = 0;
	for (int fd = 3; fd < 1024; fd++) {
		struct stat st;
		int flags = fcntl(fd, F_GETFD);
		if (flags < 0 || fstat(fd, &st) != 0)
			continue;
		if (st.st_dev == target.st_dev && st.st_ino == target.st_ino && !(flags & FD_CLOEXEC))
			count++;
	}
	return count;
}

// A resource set as plain values, to compare what a file holds with what was put in.
struct Resource {
	type_code type;
	int32 id;
	std::optional<std::string> name;
	std::string data;

	bool operator==(const Resource& other) const
	{
		return std::tie(type, id, name, data)
			== std::tie(other.type, other.id, other.name, other.data);
	}
};

inline std::ostream& operator<<(std::ostream& out, const Resource& r)
{
	return out << "{" << r.type << ", " << r.id << ", " << (r.name ? "\"" + *r.name + "\"" : "null")
		<< ", " << r.data.size() << " bytes}";
}

// Every resource in index order, the data fetched by type and id.
inline std::vector<Resource> Contents(const BResources& resources)
{
	std::vector<Resource> result;
	type_code type;
	int32 id;
	const char* name;
	size_t size;
	for (int32 i = 0; resources.GetResourceInfo(i, &type, &id, &name, &size); i++) {
		size_t loadedSize = 0;
		const void* data = resources.LoadResource(type, id, &loadedSize);
		if (data == nullptr || loadedSize != size)
			return {};
		result.push_back({ type, id, name != nullptr ? std::optional<std::string>(name) : std::nullopt,
			std::string(static_cast<const char*>(data), size) });
	}
	return result;
}

inline status_t AddAll(BResources* resources, const std::vector<Resource>& items)
{
	for (const Resource& r : items) {
		status_t status = resources->AddResource(r.type, r.id, r.data.data(), r.data.size(),
			r.name ? r.name->c_str() : nullptr);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

// Names, a null name, an empty name, empty data, binary data with zeros, a larger block.
inline std::vector<Resource> SampleResources()
{
	std::string binary;
	for (int i = 0; i < 256; i++)
		binary += char(i);
	std::string large(100000, '\0');
	for (size_t i = 0; i < large.size(); i++)
		large[i] = char((i * 7919) >> 3);
	return {
		{ 'MSGG', 0, std::string("Quorin_tag_data_file_descriptor"), std::string("descriptor\0x", 12) },
		{ 'MSGG', 1, std::string("tags"), "content" },
		{ 'ICON', 0, std::nullopt, binary },
		{ 'ICON', -7, std::string(""), "" },
		{ 'RAWT', 2147483647, std::nullopt, large },
	};
}

// Records the largest single allocation made through operator new between Start and Stop.
void StartTrackingAllocations();
// The largest size asked for since Start.
size_t StopTrackingAllocations();

} // namespace storage_test

#endif
