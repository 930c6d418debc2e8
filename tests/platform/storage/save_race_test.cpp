// Root saves a file that belongs to another user, in a directory where that user may swap
// names: a shared sticky directory, or one of the user's own. Whatever the user does to the
// names meanwhile, the save writes nothing but the document: a root-only file elsewhere stays
// as it was.
#include "tests/platform/storage/StorageTestSupport.h"

#include "storage/ResourceFormat.h"
#include "storage/ResourcesAccess.h"
#include "storage/SystemCalls.h"

#include <storage/File.h>
#include <storage/Resources.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using storage_test::Contents;
using storage_test::Listing;
using storage_test::ReadBytes;
using storage_test::ScratchDir;

namespace {

constexpr uid_t kAttacker = 65534;
const char* const kLeaf = "doc.Tag";
const std::string kSecret = "root's own bytes, not to be touched\n";

// Where the attacker's document lives.
enum class Folder { kSticky, kAttackers };

const char* folder_name(Folder folder)
{
	return folder == Folder::kSticky ? "sticky shared directory" : "the attacker's directory";
}

// A root-only file in a root-only directory, the attacker's document and its directory.
struct Scene {
	explicit Scene(Folder folder)
	{
		EXPECT_EQ(chmod(scratch.Path().c_str(), 0755), 0);
		EXPECT_EQ(mkdir(secretDirectory().c_str(), 0700), 0);
		storage_test::WriteBytes(secret(), kSecret);
		EXPECT_EQ(chmod(secret().c_str(), 0600), 0);
		EXPECT_EQ(stat(secret().c_str(), &secretBefore), 0);
		EXPECT_EQ(mkdir(directory().c_str(), 0755), 0);
		if (folder == Folder::kSticky)
			EXPECT_EQ(chmod(directory().c_str(), 01777), 0);
		else
			EXPECT_EQ(chown(directory().c_str(), kAttacker, kAttacker), 0);
		{
			BFile file(document().c_str(), B_READ_WRITE | B_CREATE_FILE);
			BResources resources(&file);
			EXPECT_EQ(resources.AddResource('MSGG', 1, "old", 3, "tags"), B_OK);
			EXPECT_EQ(resources.Sync(), B_OK);
		}
		EXPECT_EQ(chown(document().c_str(), kAttacker, kAttacker), 0);
		EXPECT_EQ(chmod(document().c_str(), 0644), 0);
	}

	std::string secretDirectory() const { return scratch / "root-only"; }
	std::string secret() const { return scratch / "root-only/data"; }
	std::string directory() const { return scratch / "shared"; }
	std::string document() const { return scratch / "shared" + "/" + kLeaf; }

	// The root-only file is as it was, and alone in its directory.
	bool SecretUntouched() const
	{
		struct stat now;
		return stat(secret().c_str(), &now) == 0 && ReadBytes(secret()) == kSecret
			&& now.st_ino == secretBefore.st_ino && now.st_size == secretBefore.st_size
			&& now.st_mtim.tv_sec == secretBefore.st_mtim.tv_sec
			&& now.st_mtim.tv_nsec == secretBefore.st_mtim.tv_nsec
			&& Listing(secretDirectory()) == std::set<std::string>{ "data" };
	}

	ScratchDir scratch;
	struct stat secretBefore = {};
};

bool BecomeAttacker()
{
	return setresgid(kAttacker, kAttacker, kAttacker) == 0
		&& setresuid(kAttacker, kAttacker, kAttacker) == 0;
}

// Puts a link to `target` at `name`, in one step, as the attacker may wherever the directory
// lets them.
void swap_for_link(int directory, const std::string& name, const std::string& target)
{
	std::string staging = ".staging-" + std::to_string(getpid());
	unlinkat(directory, staging.c_str(), 0);
	if (symlinkat(target.c_str(), directory, staging.c_str()) == 0
		&& renameat(directory, staging.c_str(), directory, name.c_str()) != 0)
		unlinkat(directory, staging.c_str(), 0);
}

// The document and every hidden name beside it become links to the root-only file.
void swap_everything(const std::string& directoryPath, const std::string& secret)
{
	int directory = open(directoryPath.c_str(), O_RDONLY | O_DIRECTORY);
	if (directory < 0)
		return;
	std::vector<std::string> names;
	if (DIR* listing = fdopendir(dup(directory))) {
		while (dirent* entry = readdir(listing)) {
			std::string name = entry->d_name;
			if (name.rfind(std::string(".") + kLeaf + ".", 0) == 0)
				names.push_back(name);
		}
		closedir(listing);
	}
	for (const std::string& name : names)
		swap_for_link(directory, name, secret);
	swap_for_link(directory, kLeaf, secret);
	close(directory);
}

// Root saves, and saves again. A save refused because the file changed is overwritten at once,
// as the user would answer; the document may end as anything the attacker made of it.
void SaveThrice(const std::string& document, int* saved)
{
	BFile file(document.c_str(), B_READ_WRITE);
	BResources resources(&file);
	for (int round = 0; round < 3; round++) {
		std::string data = "new " + std::to_string(round);
		if (resources.AddResource('MSGG', 1, data.data(), data.size(), "tags") != B_OK)
			return;
		status_t status = resources.Sync();
		if (status == B_FILE_CHANGED)
			status = resources.Sync(B_SYNC_OVERWRITING);
		if (status == B_OK)
			(*saved)++;
	}
}

// The attack of the current test, run by a child as the attacker at one step of the save.
std::function<void()> gAttack;
BPrivate::SaveStep gAttackStep;

void attack_at(BPrivate::SaveStep step)
{
	if (step != gAttackStep || !gAttack)
		return;
	std::function<void()> attack = std::move(gAttack);
	gAttack = nullptr;
	fflush(nullptr);
	pid_t pid = fork();
	if (pid == 0) {
		if (BecomeAttacker())
			attack();
		_exit(0);
	}
	int status = 0;
	while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
	}
}

