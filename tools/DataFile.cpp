/*
 * Opens a resource file for reading, tells from its descriptor record whether it holds tag or
 * language data, and then checks it or turns it into JSON. The constructor does the opening and
 * keeps a failure as text, which Check returns before anything else. Check goes from the record
 * names to the descriptor and then to the content, and returns the first problem as a message, or
 * an empty string. Dump needs no known kind: it lists the resources in file order, decoding the
 * message records it can.
 */
#include "tools/DataFile.h"

#include <support/TypeConstants.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace datafile {

namespace {

// The descriptor's name decides the kind of a file, and the content name is where Check then looks
// for the data. Files are recognised by these exact strings, so changing one makes existing files
// unknown.
const char* const kTagDescriptor = "Quorin_tag_data_file_descriptor";
const char* const kTagContent = "tags";
const char* const kLanguageDescriptor = "Quorin_language_data_file_descriptor";
const char* const kLanguageContent = "wordsets";

// The entry limit is inclusive, so 64 entries pass. The other three are counts of values that
// start at 0: tag types run from 0 to 2, attribute types from 0 to 3 and word set identifications
// from 0 to 8.
const int32 kMaxEntries = 64;
const int32 kTagTypes = 3;
const int32 kAttributeTypes = 4;
const int32 kWordSets = 9;

// One row of a table for CheckSingleFields. Fields of a record that have no row are not reported.
struct FieldRule {
	const char* name;
	type_code type;
};

// A name from the file as dump shows it, a JSON string: control bytes escaped and invalid
// UTF-8 replaced, so that nothing the file holds reaches the terminal as a sequence.
std::string Quoted(const char* text)
{
	return TerminalJson(json(text != nullptr ? text : ""));
}

// A field that is present must have the expected type and exactly one value; an absent one is
// allowed, because the editor reads absent fields as their defaults.
std::string CheckSingleFields(const BMessage& record, const FieldRule* rules, size_t count,
	const std::string& where)
{
	for (size_t i = 0; i < count; i++) {
		type_code type = 0;
		int32 values = 0;
		if (record.GetInfo(rules[i].name, &type, &values) != B_OK)
			continue;
		if (type != rules[i].type) {
			return where + "field " + Quoted(rules[i].name) + " is " + TypeName(type)
				+ ", expected " + TypeName(rules[i].type);
		}
		if (values != 1)
			return where + "field " + Quoted(rules[i].name) + " holds " + std::to_string(values)
				+ " values, expected 1";
	}
	return std::string();
}

// For fields that may repeat. An absent field passes, and so do up to kMaxEntries values; the 65th
// makes the record fail.
std::string CheckMultiField(const BMessage& record, const char* name, type_code expected,
	const std::string& where)
{
	type_code type = 0;
	int32 values = 0;
	if (record.GetInfo(name, &type, &values) != B_OK)
		return std::string();
	if (type != expected)
		return where + "field " + Quoted(name) + " is " + TypeName(type) + ", expected "
			+ TypeName(expected);
	if (values > kMaxEntries)
		return where + "holds " + std::to_string(values) + " " + Quoted(name)
			+ " entries, more than " + std::to_string(kMaxEntries);
	return std::string();
}

// The limit itself is already out of range: with a limit of 3, 2 passes and 3 fails. A missing
// type passes, and one that is not an int32 has to be caught by CheckSingleFields beforehand,
// since FindInt32 just fails on it.
std::string CheckKind(const BMessage& record, int32 limit, const std::string& where)
{
	int32 kind = 0;
	if (record.FindInt32("type", &kind) == B_OK && (kind < 0 || kind >= limit))
		return where + "type " + std::to_string(kind) + " is out of range";
	return std::string();
}

// Returns string literals, so the caller has nothing to release. A status without a case of its
// own becomes plain "error".
const char* StatusText(status_t status)
{
	switch (status) {
		case B_ENTRY_NOT_FOUND: return "no such file";
		case B_PERMISSION_DENIED: return "permission denied";
		case B_IS_A_DIRECTORY: return "is a directory";
		case B_NOT_A_DIRECTORY: return "a part of the path is not a directory";
		case B_NO_MORE_FDS: return "too many open files";
		case B_NAME_TOO_LONG: return "name too long";
		case B_LINK_LIMIT: return "too many symbolic links";
		case B_IO_ERROR: return "input/output error";
		case B_NO_MEMORY: return "out of memory";
		case B_BAD_TYPE: return "not a regular file";
		default: return "error";
	}
}

} // namespace

