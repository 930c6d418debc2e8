/*
 * Parses the XML text into a libxml2 tree, finds the first UserLang element under the NotepadPlus
 * root and copies its name, case flag and keyword groups into a WordSets. SetOfGroup picks the set
 * for a group and GroupWords cuts its text; prefix modes, styles and non-empty groups without a
 * set become lines of the report. A missing KeywordLists ends the read with an error, while
 * missing Settings or Styles are accepted. *words is filled along the way, so after a failure it
 * may hold part of the data; WordListImporter passes a scratch object and drops it then.
 */
#include "import/UserDefinedLanguageReader.h"

#include "import/WordSplitter.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

namespace {

// Lets unique_ptr free the whole tree on each return path of Read; the node pointers are valid
// only until then.
struct DocumentDeleter {
	void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// A missing attribute gives the same empty string as an empty one. libxml2 hands over a copy,
// which has to be released with xmlFree.
std::string Attribute(const xmlNode* node, const char* name)
{
	xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
	if (value == nullptr)
		return std::string();
	std::string text(reinterpret_cast<const char*>(value));
	xmlFree(value);
	return text;
}

std::string Content(const xmlNode* node)
{
	xmlChar* value = xmlNodeGetContent(node);
	if (value == nullptr)
		return std::string();
	std::string text(reinterpret_cast<const char*>(value));
	xmlFree(value);
	return text;
}

bool Named(const xmlNode* node, const char* name)
{
	return node->type == XML_ELEMENT_NODE
		&& strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

const xmlNode* Child(const xmlNode* parent, const char* name)
{
	for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
		if (Named(node, name))
			return node;
	}
	return nullptr;
}

// The set of a keyword group: Keywords1 to Keywords8 (and Words1 to Words4 of the first
// version of the format) go to Custom set 1 to 8; -1 for a group that is not a word list.
int SetOfGroup(const std::string& group)
{
	// Length and last digit are both checked: "Keywords3" gives 3, while "Keywords10" is one
	// character too long and gives -1.
	for (const char* prefix : {"Keywords", "Words"}) {
		size_t length = strlen(prefix);
		if (group.size() == length + 1 && group.compare(0, length, prefix) == 0
			&& group[length] >= '1' && group[length] <= '8')
			return group[length] - '0';
	}
	return -1;
}

// Words of a group. A word may be written in double quotes; a quoted phrase with spaces in it
// cannot be one word of ours and is reported.
std::vector<std::string> GroupWords(const std::string& text, const std::string& group,
	ImportReport* report)
{
	std::vector<std::string> words;
	std::vector<std::string> phrases;
	size_t i = 0;
	while (i < text.size()) {
		while (i < text.size() && WordSplitter::IsSpace(text[i]))
			i++;
		if (i == text.size())
			break;
		// A quote without a partner is no error: the text from it to the next white space is taken
		// as a plain word, quote included.
		if (text[i] == '"') {
			size_t end = text.find('"', i + 1);
			if (end != std::string::npos) {
				std::string quoted = text.substr(i + 1, end - i - 1);
				std::vector<std::string> parts = WordSplitter::Split(quoted);
				// Splitting must give back the very same text: "ab" in quotes is a word, "a b" and
				// " ab" are reported as phrases, and quotes around nothing but white space are
				// dropped without a report.
				if (parts.size() == 1 && parts[0] == quoted)
					words.push_back(quoted);
				else if (!parts.empty())
					phrases.push_back("\"" + quoted + "\"");
				i = end + 1;
				continue;
			}
		}
		size_t start = i;
		while (i < text.size() && !WordSplitter::IsSpace(text[i]))
			i++;
		words.push_back(text.substr(start, i - start));
	}
	if (!phrases.empty()) {
		std::string list;
		for (const std::string& phrase : phrases)
			list += (list.empty() ? "" : ", ") + phrase;
		report->Add(group + ": " + std::to_string(phrases.size())
			+ " phrases left out, a word has no spaces: " + list);
	}
	return words;
}

} // namespace

bool UserDefinedLanguageReader::Read(const std::string& text, const std::string& source,
	WordSets* words, ImportReport* report, std::string* error)
{
	// Never the network, no entity expansion, and no messages on standard error.
	std::unique_ptr<xmlDoc, DocumentDeleter> document(xmlReadMemory(text.data(),
		static_cast<int>(text.size()), source.c_str(), nullptr,
		XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
	if (document == nullptr) {
		const xmlError* failure = xmlGetLastError();
		std::string message = failure != nullptr && failure->message != nullptr
			? failure->message : "not well-formed\n";
		// libxml2 ends its messages with a line break, which has no place in the one-line error.
		if (!message.empty() && message.back() == '\n')
			message.pop_back();
		int line = failure != nullptr ? failure->line : 0;
		*error = source + ":" + std::to_string(line) + ": " + message;
		return false;
	}
	const xmlNode* root = xmlDocGetRootElement(document.get());
	if (root == nullptr || !Named(root, "NotepadPlus")) {
		*error = source + ": not a user-defined-language file (no <NotepadPlus> element)";
		return false;
	}
	const xmlNode* language = Child(root, "UserLang");
	if (language == nullptr) {
		*error = source + ": no <UserLang> in the file";
		return false;
	}
	for (const xmlNode* other = language->next; other != nullptr; other = other->next) {
		if (Named(other, "UserLang"))
			report->Add("language " + Attribute(other, "name")
				+ ": only the file's first language is read");
	}

	words->name = Attribute(language, "name");
	const xmlNode* settings = Child(language, "Settings");
	const xmlNode* global = settings != nullptr ? Child(settings, "Global") : nullptr;
	std::string ignored = global != nullptr ? Attribute(global, "caseIgnored") : std::string();
	// Only the exact value "yes" ignores case; a missing Settings, Global or caseIgnored leaves
	// the words case-sensitive.
	words->caseSensitive = ignored != "yes";
	if (const xmlNode* prefix = settings != nullptr ? Child(settings, "Prefix") : nullptr) {
		for (const xmlAttr* attribute = prefix->properties; attribute != nullptr;
			attribute = attribute->next) {
			std::string name = reinterpret_cast<const char*>(attribute->name);
			if (Attribute(prefix, name.c_str()) == "yes")
				report->Add(name + " is in prefix mode: its words are kept as whole words");
		}
	}

	const xmlNode* lists = Child(language, "KeywordLists");
	if (lists == nullptr) {
		*error = source + ": no <KeywordLists> in the language";
		return false;
	}
	for (const xmlNode* node = lists->children; node != nullptr; node = node->next) {
		if (!Named(node, "Keywords"))
			continue;
		std::string group = Attribute(node, "name");
		std::string content = Content(node);
		int set = SetOfGroup(group);
		if (set < 0) {
			// A group without words loses nothing, so it is not reported.
			if (!WordSplitter::Split(content).empty())
				report->Add(group + ": left out, a language data file has no place for it");
			continue;
		}
		std::vector<std::string> list = GroupWords(content, group, report);
		// Set 0 is never filled here, as the groups count from 1. The words are appended because
		// two groups can name one set: Keywords1 and Words1 both go to set 1.
		words->sets[static_cast<size_t>(set)].insert(words->sets[static_cast<size_t>(set)].end(),
			list.begin(), list.end());
	}
	if (const xmlNode* styles = Child(language, "Styles")) {
		int count = 0;
		for (const xmlNode* node = styles->children; node != nullptr; node = node->next)
			count += Named(node, "WordsStyle") ? 1 : 0;
		if (count > 0)
			report->Add("Styles: " + std::to_string(count)
				+ " styles left out, a language data file has no colours or fonts");
	}
	return true;
}
