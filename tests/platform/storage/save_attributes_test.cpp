// A save replaces the file with a new one; the new one must let exactly the same people do
// exactly the same things: the same access control list, extended attributes, owner and
// mode, or no save at all.
#include "tests/platform/storage/StorageTestSupport.h"

#include <storage/File.h>
#include <storage/Resources.h>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using storage_test::AddAll;
using storage_test::Listing;
using storage_test::ReadBytes;
using storage_test::Resource;
using storage_test::RunInChild;
using storage_test::ScratchDir;

namespace {

const std::vector<Resource> kOld = {
	{ 'MSGG', 0, std::string("Quorin_tag_data_file_descriptor"), "old descriptor" },
	{ 'MSGG', 1, std::string("tags"), "old tags" },
};

void SaveOld(const std::string& path)
{
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	BResources resources(&file);
	ASSERT_EQ(AddAll(&resources, kOld), B_OK);
	ASSERT_EQ(resources.Sync(), B_OK);
}

status_t SaveNew(const std::string& path)
{
	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources(&file);
	const char data[] = "new tags";
	status_t status = resources.AddResource('MSGG', 1, data, sizeof(data), "tags");
	return status == B_OK ? resources.Sync() : status;
}

// The access control list in its long text form, "" for none beyond the mode.
std::string AclOf(const std::string& path)
{
	acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
	if (acl == nullptr)
		return "(none)";
	std::string text;
	if (acl_equiv_mode(acl, nullptr) != 0) {
		char* words = acl_to_text(acl, nullptr);
		text = words != nullptr ? words : "(unreadable)";
		acl_free(words);
	}
	acl_free(acl);
	return text;
}

bool SetAcl(const std::string& path, const char* text, acl_type_t type = ACL_TYPE_ACCESS)
{
	acl_t acl = acl_from_text(text);
	bool done = acl != nullptr && acl_set_file(path.c_str(), type, acl) == 0;
	acl_free(acl);
	return done;
}

// Every extended attribute of the user namespace, by name.
std::map<std::string, std::string> UserAttributesOf(const std::string& path)
{
	std::map<std::string, std::string> attributes;
	char names[4096];
	ssize_t size = listxattr(path.c_str(), names, sizeof(names));
	for (ssize_t at = 0; at < size;) {
		std::string name = names + at;
		at += ssize_t(name.size()) + 1;
		if (name.rfind("user.", 0) != 0)
			continue;
		char value[4096];
		ssize_t length = getxattr(path.c_str(), name.c_str(), value, sizeof(value));
		attributes[name] = length >= 0 ? std::string(value, size_t(length)) : "(unreadable)";
	}
	return attributes;
}

struct Metadata {
	std::string acl;
	std::map<std::string, std::string> attributes;
	mode_t mode;
	uid_t owner;
	gid_t group;

