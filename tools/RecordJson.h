// Message records as JSON: every field in first-added order with its type and its values.
#ifndef QUORIN_DATAFILE_RECORD_JSON_H
#define QUORIN_DATAFILE_RECORD_JSON_H

#include <app/Message.h>

#include <nlohmann/json.hpp>

#include <string>

namespace datafile {

using json = nlohmann::ordered_json;

json RecordToJson(const BMessage& record);
// The JSON text of `value` (indent as json::dump), safe to print on a terminal: bytes that are
// no UTF-8 become U+FFFD, and every control character, C0, DEL and C1, is written as \uXXXX.
std::string TerminalJson(const json& value, int indent = -1);
std::string TypeName(type_code type);
std::string HexBytes(const void* data, size_t size);

} // namespace datafile

#endif
