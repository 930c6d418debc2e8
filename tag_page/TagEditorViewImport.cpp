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
#include <interface/CheckBox.h>
#include <interface/TextControl.h>

#include <memory>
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
	Clear();
	fNameControl->SetText(descriptor.GetString("name", ""));
	fCaseSensitiveBox->SetValue(descriptor.GetBool("case_sensitive", false) ? B_CONTROL_ON
																			 : B_CONTROL_OFF);
	fDoctypeNameControl->SetText(descriptor.GetString("doctype_name", ""));
	fDoctypeVersionControl->SetText(descriptor.GetString("doctype_version", ""));
	fDoctypeDTDControl->SetText(descriptor.GetString("doctype_DTD", ""));
	char version[kVersionTextSize];
	version_to_text(descriptor.GetFloat("version", 1.0f), version);
	fVersionControl->SetText(version);
	// The import has fitted every tag to the limits already.
	_OpenTagArchive(tags, nullptr, nullptr);
	// Nothing of it is in a file yet.
	_SetChanged(true);
}
