// An absolute path as text. Nothing is resolved: normalising is lexical.
#ifndef _STORAGE_PATH_H
#define _STORAGE_PATH_H

#include <storage/StorageDefs.h>

#include <string>

struct entry_ref;
class BDirectory;
class BEntry;

class BPath {
public:
	BPath();
	explicit BPath(const char* path, const char* leaf = nullptr, bool normalize = false);
	explicit BPath(const entry_ref* ref);
	explicit BPath(const BEntry* entry);
	BPath(const BDirectory* directory, const char* leaf, bool normalize = false);
	BPath(const BPath& other);
	~BPath();

	BPath& operator=(const BPath& other);
	bool operator==(const BPath& other) const;
	bool operator==(const char* path) const;
	bool operator!=(const BPath& other) const { return !(*this == other); }
	bool operator!=(const char* path) const { return !(*this == path); }

	// A relative path is made absolute against the working directory; leaf (relative) is
	// appended. Doubled and trailing slashes always go; normalize also removes "." and "..".
	status_t SetTo(const char* path, const char* leaf = nullptr, bool normalize = false);
	// The ref's directory and name; a name "." is the directory itself.
	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const BDirectory* directory, const char* leaf, bool normalize = false);
	status_t Append(const char* path, bool normalize = false);
	void Unset();

	status_t InitCheck() const;
	// Null when not initialised.
	const char* Path() const;
	// The last component; "" for "/"; null when not initialised.
	const char* Leaf() const;
	// "/" has no parent (B_ENTRY_NOT_FOUND).
	status_t GetParent(BPath* parent) const;

private:
	std::string fPath;
	status_t fCStatus;
};

#endif
