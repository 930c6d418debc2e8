// Builds flattened records byte by byte, following the documented layout, so that tests can
// pin the layout and make exactly the damage they want.
#ifndef TESTS_MESSAGE_FLAT_BYTES_H
#define TESTS_MESSAGE_FLAT_BYTES_H

#include <app/Message.h>

#include <cstring>
#include <string>
#include <vector>

namespace flat {

inline std::string U32(uint32 value)
{
	std::string bytes(4, '\0');
	for (int i = 0; i < 4; i++)
		bytes[size_t(i)] = char(value >> (8 * i));
	return bytes;
}

inline std::string U16(uint16 value)
{
	return std::string{char(value), char(value >> 8)};
}

template<typename T>
std::string Raw(T value)
{
	std::string bytes(sizeof(T), '\0');
	memcpy(&bytes[0], &value, sizeof(T));
	return bytes;
}

// One length-framed value.
inline std::string Framed(const std::string& payload)
{
	return U32(uint32(payload.size())) + payload;
}

// A string value as stored: its bytes and the terminator, framed.
inline std::string Text(const std::string& text)
{
	return Framed(text + '\0');
}

inline std::string Field(type_code type, const std::string& name, uint32 count,
	const std::string& values)
{
	return U32(type) + U32(uint32(name.size())) + U32(count) + name + values;
}

inline std::string Body(uint32 what, uint32 fieldCount, const std::string& fields)
{
	return U32(what) + U32(fieldCount) + fields;
}

// Header ("QREC", version 1, reserved 0, total size) and body.
inline std::string Record(const std::string& body)
{
	return std::string("QREC") + U16(1) + U16(0) + U32(uint32(12 + body.size())) + body;
}

inline std::vector<char> Flatten(const BMessage& message)
{
	ssize_t size = message.FlattenedSize();
	std::vector<char> bytes(size_t(size > 0 ? size : 0));
	if (size <= 0 || message.Flatten(bytes.data(), size) != B_OK)
		bytes.clear();
	return bytes;
}

inline std::string FlattenText(const BMessage& message)
{
	std::vector<char> bytes = Flatten(message);
	return std::string(bytes.begin(), bytes.end());
}

} // namespace flat

#endif
