/*
 * Decodes the descriptor and content records of a data file and hands the result to
 * DocumentProblems::Find, with a callback that quotes names.
 */
#include "tools/DataFile.h"

#include "import/DocumentProblems.h"
#include "import/LanguageDataRecords.h"
#include "import/TagDataRecords.h"

namespace datafile {

bool DataFile::ReadRecord(const char* name, BMessage* record)
{
	size_t size = 0;
	const void* bytes = LoadRecordBytes(name, &size);
	// Unflatten is reached only when the bytes were loaded.
	return bytes != nullptr
		&& record->Unflatten(static_cast<const char*>(bytes), static_cast<ssize_t>(size)) == B_OK;
}

std::vector<std::string> DataFile::Problems()
{
	auto quote = [](const std::string& name) { return TerminalJson(json(name)); };
	BMessage descriptor;
	BMessage content;
	if (fKind == Kind::kTag && ReadRecord(TagDataRecords::kDescriptorName, &descriptor)
		&& ReadRecord(TagDataRecords::kContentName, &content)) {
		return DocumentProblems::Find(TagDataRecords::Read(descriptor, content), quote);
	}
	if (fKind == Kind::kLanguage && ReadRecord(LanguageDataRecords::kDescriptorName, &descriptor)
		&& ReadRecord(LanguageDataRecords::kContentName, &content)) {
		return DocumentProblems::Find(LanguageDataRecords::Read(descriptor, content), quote);
	}
	// An unknown kind or an unreadable record also gives an empty list, so Check has to come
	// first.
	return {};
}

} // namespace datafile
