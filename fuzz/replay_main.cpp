// Replays a fuzz target over every file of the given corpus folders (or files), so that the
// normal test run keeps every past finding fixed without needing libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool replay(const std::filesystem::path& file)
{
	std::ifstream in(file, std::ios::binary);
	if (!in) {
		fprintf(stderr, "cannot read %s\n", file.c_str());
		return false;
	}
	std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
	return true;
}

} // namespace

int main(int argc, char** argv)
{
	size_t count = 0;
	bool ok = true;
	for (int i = 1; i < argc; i++) {
		std::filesystem::path path(argv[i]);
		std::error_code error;
		if (std::filesystem::is_directory(path, error)) {
			for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
				if (entry.is_regular_file()) {
					ok = replay(entry.path()) && ok;
					count++;
				}
			}
		} else {
			ok = replay(path) && ok;
			count++;
		}
	}
	printf("replayed %zu inputs\n", count);
	if (count == 0) {
		fprintf(stderr, "no inputs found\n");
		return 1;
	}
	return ok ? 0 : 1;
}
