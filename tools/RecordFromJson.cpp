/*
 * Builds a BMessage from JSON, checking the shape of each value before it is added. RecordFromJson
 * walks the fields and calls AddValue for each value, which picks the conversion by type code and
 * calls RecordFromJson again for a nested record. The place string grows on the way down, so an
 * error names the exact value, and the first error ends the whole walk. Type names are read by
 * comparing them with what TypeName writes, so the two directions have to change together.
 */
#include "tools/RecordFromJson.h"

#include <support/TypeConstants.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace datafile {

namespace {

// The types for which TypeName has a word. TypeFromName looks words up only here, so a word added
// to TypeName must have its type added to this list, or it could not be read back.
const type_code kNamedTypes[] = {B_STRING_TYPE, B_BOOL_TYPE, B_INT8_TYPE, B_INT16_TYPE,
	B_INT32_TYPE, B_INT64_TYPE, B_UINT8_TYPE, B_UINT16_TYPE, B_UINT32_TYPE, B_UINT64_TYPE,
	B_FLOAT_TYPE, B_DOUBLE_TYPE, B_MESSAGE_TYPE, B_REF_TYPE, B_POINT_TYPE, B_RECT_TYPE,
	B_POINTER_TYPE, B_RAW_TYPE};

// The whole document has an empty place, which is shown as "/": At("", "x") gives "/: x".
std::string At(const std::string& place, const std::string& what)
{
	return (place.empty() ? std::string("/") : place) + ": " + what;
}

// Stores a JSON integer in T only if it fits, and leaves the result untouched otherwise. A number
// with a fraction or an exponent is held as floating point by the JSON library, so 1.0 is refused.
template<typename T>
bool Integer(const json& value, T* result)
{
	// This test has to come first, because is_number_integer is also true for unsigned numbers and
	// a value above the int64 range would be read wrongly there. For uint8, 255 passes and 256
	// fails.
	if (value.is_number_unsigned()) {
		uint64 number = value.get<uint64>();
		if (number > static_cast<uint64>(std::numeric_limits<T>::max()))
			return false;
		*result = static_cast<T>(number);
		return true;
	}
	// The JSON parser keeps a number without a minus sign as unsigned, so this branch serves those
	// written with one: for int8, -128 passes and -129 fails.
	if (value.is_number_integer()) {
		int64 number = value.get<int64>();
		if (!std::numeric_limits<T>::is_signed && number < 0)
			return false;
		// The bounds are compared for signed types only: the largest uint64 cast to int64 would
		// become -1.
		if (std::numeric_limits<T>::is_signed
			&& (number < static_cast<int64>(std::numeric_limits<T>::min())
				|| number > static_cast<int64>(std::numeric_limits<T>::max())))
			return false;
		*result = static_cast<T>(number);
		return true;
	}
	return false;
}

// Numbers, and the words dump uses for the values JSON has no number for.
bool Real(const json& value, double* result)
{
	if (value.is_number()) {
		*result = value.get<double>();
		return true;
	}
	if (!value.is_string())
		return false;
	const std::string& word = value.get_ref<const std::string&>();
	if (word == "nan")
		*result = std::numeric_limits<double>::quiet_NaN();
	else if (word == "inf")
		*result = std::numeric_limits<double>::infinity();
	else if (word == "-inf")
		*result = -std::numeric_limits<double>::infinity();
	else
		return false;
	return true;
}

bool Float(const json& value, float* result)
{
	double real = 0;
	if (!Real(value, &real))
		return false;
	// Beyond the largest float a finite number would become infinite: no float writes so.
	float narrowed = static_cast<float>(real);
	// 1e39 is finite as a double but not as a float and fails here. The word "inf" passes, since
	// it was infinite before the narrowing.
	if (std::isfinite(real) && !std::isfinite(narrowed))
		return false;
	*result = narrowed;
	return true;
}

// The length must match exactly. After a failure the elements before the bad one are already
// written, so the caller must not use the array.
bool Floats(const json& value, size_t count, float* result)
{
	if (!value.is_array() || value.size() != count)
		return false;
	for (size_t i = 0; i < count; i++) {
		if (!Float(value[i], &result[i]))
			return false;
	}
	return true;
}

// Null and a string both succeed; present tells them apart, so that null is not confused with an
// empty string.
bool OptionalText(const json& value, std::string* text, bool* present)
{
	*present = !value.is_null();
	if (value.is_null())
		return true;
	if (!value.is_string())
		return false;
	*text = value.get<std::string>();
	return true;
}

std::string AddValue(BMessage* record, const char* name, type_code type, const json& value,
	const std::string& place);

// Takes the types that have no case of their own in AddValue, such as raw, pointer and quoted
// codes, in the form that FixedValue writes for them.
std::string AddHexValue(BMessage* record, const char* name, type_code type, const json& value,
	const std::string& place)
{
	std::string bytes;
	// The order matters: indexing a const object by a missing key is not allowed, so contains runs
	// before the member is read.
	if (!value.is_object() || value.size() != 1 || !value.contains("hex")
		|| !value["hex"].is_string() || !BytesFromHex(value["hex"].get<std::string>(), &bytes))
		return At(place, "expected {\"hex\": \"...\"} with an even number of hex digits");
	// The last argument declares that the items of this field have a fixed size.
	status_t status = record->AddData(name, type, bytes.data(),
		static_cast<ssize_t>(bytes.size()), true);
	if (status != B_OK)
		return At(place, "these bytes are not a value of type " + TypeName(type));
	return std::string();
}

// Adds one value to the named field. Each case checks the JSON first and returns its own message
// on a mismatch, so the record is touched only by a value of the right shape; the status of the
// add is looked at after the switch.
std::string AddValue(BMessage* record, const char* name, type_code type, const json& value,
	const std::string& place)
{
	const std::string expected = "expected ";
	status_t status = B_OK;
	switch (type) {
		case B_STRING_TYPE: {
			if (!value.is_string())
				return At(place, expected + "a string");
			const std::string& text = value.get_ref<const std::string&>();
			// AddString takes a C string, which would silently cut the text at the first NUL.
			if (text.find('\0') != std::string::npos)
				return At(place, "a string cannot hold a NUL character");
			status = record->AddString(name, text.c_str());
			break;
		}
		case B_BOOL_TYPE:
			if (!value.is_boolean())
				return At(place, expected + "true or false");
			status = record->AddBool(name, value.get<bool>());
			break;
		case B_INT8_TYPE: {
			int8 number = 0;
			if (!Integer(value, &number))
				return At(place, expected + "an integer from -128 to 127");
			status = record->AddInt8(name, number);
			break;
		}
		case B_UINT8_TYPE: {
			uint8 number = 0;
			if (!Integer(value, &number))
				return At(place, expected + "an integer from 0 to 255");
			// AddData keeps the unsigned type code; AddInt8 would store the field as int8. The
			// other unsigned cases do the same.
			status = record->AddData(name, type, &number, sizeof(number));
			break;
		}
		case B_INT16_TYPE: {
			int16 number = 0;
			if (!Integer(value, &number))
				return At(place, expected + "an integer from -32768 to 32767");
			status = record->AddInt16(name, number);
			break;
		}
		case B_UINT16_TYPE: {
			uint16 number = 0;
			if (!Integer(value, &number))
				return At(place, expected + "an integer from 0 to 65535");
			status = record->AddData(name, type, &number, sizeof(number));
			break;
		}
		case B_INT32_TYPE: {
			int32 number = 0;
			if (!Integer(value, &number))
				return At(place, expected + "a 32-bit integer");
			status = record->AddInt32(name, number);
			break;
		}
		case B_UINT32_TYPE: {
			uint32 number = 0;
			if (!Integer(value, &number))
				return At(place, expected + "an unsigned 32-bit integer");
			status = record->AddData(name, type, &number, sizeof(number));
			break;
		}
		case B_INT64_TYPE: {
			int64 number = 0;
			if (!Integer(value, &number))
				return At(place, expected + "a 64-bit integer");
			status = record->AddInt64(name, number);
			break;
		}
		case B_UINT64_TYPE: {
			uint64 number = 0;
			if (!Integer(value, &number))
				return At(place, expected + "an unsigned 64-bit integer");
			status = record->AddData(name, type, &number, sizeof(number));
			break;
		}
		case B_FLOAT_TYPE: {
			float number = 0;
			if (!Float(value, &number))
				return At(place, expected + "a number that fits a float, \"nan\", \"inf\" or \"-inf\"");
			status = record->AddFloat(name, number);
			break;
		}
		case B_DOUBLE_TYPE: {
			double number = 0;
			if (!Real(value, &number))
				return At(place, expected + "a number, \"nan\", \"inf\" or \"-inf\"");
			status = record->AddDouble(name, number);
			break;
		}
		case B_POINT_TYPE: {
			float xy[2];
			if (!Floats(value, 2, xy))
				return At(place, expected + "[x, y]");
			status = record->AddPoint(name, BPoint(xy[0], xy[1]));
			break;
		}
		case B_RECT_TYPE: {
			float edges[4];
			if (!Floats(value, 4, edges))
				return At(place, expected + "[left, top, right, bottom]");
			status = record->AddRect(name, BRect(edges[0], edges[1], edges[2], edges[3]));
			break;
		}
		case B_REF_TYPE: {
			std::string directory;
			std::string leaf;
			bool hasDirectory = false;
			bool hasName = false;
			// Two members in all, with both names present, rules out any other member.
			if (!value.is_object() || value.size() != 2 || !value.contains("directory")
				|| !value.contains("name")
				|| !OptionalText(value["directory"], &directory, &hasDirectory)
				|| !OptionalText(value["name"], &leaf, &hasName))
				return At(place, expected + "{\"directory\": ..., \"name\": ...}, each a string or null");
			// A null in the JSON becomes a null pointer and an empty string stays an empty string,
			// matching the way FieldValue writes the two.
			entry_ref ref(hasDirectory ? directory.c_str() : nullptr,
				hasName ? leaf.c_str() : nullptr);
			status = record->AddRef(name, &ref);
			break;
		}
		case B_MESSAGE_TYPE: {
			BMessage nested;
			// The place is passed on unchanged, so an error from inside the nested record already
			// carries its full path and is returned as it is.
			std::string error = RecordFromJson(value, place, &nested);
			if (!error.empty())
				return error;
			status = record->AddMessage(name, &nested);
			if (status != B_OK)
				return At(place, "records nest deeper than " + std::to_string(B_MESSAGE_MAX_NESTING)
					+ " levels");
			break;
		}
		default:
			return AddHexValue(record, name, type, value, place);
	}
	if (status != B_OK)
		return At(place, "the value cannot be added");
	return std::string();
}

} // namespace

