// Importing a word list of another editor into the page as a new document: read whole first,
// so that a file that cannot be read changes nothing; then shown changed and without a file,
// for the user to review and save with Save as. What had no place is shown in an alert.
#include "language_page/LanguageEditorView.h"

#include "language_page/LanguageAlerts.h"
#include "language_page/LanguageEditorView_TextView.h"

#include "documents/Alerts.h"
#include "import/ImportReport.h"
#include "import/LanguageDataRecords.h"
#include "import/WordListImporter.h"
#include "text/TextUtils.h"

#include <app/Message.h>
#include <interface/Alert.h>
#include <interface/CheckBox.h>
#include <interface/TextControl.h>

#include <memory>
#include <string>

namespace {

const size_t kReportLinesShown = 10;

void show_report(const ImportReport& report)
{
	std::string text
		= kWordListLeftOutText + report.Summary(kReportLinesShown) + kWordListLeftOutEndText;
	BAlert* alert = new BAlert(kAlertTitle, text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL,
		B_INFO_ALERT);
	alert->Go();
}

} // namespace

std::function<void()> LanguageEditorView::_PrepareImport(const char* path)
{
	auto words = std::make_shared<WordSets>();
	auto report = std::make_shared<ImportReport>();
	std::string reason;
	if (!WordListImporter::ImportFile(path, words.get(), report.get(), &reason)) {
		error(kCouldNotImportText, "\n\n", reason.substr(0, kAlertTextLength / 2).c_str());
		return nullptr;
	}
	return [this, words, report]() {
		Clear();
		fNameControl->SetText(words->name.c_str());
		fCaseSensitiveBox->SetValue(words->caseSensitive ? B_CONTROL_ON : B_CONTROL_OFF);
		char version[kVersionTextSize];
		version_to_text(1.0f, version);
		fVersionControl->SetText(version);
		BMessage content;
		LanguageDataRecords::MakeWordSets(*words, &content);
		for (int32 set = 0; set < kWordSetCount; set++)
			OpenWordSet(&content, static_cast<language_wordset>(set), fWordSetViews[set]);
		_ShowStartOfWordSets();
		// Nothing of it is in a file yet.
		_MarkSaved();
		fChanged = true;
		if (!report->IsEmpty())
			show_report(*report);
	};
}