// Does not report a failure itself: it leaves fOpened false and the reason in fError, for Check to
// return.
DataFile::DataFile(const char* path)
	: fFile(path, B_READ_ONLY), fOpened(false), fKind(Kind::kUnknown)
{
	status_t status = fFile.InitCheck();
	if (status != B_OK) {
		fError = std::string("cannot open: ") + StatusText(status);
		return;
	}
	status = fResources.SetTo(&fFile);
	// The two statuses with a message of their own must be tested before the general test below,
	// which would catch them as well. Shifting by 20 turns bytes into MiB: 16777216 gives 16.
	if (status == B_FILE_TOO_LARGE) {
		fError = "larger than " + std::to_string(B_RESOURCES_MAX_FILE_SIZE >> 20)
			+ " MiB, the most a data file may be";
		return;
	}
	if (status == B_BAD_DATA) {
		fError = "not a resource file";
		return;
	}
	if (status != B_OK) {
		fError = std::string("cannot read: ") + StatusText(status);
		return;
	}
	// Set before the kind is known, so that Check can tell a file that did not open from a
	// resource file of no known kind.
	fOpened = true;
	// A file with both descriptors counts as a tag data file.
	if (fResources.HasResource(B_MESSAGE_TYPE, kTagDescriptor))
		fKind = Kind::kTag;
	else if (fResources.HasResource(B_MESSAGE_TYPE, kLanguageDescriptor))
		fKind = Kind::kLanguage;
}

// The result is also the "kind" member that Dump writes.
const char* DataFile::KindName() const
{
	switch (fKind) {
		case Kind::kTag: return "tag data file";
		case Kind::kLanguage: return "language data file";
		case Kind::kUnknown: break;
	}
	return "resource file";
}

// The size is cleared first because Check uses one variable for both records; a load that does not
// set it cannot leave the size of the earlier record behind.
const void* DataFile::LoadRecordBytes(const char* name, size_t* size)
{
	*size = 0;
	return fResources.LoadResource(B_MESSAGE_TYPE, name, size);
}

// Returns an empty string when no problem was found, otherwise the first one only. Each step
// relies on those before it: the kind selects the record names, and the content is read only after
// the descriptor has passed.
std::string DataFile::Check()
{
	if (!fOpened)
		return fError;
	// Runs before the kind is tested, so two records named "tags" are reported even in a file
	// without a descriptor.
	std::string reason = CheckRecordNames();
	if (!reason.empty())
		return reason;
	if (fKind == Kind::kUnknown)
		return "no tag or language descriptor resource";

	bool tag = fKind == Kind::kTag;
	const char* descriptorName = tag ? kTagDescriptor : kLanguageDescriptor;
	const char* contentName = tag ? kTagContent : kLanguageContent;

	size_t size = 0;
	const void* bytes = LoadRecordBytes(descriptorName, &size);
	BMessage descriptor;
	// The null test has to come first, as it keeps Unflatten from being handed a null pointer.
	if (bytes == nullptr || descriptor.Unflatten(static_cast<const char*>(bytes),
			static_cast<ssize_t>(size)) != B_OK)
		return std::string("descriptor ") + Quoted(descriptorName) + " is not a flattened record";
	reason = CheckDescriptor(descriptor);
	if (!reason.empty())
		return reason;

	bytes = LoadRecordBytes(contentName, &size);
	if (bytes == nullptr)
		return std::string("content resource ") + Quoted(contentName) + " is missing";
	BMessage content;
	if (content.Unflatten(static_cast<const char*>(bytes), static_cast<ssize_t>(size)) != B_OK)
		return std::string("content ") + Quoted(contentName) + " is not a flattened record";
	return tag ? CheckTags(content) : CheckWordSets(content);
}

