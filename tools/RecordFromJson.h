// The inverse of RecordToJson: a record, or a type code, from the JSON that dump prints. Each
// mistake is reported with its place in the document, as a JSON pointer.
#ifndef QUORIN_DATAFILE_RECORD_FROM_JSON_H
#define QUORIN_DATAFILE_RECORD_FROM_JSON_H

#include "tools/RecordJson.h"

#include <app/Message.h>

#include <string>

namespace datafile {

// Empty when the record was built, otherwise the reason and its place.
std::string RecordFromJson(const json& value, const std::string& place, BMessage* record);
// A type's name as TypeName gives it ("string", "'abcd'", a number); false when it is none.
bool TypeFromName(const std::string& name, type_code* type);
// Bytes from lower-case or upper-case hexadecimal digits; false for anything else.
bool BytesFromHex(const std::string& hex, std::string* bytes);

} // namespace datafile

#endif
