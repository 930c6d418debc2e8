// Path text helpers shared by entries, paths, nodes and files.
#ifndef _STORAGE_PRIVATE_PATH_UTILS_H
#define _STORAGE_PRIVATE_PATH_UTILS_H

#include <support/SupportDefs.h>

#include <string>

namespace BPrivate {

// Prefixes a relative path with the working directory; nothing is resolved.
status_t make_absolute(const char* path, std::string* absolute);
// Collapses doubled slashes and drops trailing ones ("/" stays).
std::string tidy_slashes(const std::string& path);
// Lexical normalisation of an absolute path: also removes "." and "..".
std::string normalize_lexically(const std::string& absolute);
// directory + "/" + leaf without doubling the slash of "/".
std::string join_path(const std::string& directory, const std::string& leaf);
// The path a (directory, name) pair names: name "." is the directory itself.
std::string path_of_ref(const char* directory, const char* name);
// realpath(3) with its errno as a status.
status_t resolve_path(const std::string& path, std::string* resolved);
// The reference pair of a path (see get_ref_for_path).
status_t ref_parts_for_path(const char* path, std::string* directory, std::string* name);
// Directory and leaf of an absolute, resolved path ("/" gives "/" and ".").
void split_resolved(const std::string& resolved, std::string* directory, std::string* name);

} // namespace BPrivate

#endif
