// What a document may hold that the editor saves without complaint but that is almost always a
// mistake: tags of one name, attributes of one tag that share a name (in a case-insensitive
// language, also those that differ only in case), enumerated attributes without values, words
// that the Language Editor would split or drop, and words that stand in two sets. The pages
// ask before saving such a document; `quorin-datafile check --strict` lists the same.
#ifndef QUORIN_DOCUMENT_PROBLEMS_H
#define QUORIN_DOCUMENT_PROBLEMS_H

#include "import/TagDefinition.h"
#include "import/WordSets.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DocumentProblems {
public:
	// How a name from the document is written into a description.
	using Quote = std::function<std::string(const std::string& name)>;

	// What the checks need of a tag document: the names, in list order, pointing into the
	// document, which must outlive the check.
	struct TagNames {
		struct Tag {
			std::string_view name;
			// The tag's attributes in `attributes`.
			size_t firstAttribute;
			size_t attributes;
		};
		struct Attribute {
			std::string_view name;
			bool enumeratedWithoutValues;
		};
		bool caseSensitive = false;
		std::vector<Tag> tags;
		std::vector<Attribute> attributes;
	};

	// One description per problem, in the order of the document. Names compare byte for
	// byte, and in a case-insensitive language with ASCII letters folded.
	static std::vector<std::string> Find(const TagNames& names, const Quote& quote);
	static std::vector<std::string> Find(const TagDefinition& definition, const Quote& quote);
	static std::vector<std::string> Find(const WordSets& words, const Quote& quote);

	// The name between double quotes, as it is.
	static std::string Quoted(const std::string& name);
};

#endif