std::string DataFile::CheckRecordNames() const
{
	// The editor reads the first record of each name and writes into that one; a second one
	// would sit there unseen.
	static const char* const kNames[]
		= {kTagDescriptor, kTagContent, kLanguageDescriptor, kLanguageContent};
	// Goes through all resources once for each name. All four names are checked whatever the kind
	// of the file is.
	for (const char* wanted : kNames) {
		int32 firstId = 0;
		bool seen = false;
		type_code type = 0;
		int32 id = 0;
		const char* name = nullptr;
		for (int32 i = 0; fResources.GetResourceInfo(i, &type, &id, &name, nullptr); i++) {
			// Only message records count, so a resource of another type may share the name. An
			// unnamed resource has a null name, which must not reach strcmp.
			if (type != B_MESSAGE_TYPE || name == nullptr || strcmp(name, wanted) != 0)
				continue;
			if (seen) {
				return "two records named " + Quoted(wanted) + " (ids " + std::to_string(firstId)
					+ " and " + std::to_string(id) + "); the editor reads only the first";
			}
			seen = true;
			firstId = id;
		}
	}
	return std::string();
}

std::string DataFile::CheckDescriptor(const BMessage& descriptor) const
{
	static const FieldRule kTagRules[] = {
		{"name", B_STRING_TYPE}, {"case_sensitive", B_BOOL_TYPE},
		{"doctype_name", B_STRING_TYPE}, {"doctype_version", B_STRING_TYPE},
		{"doctype_DTD", B_STRING_TYPE}, {"version", B_FLOAT_TYPE},
		{"editor_version", B_FLOAT_TYPE},
	};
	static const FieldRule kLanguageRules[] = {
		{"name", B_STRING_TYPE}, {"case_sensitive", B_BOOL_TYPE},
		{"version", B_FLOAT_TYPE}, {"editor_version", B_FLOAT_TYPE},
	};
	if (fKind == Kind::kTag)
		return CheckSingleFields(descriptor, kTagRules, std::size(kTagRules), "descriptor: ");
	return CheckSingleFields(descriptor, kLanguageRules, std::size(kLanguageRules),
		"descriptor: ");
}

// The field names of the content are free here, and each may hold several tag messages. Every
// message is checked by itself, then each of its attributes in the same way.
std::string DataFile::CheckTags(const BMessage& tags) const
{
	static const FieldRule kTagRules[] = {
		{"name", B_STRING_TYPE}, {"pair_tag", B_BOOL_TYPE}, {"type", B_INT32_TYPE},
		{"position", B_INT32_TYPE},
	};
	static const FieldRule kAttributeRules[] = {
		{"name", B_STRING_TYPE}, {"type", B_INT32_TYPE},
	};

	const char* fieldName = nullptr;
	type_code type = 0;
	int32 count = 0;
	// Walks the fields by index until GetInfo fails past the last one; count is the number of
	// entries under that field name.
	for (int32 i = 0; tags.GetInfo(B_ANY_TYPE, i, &fieldName, &type, &count) == B_OK; i++) {
		if (type != B_MESSAGE_TYPE)
			return "tags: field " + Quoted(fieldName) + " is " + TypeName(type)
				+ ", expected message";
		for (int32 entry = 0; entry < count; entry++) {
			BMessage tag;
			if (tags.FindMessage(fieldName, entry, &tag) != B_OK)
				return "tags: entry of " + Quoted(fieldName) + " cannot be read";
			std::string where = "tag " + Quoted(fieldName) + ": ";
			std::string reason = CheckSingleFields(tag, kTagRules, std::size(kTagRules), where);
			// Each further check runs only while reason is empty, so the first problem is the one
			// returned. The field types come first because CheckKind passes over a type field it
			// cannot read.
			if (reason.empty())
				reason = CheckKind(tag, kTagTypes, where);
			if (reason.empty())
				reason = CheckMultiField(tag, "attribute", B_MESSAGE_TYPE, where);
			if (!reason.empty())
				return reason;

			BMessage attribute;
			// CheckMultiField has already established that the attributes are messages and no more
			// than 64, so the loop is bounded and ends at the first index without one.
			for (int32 a = 0; tag.FindMessage("attribute", a, &attribute) == B_OK; a++) {
				std::string attributeWhere = where + "attribute "
					+ Quoted(attribute.GetString("name", "")) + ": ";
				reason = CheckSingleFields(attribute, kAttributeRules,
					std::size(kAttributeRules), attributeWhere);
				if (reason.empty())
					reason = CheckKind(attribute, kAttributeTypes, attributeWhere);
				if (reason.empty())
					reason = CheckMultiField(attribute, "value", B_STRING_TYPE, attributeWhere);
				if (!reason.empty())
					return reason;
			}
		}
	}
	return std::string();
}

