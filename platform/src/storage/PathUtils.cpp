/*
 * Splits into plain text functions and functions that ask the system for the working directory or
 * for resolved paths. ref_parts_for_path combines both: it makes a path absolute, tidies it, and
 * then resolves either the whole path or just its parent. Output strings are written only on
 * success, so callers must check the status before using them.
 */
#include "storage/PathUtils.h"

#include "storage/StorageStatus.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace BPrivate {

status_t make_absolute(const char* path, std::string* absolute)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (path[0] == '/') {
		*absolute = path;
		return B_OK;
	}
	// With a null buffer and size 0, getcwd allocates a string of the needed length, which is
	// freed below.
	char* cwd = getcwd(nullptr, 0);
	if (cwd == nullptr)
		return status_from_errno(errno);
	*absolute = join_path(cwd, path);
	free(cwd);
	return B_OK;
}

std::string tidy_slashes(const std::string& path)
{
	std::string result;
	result.reserve(path.size());
	for (char c : path) {
		if (c == '/' && !result.empty() && result.back() == '/')
			continue;
		result += c;
	}
	// Stopping at one character keeps "/" from becoming empty.
	while (result.size() > 1 && result.back() == '/')
		result.pop_back();
	return result;
}

std::string normalize_lexically(const std::string& absolute)
{
	std::vector<std::string> parts;
	size_t start = 0;
	while (start <= absolute.size()) {
		size_t end = absolute.find('/', start);
		if (end == std::string::npos)
			end = absolute.size();
		std::string part = absolute.substr(start, end - start);
		// A ".." at the root has nothing to remove and is dropped, so "/../a" gives "/a";
		// "/a/b/../c" pushes a and b, pops b, pushes c and gives "/a/c".
		if (part == "..") {
			if (!parts.empty())
				parts.pop_back();
		} else if (!part.empty() && part != ".") {
			parts.push_back(part);
		}
		start = end + 1;
	}
	if (parts.empty())
		return "/";
	std::string result;
	for (const std::string& part : parts)
		result += "/" + part;
	return result;
}

std::string join_path(const std::string& directory, const std::string& leaf)
{
	if (!directory.empty() && directory.back() == '/')
		return directory + leaf;
	return directory + "/" + leaf;
}

std::string path_of_ref(const char* directory, const char* name)
{
	if (name[0] == '.' && name[1] == '\0')
		return directory;
	return join_path(directory, name);
}

status_t resolve_path(const std::string& path, std::string* resolved)
{
	char* real = realpath(path.c_str(), nullptr);
	if (real == nullptr)
		return status_from_errno(errno);
	*resolved = real;
	free(real);
	return B_OK;
}

void split_resolved(const std::string& resolved, std::string* directory, std::string* name)
{
	if (resolved == "/") {
		*directory = "/";
		*name = ".";
		return;
	}
	size_t slash = resolved.rfind('/');
	*directory = slash == 0 ? std::string("/") : resolved.substr(0, slash);
	*name = resolved.substr(slash + 1);
}

status_t ref_parts_for_path(const char* path, std::string* directory, std::string* name)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (path[0] == '\0')
		return B_ENTRY_NOT_FOUND;
	std::string absolute;
	status_t status = make_absolute(path, &absolute);
	if (status != B_OK)
		return status;
	// Noted before tidy_slashes removes the slash, which is what says that the path must name a
	// directory.
	bool trailingSlash = absolute.size() > 1 && absolute.back() == '/';
	std::string tidy = tidy_slashes(absolute);
	if (tidy == "/") {
		*directory = "/";
		*name = ".";
		return B_OK;
	}
	size_t slash = tidy.rfind('/');
	std::string leaf = tidy.substr(slash + 1);
	std::string parent = slash == 0 ? std::string("/") : tidy.substr(0, slash);

	if (trailingSlash || leaf == "." || leaf == "..") {
		// The path names a directory: the entry is that directory itself.
		std::string resolved;
		// The slash is put back so that realpath fails when the last component is not a directory.
		status = resolve_path(trailingSlash ? tidy + "/" : tidy, &resolved);
		if (status != B_OK)
			return status;
		split_resolved(resolved, directory, name);
		return B_OK;
	}
	// A leaf of exactly NAME_MAX bytes passes; one byte more is refused.
	if (leaf.size() >= NAME_MAX + 1)
		return B_NAME_TOO_LONG;
	std::string resolvedParent;
	// Only the parent is resolved, so the leaf may be missing, and a leaf that is a symbolic link
	// is referred to as the link itself.
	status = resolve_path(parent, &resolvedParent);
	if (status != B_OK)
		return status;
	struct stat st;
	if (stat(resolvedParent.c_str(), &st) != 0)
		return status_from_errno(errno);
	// realpath also succeeds for a regular file, so a parent such as "/dir/file" is caught only
	// here.
	if (!S_ISDIR(st.st_mode))
		return B_NOT_A_DIRECTORY;
	*directory = resolvedParent;
	*name = leaf;
	return B_OK;
}

} // namespace BPrivate