// Tries the words first, then a quoted four-character code, then a decimal number. Only the
// spelling that TypeName would give is accepted, so each type code has one name.
bool TypeFromName(const std::string& name, type_code* type)
{
	for (type_code known : kNamedTypes) {
		if (TypeName(known) == name) {
			*type = known;
			return true;
		}
	}
	if (name.size() == 6 && name.front() == '\'' && name.back() == '\'') {
		uint32 code = 0;
		for (size_t i = 1; i < 5; i++) {
			unsigned char c = static_cast<unsigned char>(name[i]);
			if (c < 0x20 || c > 0x7e)
				return false;
			// The first character ends up in the highest byte: 'abcd' gives 0x61626364.
			code = (code << 8) | c;
		}
		*type = code;
		// A code with a name of its own is written by that name, never quoted.
		return TypeName(code) == name;
	}
	// The largest 32-bit code, 4294967295, has ten digits. Limiting the length and allowing digits
	// alone also keeps stoull from throwing.
	if (name.empty() || name.size() > 10 || name.find_first_not_of("0123456789") != std::string::npos)
		return false;
	uint64 code = std::stoull(name);
	if (code > 0xffffffffu)
		return false;
	*type = static_cast<type_code>(code);
	// Refuses other spellings of a code: "007" would be written as "7", and "1633837924" is
	// 0x61626364, which would be written as 'abcd'.
	return TypeName(*type) == name;
}

