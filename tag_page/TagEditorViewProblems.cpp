#include "tag_page/TagEditorView.h"

#include "tag_page/TagEditorView_ListView.h"

#include "documents/SaveChecks.h"
#include "import/DocumentProblems.h"
#include "tags/TagListItem.h"
#include "tags/TagTemplate.h"

#include <interface/CheckBox.h>

std::vector<std::string> TagEditorView::Problems() const
{
	// The names as a save would write them, read where the tags keep them.
	DocumentProblems::TagNames names;
	names.caseSensitive = fCaseSensitiveBox->Value() == B_CONTROL_ON;
	int32 count = fTagList->CountItems();
	names.tags.reserve(static_cast<size_t>(count));
	for (int32 i = 0; i < count; i++) {
		TagListItem* item = dynamic_cast<TagListItem*>(fTagList->ItemAt(i));
		if (item == nullptr)
			continue;
		const TagTemplate* tag = item->Tag();
		size_t first = names.attributes.size();
		// Read where the tag keeps them: a tag not opened since it was loaded stays unbuilt,
		// so that the save after the check still writes its bytes as read.
		tag->ForEachAttributeName([&](std::string_view name, bool enumeratedWithoutValues) {
			names.attributes.push_back({name, enumeratedWithoutValues});
		});
		names.tags.push_back({tag->Name(), first, names.attributes.size() - first});
	}
	return DocumentProblems::Find(names, &SaveChecks::Quote);
}
