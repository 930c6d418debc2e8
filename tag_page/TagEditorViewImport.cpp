// Importing a DTD or HTML custom data into the page as a new document: read whole first, so
// that a file that cannot be read changes nothing; then shown changed and without a file, for
// the user to review and save with Save as. What the import left out is shown in an alert.
#include "tag_page/TagEditorView.h"

#include "tag_page/TagAlerts.h"

#include "documents/Alerts.h"
#include "import/DtdImporter.h"
#include "import/HtmlDataImporter.h"
#include "import/ImportReport.h"
#include "import/TagDataRecords.h"
#include "text/TextUtils.h"

#include <app/Message.h>
#include <interface/Alert.h>

#include <memory>
#include <utility>
#include <string>

namespace {

// An alert has room for a screenful of short lines; the rest is counted.
const size_t kReportLinesShown = 10;

bool has_extension(const std::string& path, const char* extension)
{
	size_t dot = path.find_last_of('.');
	return dot != std::string::npos && dot > path.find_last_of('/')
		&& strcmpxcase(extension, path.c_str() + dot + 1);
}

void show_report(const ImportReport& report)
{
	std::string text = kDefinitionLeftOutText + report.Summary(kReportLinesShown)
		+ kDefinitionLeftOutEndText;
	BAlert* alert = new BAlert(kAlertTitle, text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL,
		B_INFO_ALERT);
	alert->Go();
}

} // namespace

std::function<void()> TagEditorView::_PrepareImport(const char* path)
{
	auto definition = std::make_shared<TagDefinition>();
	auto report = std::make_shared<ImportReport>();
	std::string reason;
	bool read = has_extension(path, "json")
		? HtmlDataImporter::ImportFile(path, definition.get(), report.get(), &reason)
		: DtdImporter().ImportFile(path, definition.get(), report.get(), &reason);
	if (!read) {
		error(kCouldNotImportText, "\n\n", reason.substr(0, kAlertTextLength / 2).c_str());
		return nullptr;
	}
	return [this, definition, report]() {
		BMessage descriptor;
		BMessage tags;
		TagDataRecords::MakeDescriptor(*definition, &descriptor);
		TagDataRecords::MakeTags(*definition, &tags);
		_LoadImport(descriptor, &tags);
		if (!report->IsEmpty())
			show_report(*report);
	};
}

void TagEditorView::_LoadImport(const BMessage& descriptor, BMessage* tags)
{
	_EmptyField(fTagNameControl);
	_EmptyField(fAttributeNameControl);
	_EmptyField(fValueControl);
	// One step: the document before it goes into the step whole.
	TagEdit edit(TagEdit::kReplaceDocument);
	edit.document = std::make_unique<TagEdit::Document>();
	TagLanguageFields& fields = edit.document->fields;
	fields.name = descriptor.GetString("name", "");
	fields.caseSensitive = descriptor.GetBool("case_sensitive", false);
	fields.doctypeName = descriptor.GetString("doctype_name", "");
	fields.doctypeVersion = descriptor.GetString("doctype_version", "");
	fields.doctypeDTD = descriptor.GetString("doctype_DTD", "");
	char version[kVersionTextSize];
	version_to_text(descriptor.GetFloat("version", 1.0f), version);
	fields.version = version;
	_SwapDocument(edit.document.get());
	// The import has fitted every tag to the limits already.
	_OpenTagArchive(tags, nullptr, nullptr);
	// Nothing of it is in a file yet: the step leads away from what was saved.
	_Record(std::move(edit));
	fAttributeFollowsTag = false;
}