	bool operator==(const Metadata& other) const
	{
		return acl == other.acl && attributes == other.attributes && mode == other.mode
			&& owner == other.owner && group == other.group;
	}
};

std::ostream& operator<<(std::ostream& out, const Metadata& m)
{
	out << "{acl \"" << m.acl << "\", mode " << std::oct << m.mode << std::dec << ", owner "
		<< m.owner << ":" << m.group << ", attributes";
	for (const auto& [name, value] : m.attributes)
		out << " " << name << "=" << value.size() << " bytes";
	return out << "}";
}

Metadata MetadataOf(const std::string& path)
{
	struct stat st = {};
	stat(path.c_str(), &st);
	return { AclOf(path), UserAttributesOf(path), st.st_mode & 07777, st.st_uid, st.st_gid };
}

// Where this scratch directory's file system keeps neither, the reason to skip.
std::string MissingSupport(const ScratchDir& scratch)
{
	std::string probe = scratch / "probe";
	storage_test::WriteBytes(probe, "");
	std::string missing;
	if (setxattr(probe.c_str(), "user.probe", "1", 1, 0) != 0)
		missing = "user extended attributes (" + std::string(strerror(errno)) + ")";
	else if (!SetAcl(probe, "u::rw-,u:65534:r--,g::r--,m::r--,o::---"))
		missing = "access control lists (" + std::string(strerror(errno)) + ")";
	unlink(probe.c_str());
	return missing.empty() ? missing : "the scratch file system has no " + missing;
}

TEST(SaveAttributes, TheAccessListAndExtendedAttributesSurviveASave)
{
	ScratchDir scratch;
	std::string missing = MissingSupport(scratch);
	if (!missing.empty())
		GTEST_SKIP() << missing;
	const std::string binary("\0\1\2 zeros inside\0", 18);
	struct Case {
		const char* name;
		const char* acl;  // null: none
		std::map<std::string, std::string> attributes;
		mode_t mode;
	};
	const Case cases[] = {
		// A named user may write; the group bits show the mask, not the group's own rights.
		{ "a named user and a narrower group", "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---", {},
			0660 },
		{ "a named group, nobody else", "u::rw-,g::---,g:65534:r--,m::r--,o::---", {}, 0640 },
		{ "user attributes", nullptr,
			{ { "user.origin", "made elsewhere" }, { "user.binary", binary } }, 0644 },
		{ "both, with set-group-id", "u::rw-,u:65534:r--,g::r--,m::r--,o::r--",
			{ { "user.checksum", "1234" } }, 02644 },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		std::string path = scratch / "f.Tag";
		unlink(path.c_str());
		SaveOld(path);
		ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
		if (c.acl != nullptr) {
			ASSERT_TRUE(SetAcl(path, c.acl));
		}
		for (const auto& [name, value] : c.attributes) {
			ASSERT_EQ(setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0), 0);
		}
		const Metadata before = MetadataOf(path);
		ASSERT_EQ(before.acl.empty(), c.acl == nullptr);

		ASSERT_EQ(SaveNew(path), B_OK);
		EXPECT_EQ(MetadataOf(path), before);
		EXPECT_NE(ReadBytes(path).find("new tags"), std::string::npos);
		EXPECT_EQ(Listing(scratch.Path()), std::set<std::string>{ "f.Tag" });
	}
}

TEST(SaveAttributes, AFolderDefaultListGivesTheNewFileNothingTheOldOneLacked)
{
	ScratchDir scratch;
	std::string missing = MissingSupport(scratch);
	if (!missing.empty())
		GTEST_SKIP() << missing;
	std::string folder = scratch / "shared";
	ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
	std::string path = folder + "/f.Tag";
	SaveOld(path);
	ASSERT_EQ(chmod(path.c_str(), 0600), 0);
	// New files in the folder would let another user read and write them.
	ASSERT_TRUE(SetAcl(folder, "u::rwx,u:65534:rw-,g::r-x,m::rwx,o::r-x", ACL_TYPE_DEFAULT));
	const Metadata before = MetadataOf(path);
	ASSERT_EQ(before.acl, "");

	ASSERT_EQ(SaveNew(path), B_OK);
	EXPECT_EQ(MetadataOf(path), before);
}

TEST(SaveAttributes, AFileWhoseOwnerCannotBeKeptIsNotReplaced)
{
	ScratchDir scratch;
	ASSERT_EQ(chmod(scratch.Path().c_str(), 0777), 0);
	std::string path = scratch / "f.Tag";
	SaveOld(path);
	// Root's file, which anyone may write: a new file of theirs would belong to them.
	ASSERT_EQ(chmod(path.c_str(), 0666), 0);
	const Metadata before = MetadataOf(path);
	const std::string bytes = ReadBytes(path);
	int code = RunInChild([&]() {
		if (geteuid() != 0)
			return storage_test::kChildSkip;
		if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
			return storage_test::kChildSkip;
		return SaveNew(path) == B_ATTRIBUTES_NOT_KEPT ? 0 : 1;
	});
	if (code == storage_test::kChildSkip)
		GTEST_SKIP() << "needs root, to make a file of root's that another user saves";
	EXPECT_EQ(code, 0);
	EXPECT_EQ(MetadataOf(path), before);
	EXPECT_TRUE(ReadBytes(path) == bytes);
	EXPECT_EQ(Listing(scratch.Path()), std::set<std::string>{ "f.Tag" });
}

} // namespace
