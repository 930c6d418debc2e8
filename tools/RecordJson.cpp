/*
 * Turns a BMessage into JSON and makes JSON text fit to print on a terminal. RecordToJson lists
 * the fields and asks FieldValue for each value, which handles strings, nested records and file
 * references itself and leaves the other types to FixedValue. Bytes that match no known type and
 * size are written as hex rather than dropped. TypeName supplies the type names, which
 * RecordFromJson.cpp also uses to read them back.
 */
#include "tools/RecordJson.h"

#include <support/TypeConstants.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace datafile {

namespace {

// All four bytes must be printable ASCII: 0x61626364 passes, 0x61626300 fails for its last byte.
bool IsPrintableCode(uint32 code)
{
	for (int shift = 24; shift >= 0; shift -= 8) {
		unsigned char c = static_cast<unsigned char>(code >> shift);
		if (c < 0x20 || c > 0x7e)
			return false;
	}
	return true;
}

// Writes the highest byte first. A zero byte would end the text early, so callers test
// IsPrintableCode before.
std::string CodeText(uint32 code)
{
	char text[5] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
		static_cast<char>(code >> 8), static_cast<char>(code), '\0'};
	return text;
}

// Floats are shown with the fewest digits that read back to the same float, so that a version
// of 1.1 reads 1.1 and not 1.100000023841858.
json FloatValue(float value)
{
	if (std::isnan(value))
		return "nan";
	if (std::isinf(value))
		return value > 0 ? "inf" : "-inf";
	char text[32];
	// Nine significant digits are enough for any float, so the last round yields a usable text
	// even if the shorter ones did not read back.
	for (int digits = 6; digits <= 9; digits++) {
		snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(value));
		if (strtof(text, nullptr) == value)
			break;
	}
	// Parsed as a double, the short text stays short when printed; widening the float itself would
	// bring the extra digits back.
	return strtod(text, nullptr);
}

json DoubleValue(double value)
{
	// The JSON library prints non-finite numbers as null, so they are given as words, which Real
	// reads back.
	if (std::isnan(value))
		return "nan";
	if (std::isinf(value))
		return value > 0 ? "inf" : "-inf";
	return value;
}

// Copies the bytes out because data need not be aligned for T. The caller must have checked that
// sizeof(T) bytes are there.
template<typename T>
T Read(const void* data)
{
	T value;
	memcpy(&value, data, sizeof(T));
	return value;
}

// Each case reads the data only if its size is that of the type; otherwise it breaks out to the
// hex form. An int32 with the three bytes 1, 2, 3 gives {"hex": "010203"}.
json FixedValue(type_code type, const void* data, ssize_t size)
{
	switch (type) {
		case B_BOOL_TYPE:
			// Any byte other than zero counts as true.
			if (size == 1)
				return Read<uint8>(data) != 0;
			break;
		case B_INT8_TYPE:
			if (size == 1)
				return Read<int8>(data);
			break;
		case B_UINT8_TYPE:
			if (size == 1)
				return Read<uint8>(data);
			break;
		case B_INT16_TYPE:
			if (size == 2)
				return Read<int16>(data);
			break;
		case B_UINT16_TYPE:
			if (size == 2)
				return Read<uint16>(data);
			break;
		case B_INT32_TYPE:
			if (size == 4)
				return Read<int32>(data);
			break;
		case B_UINT32_TYPE:
			if (size == 4)
				return Read<uint32>(data);
			break;
		case B_INT64_TYPE:
			if (size == 8)
				return Read<int64>(data);
			break;
		case B_UINT64_TYPE:
			if (size == 8)
				return Read<uint64>(data);
			break;
		case B_FLOAT_TYPE:
			if (size == 4)
				return FloatValue(Read<float>(data));
			break;
		case B_DOUBLE_TYPE:
			if (size == 8)
				return DoubleValue(Read<double>(data));
			break;
		case B_POINT_TYPE:
			if (size == 8) {
				BPoint point = Read<BPoint>(data);
				return json::array({FloatValue(point.x), FloatValue(point.y)});
			}
			break;
		case B_RECT_TYPE:
			if (size == 16) {
				BRect rect = Read<BRect>(data);
				return json::array({FloatValue(rect.left), FloatValue(rect.top),
					FloatValue(rect.right), FloatValue(rect.bottom)});
			}
			break;
		default:
			break;
	}
	return json{{"hex", HexBytes(data, static_cast<size_t>(size))}};
}