// Empty text succeeds and gives no bytes. When a bad digit is found, the bytes decoded before it
// stay in the output, so it is of use only after true.
bool BytesFromHex(const std::string& hex, std::string* bytes)
{
	if (hex.size() % 2 != 0)
		return false;
	bytes->clear();
	bytes->reserve(hex.size() / 2);
	auto digit = [](char c) {
		if (c >= '0' && c <= '9')
			return c - '0';
		if (c >= 'a' && c <= 'f')
			return c - 'a' + 10;
		if (c >= 'A' && c <= 'F')
			return c - 'A' + 10;
		return -1;
	};
	// The length is even, so i + 1 is in range. "4f" gives 4 * 16 + 15 = 79.
	for (size_t i = 0; i < hex.size(); i += 2) {
		int high = digit(hex[i]);
		int low = digit(hex[i + 1]);
		if (high < 0 || low < 0)
			return false;
		*bytes += static_cast<char>(high * 16 + low);
	}
	return true;
}

// The fields are added to what the record already holds, so it should come in empty. On an error
// it keeps the fields added so far, and the caller has to discard it.
std::string RecordFromJson(const json& value, const std::string& place, BMessage* record)
{
	if (!value.is_object())
		return At(place, "expected a record: {\"what\": ..., \"fields\": [...]}");
	// Unknown members are looked for before missing ones, so a misspelt "fields" is reported at
	// its own place.
	for (const auto& [key, unused] : value.items()) {
		if (key != "what" && key != "fields")
			return At(place + "/" + key, "unknown member of a record");
	}
	if (!value.contains("what") || !value.contains("fields"))
		return At(place, "a record needs \"what\" and \"fields\"");

	const json& what = value["what"];
	uint32 code = 0;
	if (what.is_string()) {
		const std::string& text = what.get_ref<const std::string&>();
		bool printable = text.size() == 4;
		// Shifts in one byte at a time, the first one highest, as CodeText reads them out. The
		// length counts bytes, and a byte outside ASCII fails the range test. Text of another
		// length is refused below, so the code made from it is not used.
		for (char c : text) {
			printable = printable && c >= 0x20 && c <= 0x7e;
			code = (code << 8) | static_cast<unsigned char>(c);
		}
		if (!printable)
			return At(place + "/what", "expected four printable characters or a number");
	} else if (!Integer(what, &code)) {
		return At(place + "/what", "expected four printable characters or a number");
	}
	record->what = code;

	const json& fields = value["fields"];
	if (!fields.is_array())
		return At(place + "/fields", "expected an array of fields");
	for (size_t i = 0; i < fields.size(); i++) {
		// With an empty place the third field is "/fields/2"; inside the first value of that
		// field, the second nested field is "/fields/2/values/0/fields/1".
		std::string fieldPlace = place + "/fields/" + std::to_string(i);
		const json& field = fields[i];
		if (!field.is_object() || !field.contains("name") || !field.contains("type")
			|| !field.contains("values") || field.size() != 3)
			return At(fieldPlace, "expected {\"name\": ..., \"type\": ..., \"values\": [...]}");
		if (!field["name"].is_string() || field["name"].get<std::string>().empty()
			|| field["name"].get<std::string>().find('\0') != std::string::npos)
			return At(fieldPlace + "/name", "expected a non-empty name without NUL");
		std::string name = field["name"].get<std::string>();
		type_code existing = 0;
		// A message keeps the values of one name together under one type, so a second entry would
		// merge with the first or clash with it.
		if (record->GetInfo(name.c_str(), &existing) == B_OK)
			return At(fieldPlace + "/name", "a second field named \"" + name + "\"");
		// B_ANY_TYPE is the wildcard that RecordToJson passes to GetInfo, so it cannot serve as
		// the type of a field.
		type_code type = 0;
		if (!field["type"].is_string() || !TypeFromName(field["type"].get<std::string>(), &type)
			|| type == B_ANY_TYPE)
			return At(fieldPlace + "/type", "not a type name");
		const json& values = field["values"];
		// A field comes into being with its first value, so an empty array would leave no trace in
		// the record.
		if (!values.is_array() || values.empty())
			return At(fieldPlace + "/values", "expected an array of at least one value");
		// Values are added in array order, which becomes their index in the field.
		for (size_t v = 0; v < values.size(); v++) {
			std::string error = AddValue(record, name.c_str(), type, values[v],
				fieldPlace + "/values/" + std::to_string(v));
			if (!error.empty())
				return error;
		}
	}
	return std::string();
}

} // namespace datafile
