// Writes the seed corpus of fuzz_resources_open with the storage kit itself, so that the
// seeds are what the editor writes:  make_resource_seeds DIRECTORY
#include <storage/File.h>
#include <storage/Resources.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The data is a std::string so that its length travels with it, which keeps zero bytes and empty
// data; the name may be null.
struct Seed {
	type_code type;
	int32 id;
	const char* name;
	std::string data;
};

bool Write(const std::string& path, const std::vector<Seed>& seeds)
{
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	BResources resources(&file, true);
	for (const Seed& seed : seeds) {
		if (resources.AddResource(seed.type, seed.id, seed.data.data(), seed.data.size(),
				seed.name) != B_OK)
			return false;
	}
	status_t status = resources.Sync();
	if (status != B_OK)
		fprintf(stderr, "%s: cannot save\n", path.c_str());
	return status == B_OK;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: make_resource_seeds DIRECTORY\n");
		return 2;
	}
	std::string directory = argv[1];
	std::string binary;
	for (int i = 0; i < 256; i++)
		binary += char(i);
	std::vector<Seed> many;
	// Names and sizes repeat every 3 and 5 ids, so 15 ids cover each pairing: id 4 is named "r"
	// and holds "aaaa", id 5 is named but empty, id 15 has neither name nor data.
	for (int32 id = 0; id < 48; id++)
		many.push_back({ 'RAWT', id, id % 3 == 0 ? nullptr : "r", std::string(size_t(id % 5), 'a') });

	// The chain stops at the first file that fails. Data with zero bytes gives its length, since
	// the plain constructor would end at the first zero: "MSG", a zero and ten letters make 14.
	// The smallest int32 is a subtraction because 2147483648 does not fit an int.
	bool ok = Write(directory + "/empty-set", {})
		&& Write(directory + "/one", { { 'MSGG', 0, "descriptor", "bytes" } })
		&& Write(directory + "/tag-data-file", {
			{ 'MSGG', 0, "Quorin_tag_data_file_descriptor", std::string("MSG\0descriptor", 14) },
			{ 'MSGG', 1, "tags", std::string("MSG\0tags", 8) } })
		&& Write(directory + "/language-data-file", {
			{ 'MSGG', 0, "Quorin_language_data_file_descriptor", "descriptor" },
			{ 'MSGG', 1, "wordsets", "wordsets" },
			{ 'ICON', 101, nullptr, binary } })
		&& Write(directory + "/mixed", {
			{ 'MSGG', 0, "same", "first" },
			{ 'MSGG', 1, "same", "second" },
			{ 'ICON', -1, nullptr, "" },
			{ 'CSTR', 2147483647, "", std::string("\0\0\0", 3) },
			{ 'RAWT', -2147483647 - 1, "max", binary } })
		&& Write(directory + "/many", many)
		&& Write(directory + "/large", { { 'RAWT', 7, "large", std::string(8192, 'z') } });
	return ok ? 0 : 1;
}
