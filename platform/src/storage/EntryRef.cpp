/*
 * Keeps a directory path and a name as two heap strings that each entry_ref owns alone: copies
 * duplicate them, the destructor frees them, and null stands for unset and stays distinct from an
 * empty string.
 */
#include <storage/EntryRef.h>

#include <cstring>

namespace {

char* copy_or_null(const char* text)
{
	if (text == nullptr)
		return nullptr;
	size_t length = strlen(text);
	char* copy = new char[length + 1];
	memcpy(copy, text, length + 1);
	return copy;
}

bool same_text(const char* a, const char* b)
{
	if (a == nullptr || b == nullptr)
		return a == b;
	return strcmp(a, b) == 0;
}

} // namespace

entry_ref::entry_ref()
	: directory(nullptr), name(nullptr)
{
}

entry_ref::entry_ref(const char* directoryPath, const char* entryName)
	: directory(copy_or_null(directoryPath)), name(copy_or_null(entryName))
{
}

entry_ref::entry_ref(const entry_ref& other)
	: directory(copy_or_null(other.directory)), name(copy_or_null(other.name))
{
}

entry_ref::~entry_ref()
{
	delete[] directory;
	delete[] name;
}

entry_ref& entry_ref::operator=(const entry_ref& other)
{
	if (this != &other) {
		// Both copies are made before anything is freed, so if new throws, this object keeps its
		// old strings.
		char* newDirectory = copy_or_null(other.directory);
		char* newName = copy_or_null(other.name);
		delete[] directory;
		delete[] name;
		directory = newDirectory;
		name = newName;
	}
	return *this;
}

bool entry_ref::operator==(const entry_ref& other) const
{
	return same_text(directory, other.directory) && same_text(name, other.name);
}

status_t entry_ref::set_name(const char* entryName)
{
	// Copying before freeing lets entryName point into the current name.
	char* copy = copy_or_null(entryName);
	delete[] name;
	name = copy;
	return B_OK;
}

status_t entry_ref::set_directory(const char* directoryPath)
{
	char* copy = copy_or_null(directoryPath);
	delete[] directory;
	directory = copy;
	return B_OK;
}
