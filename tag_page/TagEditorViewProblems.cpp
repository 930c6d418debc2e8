#include "tag_page/TagEditorView.h"

#include "documents/SaveChecks.h"
#include "import/DocumentProblems.h"
#include "import/TagDataRecords.h"

#include <app/Message.h>
#include <interface/CheckBox.h>

#include <memory>

std::vector<std::string> TagEditorView::Problems() const
{
	// The tags as a save would write them.
	std::unique_ptr<BMessage> tags(GenerateTagArchive());
	BMessage descriptor;
	descriptor.AddBool("case_sensitive", fCaseSensitiveBox->Value() == B_CONTROL_ON);
	return DocumentProblems::Find(TagDataRecords::Read(descriptor, *tags), &SaveChecks::Quote);
}
