// A resource set as plain values, to compare what a file holds with what was put in.
#ifndef QUORIN_TESTS_RESOURCE_SUPPORT_H
#define QUORIN_TESTS_RESOURCE_SUPPORT_H

#include <storage/Resources.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace storage_test {

struct Resource {
	type_code type;
	int32 id;
	std::optional<std::string> name;
	std::string data;

	bool operator==(const Resource& other) const
	{
		return std::tie(type, id, name, data)
			== std::tie(other.type, other.id, other.name, other.data);
	}
};

inline std::ostream& operator<<(std::ostream& out, const Resource& r)
{
	return out << "{" << r.type << ", " << r.id << ", " << (r.name ? "\"" + *r.name + "\"" : "null")
		<< ", " << r.data.size() << " bytes}";
}

// Every resource in index order, the data fetched by type and id.
inline std::vector<Resource> Contents(const BResources& resources)
{
	std::vector<Resource> result;
	type_code type;
	int32 id;
	const char* name;
	size_t size;
	for (int32 i = 0; resources.GetResourceInfo(i, &type, &id, &name, &size); i++) {
		size_t loadedSize = 0;
		const void* data = resources.LoadResource(type, id, &loadedSize);
		if (data == nullptr || loadedSize != size)
			return {};
		result.push_back({ type, id, name != nullptr ? std::optional<std::string>(name) : std::nullopt,
			std::string(static_cast<const char*>(data), size) });
	}
	return result;
}

inline status_t AddAll(BResources* resources, const std::vector<Resource>& items)
{
	for (const Resource& r : items) {
		status_t status = resources->AddResource(r.type, r.id, r.data.data(), r.data.size(),
			r.name ? r.name->c_str() : nullptr);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

// Names, a null name, an empty name, empty data, binary data with zeros, a larger block.
inline std::vector<Resource> SampleResources()
{
	std::string binary;
	for (int i = 0; i < 256; i++)
		binary += char(i);
	std::string large(100000, '\0');
	for (size_t i = 0; i < large.size(); i++)
		large[i] = char((i * 7919) >> 3);
	return {
		{ 'MSGG', 0, std::string("Quorin_tag_data_file_descriptor"), std::string("descriptor\0x", 12) },
		{ 'MSGG', 1, std::string("tags"), "content" },
		{ 'ICON', 0, std::nullopt, binary },
		{ 'ICON', -7, std::string(""), "" },
		{ 'RAWT', 2147483647, std::nullopt, large },
	};
}

} // namespace storage_test

#endif
