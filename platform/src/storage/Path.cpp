/*
 * Holds an absolute path as text with a status, and hands the text out only while that status is
 * B_OK. Strings, directories, Append and GetParent all go through the string form of SetTo, which
 * makes the path absolute, joins the leaf and cleans the result; entries go through their
 * reference. A failing SetTo clears the text before it stores the error.
 */
#include <storage/Path.h>

#include <storage/Directory.h>
#include <storage/Entry.h>

#include "storage/PathUtils.h"

#include <cstring>

using namespace BPrivate;

BPath::BPath()
	: fCStatus(B_NO_INIT)
{
}

BPath::BPath(const char* path, const char* leaf, bool normalize)
	: fCStatus(B_NO_INIT)
{
	SetTo(path, leaf, normalize);
}

BPath::BPath(const entry_ref* ref)
	: fCStatus(B_NO_INIT)
{
	SetTo(ref);
}

BPath::BPath(const BEntry* entry)
	: fCStatus(B_NO_INIT)
{
	SetTo(entry);
}

BPath::BPath(const BDirectory* directory, const char* leaf, bool normalize)
	: fCStatus(B_NO_INIT)
{
	SetTo(directory, leaf, normalize);
}

BPath::BPath(const BPath& other)
	: fPath(other.fPath), fCStatus(other.fCStatus)
{
}

BPath::~BPath()
{
}

BPath& BPath::operator=(const BPath& other)
{
	fPath = other.fPath;
	fCStatus = other.fCStatus;
	return *this;
}

bool BPath::operator==(const BPath& other) const
{
	// Two paths without a valid value compare equal, since Path() is null for both.
	return *this == other.Path();
}

bool BPath::operator==(const char* path) const
{
	const char* mine = Path();
	if (mine == nullptr || path == nullptr)
		return mine == path;
	return strcmp(mine, path) == 0;
}

status_t BPath::SetTo(const char* path, const char* leaf, bool normalize)
{
	if (path == nullptr || path[0] == '\0' || (leaf != nullptr && leaf[0] == '/')) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	std::string absolute;
	status_t status = make_absolute(path, &absolute);
	if (status != B_OK) {
		Unset();
		return fCStatus = status;
	}
	if (leaf != nullptr && leaf[0] != '\0')
		absolute = join_path(absolute, leaf);
	// With "/a//b/../c", normalizing gives "/a/c", while tidying alone gives "/a/b/../c". Neither
	// looks at the file system, so a symbolic link before ".." is not followed.
	fPath = normalize ? normalize_lexically(absolute) : tidy_slashes(absolute);
	return fCStatus = B_OK;
}

status_t BPath::SetTo(const entry_ref* ref)
{
	// A relative directory is refused because this overload never consults the working directory.
	if (ref == nullptr || ref->directory == nullptr || ref->name == nullptr
		|| ref->directory[0] != '/') {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	fPath = tidy_slashes(path_of_ref(ref->directory, ref->name));
	return fCStatus = B_OK;
}

status_t BPath::SetTo(const BEntry* entry)
{
	if (entry == nullptr) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	entry_ref ref;
	status_t status = entry->GetRef(&ref);
	if (status != B_OK) {
		Unset();
		return fCStatus = status;
	}
	return SetTo(&ref);
}

status_t BPath::SetTo(const BDirectory* directory, const char* leaf, bool normalize)
{
	if (directory == nullptr) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	if (directory->InitCheck() != B_OK) {
		Unset();
		return fCStatus = directory->InitCheck();
	}
	std::string base = directory->fPath;
	return SetTo(base.c_str(), leaf, normalize);
}

status_t BPath::Append(const char* path, bool normalize)
{
	if (fCStatus != B_OK)
		return B_NO_INIT;
	// A refused argument leaves the current path as it was, unlike a failure inside SetTo, which
	// clears it.
	if (path == nullptr || path[0] == '/')
		return B_BAD_VALUE;
	std::string base = fPath;
	return SetTo(base.c_str(), path, normalize);
}

void BPath::Unset()
{
	fPath.clear();
	fCStatus = B_NO_INIT;
}

status_t BPath::InitCheck() const
{
	return fCStatus;
}

const char* BPath::Path() const
{
	return fCStatus == B_OK ? fPath.c_str() : nullptr;
}

const char* BPath::Leaf() const
{
	if (fCStatus != B_OK)
		return nullptr;
	// Stored text has no trailing slash except in "/", whose leaf is the empty string. The pointer
	// lies inside fPath and lasts only until the path changes.
	return fPath.c_str() + fPath.rfind('/') + 1;
}

status_t BPath::GetParent(BPath* parent) const
{
	if (parent == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;
	if (fPath == "/")
		return B_ENTRY_NOT_FOUND;
	size_t slash = fPath.rfind('/');
	// "/a/b" gives "/a", but "/a" has its only slash at 0 and needs "/" spelled out. The text is a
	// separate string, so parent may be this same object.
	std::string directory = slash == 0 ? std::string("/") : fPath.substr(0, slash);
	return parent->SetTo(directory.c_str());
}