TEST(SaveRace, AnAttackerAtEachStepOfTheSaveGetsNothingWrittenOutsideTheDocument)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "the attack needs root saving another user's file";
	const BPrivate::SaveStep steps[] = { BPrivate::SaveStep::kLocked,
		BPrivate::SaveStep::kWritten, BPrivate::SaveStep::kNamed,
		BPrivate::SaveStep::kRenamed };
	for (Folder folder : { Folder::kSticky, Folder::kAttackers }) {
		for (BPrivate::SaveStep step : steps) {
			SCOPED_TRACE(std::string(folder_name(folder)) + ", step "
				+ std::to_string(int(step)));
			Scene scene(folder);
			BFile file(scene.document().c_str(), B_READ_WRITE);
			BResources resources(&file);
			ASSERT_EQ(resources.AddResource('MSGG', 1, "new", 3, "tags"), B_OK);

			BPrivate::gStorageSystemCalls.step = attack_at;
			gAttackStep = step;
			gAttack = [&scene]() { swap_everything(scene.directory(), scene.secret()); };
			status_t first = resources.Sync();
			BPrivate::reset_storage_system_calls();
			EXPECT_TRUE(first == B_OK || first == B_FILE_CHANGED) << first;
			EXPECT_TRUE(scene.SecretUntouched());

			// The next saves must not follow what the attacker left either.
			status_t second = resources.Sync();
			EXPECT_TRUE(second == B_OK || second == B_FILE_CHANGED) << second;
			EXPECT_TRUE(scene.SecretUntouched());
			ASSERT_EQ(resources.Sync(B_SYNC_OVERWRITING), B_OK);
			EXPECT_TRUE(scene.SecretUntouched());

			// In the end the document is a file again, the attacker's, holding the save.
			struct stat st;
			ASSERT_EQ(lstat(scene.document().c_str(), &st), 0);
			EXPECT_TRUE(S_ISREG(st.st_mode));
			EXPECT_EQ(st.st_uid, kAttacker);
			EXPECT_EQ(st.st_mode & 07777, 0644u);
			EXPECT_EQ(Contents(BResources(scene.document().c_str())),
				Contents(resources));
		}
	}
}

// A second process as the attacker, woken by every new name in the directory, swaps each new
// hidden name and each new document for a link to the root-only file while root saves.
const char* const kStaging = ".staging";

class Attacker {
public:
	explicit Attacker(const Scene& scene)
	{
		int ready[2];
		if (pipe(ready) != 0)
			return;
		fflush(nullptr);
		fPid = fork();
		if (fPid == 0) {
			close(ready[0]);
			if (!BecomeAttacker())
				_exit(1);
			int watch = inotify_init1(IN_CLOEXEC);
			if (watch < 0
				|| inotify_add_watch(watch, scene.directory().c_str(), IN_CREATE | IN_MOVED_TO)
					< 0)
				_exit(1);
			if (write(ready[1], "r", 1) != 1)
				_exit(1);
			close(ready[1]);
			int directory = open(scene.directory().c_str(), O_RDONLY | O_DIRECTORY);
			const std::string hidden = std::string(".") + kLeaf + ".";
			alignas(inotify_event) char events[4096];
			for (;;) {
				// A link made ahead, so that each swap is a single rename.
				unlinkat(directory, kStaging, 0);
				symlinkat(scene.secret().c_str(), directory, kStaging);
				ssize_t size = read(watch, events, sizeof(events));
				if (size <= 0 && errno != EINTR)
					_exit(0);
				for (ssize_t at = 0; at < size;) {
					const inotify_event* event
						= reinterpret_cast<const inotify_event*>(events + at);
					at += ssize_t(sizeof(inotify_event) + event->len);
					std::string name = event->len > 0 ? event->name : "";
					if (name.rfind(hidden, 0) == 0 || name == kLeaf)
						renameat(directory, kStaging, directory, name.c_str());
				}
			}
		}
		close(ready[1]);
		char byte = 0;
		fReady = fPid > 0 && read(ready[0], &byte, 1) == 1;
		close(ready[0]);
	}
	~Attacker()
	{
		if (fPid > 0) {
			kill(fPid, SIGKILL);
			int status = 0;
			while (waitpid(fPid, &status, 0) < 0 && errno == EINTR) {
			}
		}
	}
	bool Ready() const { return fReady; }

private:
	pid_t fPid = -1;
	bool fReady = false;
};

int trials_to_run()
{
	const char* asked = getenv("QUORIN_RACE_TRIALS");
	return asked != nullptr && atoi(asked) > 0 ? atoi(asked) : 100;
}

TEST(SaveRace, ARealAttackerGetsNothingWrittenOutsideTheDocument)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "the attack needs root saving another user's file";
	const int trials = trials_to_run();
	for (Folder folder : { Folder::kSticky, Folder::kAttackers }) {
		int outside = 0;
		int saved = 0;
		for (int trial = 0; trial < trials; trial++) {
			Scene scene(folder);
			{
				Attacker attacker(scene);
				ASSERT_TRUE(attacker.Ready());
				SaveThrice(scene.document(), &saved);
			}
			if (!scene.SecretUntouched())
				outside++;
		}
		// Read by docs/reliability.md.
		printf("%s: %d trials, %d saves of %d went through, %d with writes outside the "
			   "document\n",
			folder_name(folder), trials, saved, 3 * trials, outside);
		EXPECT_EQ(outside, 0) << folder_name(folder);
	}
}

} // namespace
