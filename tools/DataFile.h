// A data file as the command-line tool sees it: a resource file that holds, by name, a
// descriptor record and a content record of a tag or a language data file.
#ifndef QUORIN_DATAFILE_DATA_FILE_H
#define QUORIN_DATAFILE_DATA_FILE_H

#include "tools/RecordJson.h"

#include <storage/File.h>
#include <storage/Resources.h>

#include <string>
#include <vector>

namespace datafile {

enum class Kind { kUnknown, kTag, kLanguage };

class DataFile {
public:
	// Opens the file read-only; Error() tells what went wrong.
	explicit DataFile(const char* path);

	bool IsResourceFile() const { return fOpened; }
	const std::string& Error() const { return fError; }
	Kind FileKind() const { return fKind; }
	const char* KindName() const;

	// Empty when the file is a valid data file, otherwise the reason it is not.
	std::string Check();
	// For a file that Check found valid: one line per mistake that the editor would ask
	// about before a save (names quoted as dump writes them).
	std::vector<std::string> Problems();
	json Dump();

private:
	const void* LoadRecordBytes(const char* name, size_t* size);
	bool ReadRecord(const char* name, BMessage* record);
	std::string CheckRecordNames() const;
	std::string CheckDescriptor(const BMessage& descriptor) const;
	std::string CheckTags(const BMessage& tags) const;
	std::string CheckWordSets(const BMessage& wordSets) const;

	BFile fFile;
	BResources fResources;
	bool fOpened;
	std::string fError;
	Kind fKind;
};

} // namespace datafile

#endif
