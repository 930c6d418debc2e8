// Writes a data file whole: the resources in the order given, replacing what the path held.
// A write that fails leaves no new file behind and an existing one as it was.
#ifndef QUORIN_DATA_FILE_WRITER_H
#define QUORIN_DATA_FILE_WRITER_H

#include <app/Message.h>
#include <support/SupportDefs.h>

#include <string>
#include <vector>

class DataFileWriter {
public:
	struct Resource {
		type_code type;
		int32 id;
		bool named;
		std::string name;
		std::string bytes;
	};

	// Empty when written, otherwise the reason it was not.
	static std::string Write(const char* path, const std::vector<Resource>& resources);
	// The two records of a data file: the descriptor as id 0 and the content as id 1.
	static std::string WriteRecords(const char* path, const char* descriptorName,
		const BMessage& descriptor, const char* contentName, const BMessage& content);
};

#endif