// Works in two passes: the first allows no field but "wordset" and requires messages in it, the
// second looks into each set. The second can therefore take the end of FindMessage as the end of
// the sets.
std::string DataFile::CheckWordSets(const BMessage& wordSets) const
{
	const char* fieldName = nullptr;
	type_code type = 0;
	int32 count = 0;
	for (int32 i = 0; wordSets.GetInfo(B_ANY_TYPE, i, &fieldName, &type, &count) == B_OK; i++) {
		if (strcmp(fieldName, "wordset") != 0)
			return "wordsets: unexpected field " + Quoted(fieldName);
		if (type != B_MESSAGE_TYPE)
			return "wordsets: field \"wordset\" is " + TypeName(type) + ", expected message";
	}

	// The editor shows the first set of each identification only.
	int32 firstWithId[kWordSets];
	// Free places hold -1 because 0 is the index of a real word set.
	std::fill(std::begin(firstWithId), std::end(firstWithId), -1);
	BMessage wordSet;
	for (int32 i = 0; wordSets.FindMessage("wordset", i, &wordSet) == B_OK; i++) {
		std::string where = "word set " + std::to_string(i) + ": ";
		type_code idType = 0;
		int32 idCount = 0;
		if (wordSet.GetInfo("wordset_identification", &idType, &idCount) != B_OK)
			return where + "no \"wordset_identification\"";
		if (idType != B_INT32_TYPE || idCount != 1)
			return where + "\"wordset_identification\" is not one int32";
		int32 id = wordSet.GetInt32("wordset_identification", -1);
		// Must stay ahead of the lookup below, since the identification is used as an index into
		// firstWithId.
		if (id < 0 || id >= kWordSets)
			return where + "identification " + std::to_string(id) + " is out of range";
		// If word sets 0 and 2 both have identification 4, firstWithId[4] is 0 when set 2 is
		// reached, and the message names both sets.
		if (firstWithId[id] >= 0) {
			return where + "identification " + std::to_string(id) + " is that of word set "
				+ std::to_string(firstWithId[id]) + " too";
		}
		firstWithId[id] = i;
		type_code wordType = 0;
		int32 words = 0;
		// Only the type of the words is checked. A set without words passes, and their number is
		// not limited.
		if (wordSet.GetInfo("word", &wordType, &words) == B_OK && wordType != B_STRING_TYPE)
			return where + "field \"word\" is " + TypeName(wordType) + ", expected string";
	}
	return std::string();
}

// Build reads this form back, so a member added or renamed here has to be changed in
// ResourceFromJson too, which refuses members it does not know.
json DataFile::Dump()
{
	json result = json::object();
	result["kind"] = KindName();
	json resources = json::array();
	type_code type = 0;
	int32 id = 0;
	const char* name = nullptr;
	size_t size = 0;
	for (int32 i = 0; fResources.GetResourceInfo(i, &type, &id, &name, &size); i++) {
		json resource = json::object();
		resource["type"] = TypeName(type);
		resource["id"] = id;
		// An unnamed resource gives null rather than "", so that the two stay distinct when Build
		// reads them.
		resource["name"] = name != nullptr ? json(name) : json(nullptr);
		// Stored before LoadResource is handed the same variable to fill.
		resource["size"] = size;
		const void* data = fResources.LoadResource(type, id, &size);
		BMessage record;
		// A message whose bytes do not unflatten is written as hex, like any other type, so its
		// content is not lost. When the data cannot be loaded neither member is written, which
		// Build reads as a resource without bytes.
		if (data != nullptr && type == B_MESSAGE_TYPE
			&& record.Unflatten(static_cast<const char*>(data), static_cast<ssize_t>(size)) == B_OK)
			resource["record"] = RecordToJson(record);
		else if (data != nullptr)
			resource["hex"] = HexBytes(data, size);
		resources.push_back(std::move(resource));
	}
	result["resources"] = std::move(resources);
	return result;
}

} // namespace datafile
