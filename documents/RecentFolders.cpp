#include "documents/RecentFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace {

using Folders = std::map<std::string, std::string>;

Folders read_folders(const std::string& path)
{
	Folders folders;
	std::ifstream in(path);
	std::string line;
	while (std::getline(in, line)) {
		size_t equals = line.find('=');
		if (equals != std::string::npos && equals > 0)
			folders[line.substr(0, equals)] = line.substr(equals + 1);
	}
	return folders;
}

} // namespace

std::string RecentFolders::SettingsPath()
{
	const char* config = std::getenv("XDG_CONFIG_HOME");
	std::string base;
	// The XDG base directory rules have a relative value ignored.
	if (config != nullptr && config[0] == '/') {
		base = config;
	} else {
		const char* home = std::getenv("HOME");
		if (home == nullptr || home[0] != '/')
			return std::string();
		base = std::string(home) + "/.config";
	}
	return base + "/quorin-tag-editor/folders";
}

std::string RecentFolders::Get(const char* extension)
{
	std::string path = SettingsPath();
	if (path.empty() || extension == nullptr)
		return std::string();
	Folders folders = read_folders(path);
	auto found = folders.find(extension);
	return found != folders.end() ? found->second : std::string();
}

void RecentFolders::Set(const char* extension, const std::string& folder)
{
	std::string path = SettingsPath();
	// A name with a line break could not be read back as one entry.
	if (path.empty() || extension == nullptr || folder.empty()
		|| folder.find('\n') != std::string::npos) {
		return;
	}
	Folders folders = read_folders(path);
	if (folders[extension] == folder)
		return;
	folders[extension] = folder;

	std::error_code error;
	std::filesystem::path settings(path);
	std::filesystem::create_directories(settings.parent_path(), error);
	if (error)
		return;
	// Written whole next to the old one and put in its place, so that a second editor never
	// reads half a file.
	std::filesystem::path written = settings;
	written += ".new";
	{
		std::ofstream out(written, std::ios::trunc);
		for (const auto& entry : folders)
			out << entry.first << '=' << entry.second << '\n';
		out.close();
		if (!out) {
			std::filesystem::remove(written, error);
			return;
		}
	}
	std::filesystem::rename(written, settings, error);
	if (error)
		std::filesystem::remove(written, error);
}