// A value that cannot be fetched becomes null instead of being skipped, so the positions in the
// array still match the indexes in the field.
json FieldValue(const BMessage& record, const char* name, type_code type, int32 index)
{
	switch (type) {
		case B_STRING_TYPE: {
			const char* text = nullptr;
			if (record.FindString(name, index, &text) == B_OK && text != nullptr)
				return text;
			return nullptr;
		}
		// Calls back into RecordToJson, so records nest in the JSON as they do in the message.
		case B_MESSAGE_TYPE: {
			BMessage nested;
			if (record.FindMessage(name, index, &nested) == B_OK)
				return RecordToJson(nested);
			return nullptr;
		}
		case B_REF_TYPE: {
			entry_ref ref;
			if (record.FindRef(name, index, &ref) != B_OK)
				return nullptr;
			json value = json::object();
			// A null pointer is written as null, which keeps it apart from an empty string.
			value["directory"] = ref.directory != nullptr ? json(ref.directory) : json(nullptr);
			value["name"] = ref.name != nullptr ? json(ref.name) : json(nullptr);
			return value;
		}
		default: {
			const void* data = nullptr;
			ssize_t size = 0;
			if (record.FindData(name, type, index, &data, &size) != B_OK)
				return nullptr;
			return FixedValue(type, data, size);
		}
	}
}

} // namespace

// A code without a word is quoted if it is printable and is a decimal number if not: 0x61626364
// gives 'abcd', 7 gives "7". A new word also needs an entry in kNamedTypes.
std::string TypeName(type_code type)
{
	switch (type) {
		case B_STRING_TYPE: return "string";
		case B_BOOL_TYPE: return "bool";
		case B_INT8_TYPE: return "int8";
		case B_INT16_TYPE: return "int16";
		case B_INT32_TYPE: return "int32";
		case B_INT64_TYPE: return "int64";
		case B_UINT8_TYPE: return "uint8";
		case B_UINT16_TYPE: return "uint16";
		case B_UINT32_TYPE: return "uint32";
		case B_UINT64_TYPE: return "uint64";
		case B_FLOAT_TYPE: return "float";
		case B_DOUBLE_TYPE: return "double";
		case B_MESSAGE_TYPE: return "message";
		case B_REF_TYPE: return "entry_ref";
		case B_POINT_TYPE: return "point";
		case B_RECT_TYPE: return "rect";
		case B_POINTER_TYPE: return "pointer";
		case B_RAW_TYPE: return "raw";
		default:
			return IsPrintableCode(type) ? "'" + CodeText(type) + "'" : std::to_string(type);
	}
}

std::string HexBytes(const void* data, size_t size)
{
	static const char kDigits[] = "0123456789abcdef";
	const unsigned char* bytes = static_cast<const unsigned char*>(data);
	std::string text;
	text.reserve(size * 2);
	for (size_t i = 0; i < size; i++) {
		// High half first, so the byte 0x4f gives "4f", the order that BytesFromHex expects.
		text += kDigits[bytes[i] >> 4];
		text += kDigits[bytes[i] & 0xf];
	}
	return text;
}

// Bytes that are not valid UTF-8 are replaced during the dump, where the default handling would
// throw. The second pass changes only the spelling of characters, so the text still parses to the
// same value.
std::string TerminalJson(const json& value, int indent)
{
	// The library escapes C0 controls; DEL and the C1 controls (U+0080 to U+009F, which some
	// terminals obey as escapes) it leaves raw. Outside strings the text is ASCII, so every
	// such byte or pair stands inside a string.
	std::string text = value.dump(indent, ' ', false, json::error_handler_t::replace);
	std::string safe;
	safe.reserve(text.size());
	char escape[8];
	for (size_t i = 0; i < text.size(); i++) {
		// Compared as unsigned, since a plain char may be negative and would then never equal
		// 0xc2.
		unsigned char byte = static_cast<unsigned char>(text[i]);
		unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
		if (byte == 0x7f) {
			safe += "\\u007f";
		} else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
			snprintf(escape, sizeof(escape), "\\u%04x", next);
			safe += escape;
			i++;
		} else {
			safe += text[i];
		}
	}
	return safe;
}

// A what that is not four printable characters is written as a number; RecordFromJson takes both
// forms.
json RecordToJson(const BMessage& record)
{
	json result = json::object();
	if (record.what != 0 && IsPrintableCode(record.what))
		result["what"] = CodeText(record.what);
	else
		result["what"] = record.what;

	json fields = json::array();
	const char* name = nullptr;
	type_code type = 0;
	int32 count = 0;
	// GetInfo fails once i is past the last field, which ends the loop; count is the number of
	// values in the current one.
	for (int32 i = 0; record.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		json values = json::array();
		for (int32 index = 0; index < count; index++)
			values.push_back(FieldValue(record, name, type, index));
		json field = json::object();
		field["name"] = name;
		field["type"] = TypeName(type);
		field["values"] = std::move(values);
		fields.push_back(std::move(field));
	}
	result["fields"] = std::move(fields);
	return result;
}

} // namespace datafile
