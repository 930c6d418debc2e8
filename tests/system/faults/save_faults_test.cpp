// Saving where it cannot be done: each page shows the failure in an alert, stays changed, and
// the file on disk keeps every byte it had, with nothing left beside it.
#include "tests/system/faults/FaultsTestSupport.h"

#include "storage/SystemCalls.h"

#include <cerrno>
#include <functional>
#include <sched.h>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorin_test;
using storage_test::Listing;
using storage_test::ReadBytes;
using storage_test::RunInChild;
using storage_test::ScratchDir;

namespace {

const PageKind kKinds[] = { PageKind::kTag, PageKind::kLanguage };

// Results of the checks made in a child process, by exit code.
enum ChildResult { kChildOk = 0, kChildSetupFailed = 20, kChildSaved, kChildNoAlert,
	kChildNotChanged, kChildFileChanged, kChildLeftovers };

class SaveFaultsTest : public PagesTest {
protected:
	// Changes the page, fails to save it, then checks everything; 0 when all held. Made to run
	// in a child as well, so it reports by code instead of by assertion and never runs the
	// loop.
	int FailedSaveKeepsAll(PageKind kind, const std::string& path, const std::string& reason,
		size_t padding = 0)
	{
		const std::string before = ReadBytes(path);
		const std::string directory = path.substr(0, path.rfind('/'));
		const std::set<std::string> listing = Listing(directory);
		Change(kind, "changed", padding);
		if (!Changed(kind))
			return kChildSetupFailed;
		ScriptedAlerts alerts;
		status_t status;
		{
			BFile file(path.c_str(), B_READ_WRITE);
			status = Save(kind, &file);
		}
		if (status == B_OK)
			return kChildSaved;
		if (alert_texts(alerts.records) != std::vector<std::string>{ kSaveFailed + (" " + reason) })
			return kChildNoAlert;
		if (!Changed(kind))
			return kChildNotChanged;
		if (ReadBytes(path) != before)
			return kChildFileChanged;
		if (Listing(directory) != listing)
			return kChildLeftovers;
		return kChildOk;
	}

	void SaveOriginal(PageKind kind, const std::string& path)
	{
		Fill(kind, "original");
		ASSERT_EQ(SaveTo(kind, path), B_OK);
		ASSERT_FALSE(Changed(kind));
		ASSERT_FALSE(ReadBytes(path).empty());
	}
};

// Only the owner's rights count for root in a user namespace of its own; failing that, root
// becomes nobody. False when neither works here.
bool DropRoot()
{
	if (geteuid() != 0)
		return true;
	if (unshare(CLONE_NEWUSER) == 0)
		return true;
	return setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0;
}

TEST_F(SaveFaultsTest, InjectedIoErrors)
{
	using Calls = BPrivate::StorageSystemCalls;
	struct Case {
		const char* name;
		std::function<void(Calls*)> inject;
	};
	const std::string reason = "The disk reported an error.";
	const Case cases[] = {
		{ "write EIO", [](Calls* calls) {
			 calls->write = [](int, const void*, size_t) -> ssize_t {
				 errno = EIO;
				 return -1;
			 };
		 } },
		{ "fsync EIO", [](Calls* calls) {
			 calls->fsync = [](int) {
				 errno = EIO;
				 return -1;
			 };
		 } },
		{ "rename EIO", [](Calls* calls) {
			 calls->renameat = [](int, const char*, int, const char*) {
				 errno = EIO;
				 return -1;
			 };
		 } },
	};
	for (PageKind kind : kKinds) {
		for (const Case& fault : cases) {
			SCOPED_TRACE(std::string(page_name(kind)) + ", " + fault.name);
			ScratchDir scratch;
			const std::string path = scratch / "f";
			SaveOriginal(kind, path);
			fault.inject(&BPrivate::gStorageSystemCalls);
			int result = FailedSaveKeepsAll(kind, path, reason);
			BPrivate::reset_storage_system_calls();
			EXPECT_EQ(result, kChildOk);
		}
	}
}

TEST_F(SaveFaultsTest, FullFilesystem)
{
	for (PageKind kind : kKinds) {
		SCOPED_TRACE(page_name(kind));
		ScratchDir scratch;
		const std::string mountPoint = scratch / "small";
		ASSERT_EQ(mkdir(mountPoint.c_str(), 0755), 0);
		Fill(kind, "original");
		int code = RunInChild([&]() {
			if (unshare(CLONE_NEWNS) != 0
				|| mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
				|| mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
				return storage_test::kChildSkip;
			const std::string path = mountPoint + "/f";
			if (SaveTo(kind, path) != B_OK)
				return int(kChildSetupFailed);
			// Larger than the whole filesystem.
			return FailedSaveKeepsAll(kind, path, "The disk is full.", 128 * 1024);
		});
		if (code == storage_test::kChildSkip)
			GTEST_SKIP() << "cannot mount a small tmpfs here";
		EXPECT_EQ(code, kChildOk);
	}
}

TEST_F(SaveFaultsTest, ReadOnlyDirectoryAndFile)
{
	struct Case {
		const char* name;
		mode_t directoryMode;
		mode_t fileMode;
	};
	// A file anyone may write in a directory nobody may, and the other way round.
	const Case cases[] = { { "read-only directory", 0555, 0666 },
		{ "read-only file", 0777, 0444 } };
	for (PageKind kind : kKinds) {
		for (const Case& fault : cases) {
			SCOPED_TRACE(std::string(page_name(kind)) + ", " + fault.name);
			ScratchDir scratch;
			ASSERT_EQ(chmod(scratch.Path().c_str(), 0755), 0);
			const std::string directory = scratch / "locked";
			ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
			const std::string path = directory + "/f";
			SaveOriginal(kind, path);
			ASSERT_EQ(chmod(path.c_str(), fault.fileMode), 0);
			ASSERT_EQ(chmod(directory.c_str(), fault.directoryMode), 0);
			int code = RunInChild([&]() {
				if (!DropRoot())
					return storage_test::kChildSkip;
				// A plain file has no folder name to give.
				return FailedSaveKeepsAll(kind, path, "You do not have permission to write there.");
			});
			chmod(directory.c_str(), 0755);
			if (code == storage_test::kChildSkip)
				GTEST_SKIP() << "cannot give up root's rights here";
			EXPECT_EQ(code, kChildOk);
		}
	}
}

} // namespace
