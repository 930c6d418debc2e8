// Both pages in one window, as the main window holds them, and what the fault tests do with
// either: fill it, save it, load into it, ask whether it is changed.
#ifndef QUORIN_FAULTS_TEST_SUPPORT_H
#define QUORIN_FAULTS_TEST_SUPPORT_H

#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/AlertResponder.h"
#include "tests/harness/LanguageEditorViewTestAccess.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/TagEditorViewTestAccess.h"
#include "tests/platform/storage/StorageTestSupport.h"

#include "language_page/LanguageEditorView.h"
#include "tag_page/TagEditorView.h"
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagTemplate.h"
#include "YTabView/YTabView.h"

#include <app/Message.h>
#include <interface/TextControl.h>
#include <interface/Window.h>
#include <storage/File.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quorin_test {

enum class PageKind { kTag, kLanguage };

inline const char* page_name(PageKind kind)
{
	return kind == PageKind::kTag ? "tag page" : "language page";
}

const char* const kSaveFailed = "Could not save the file.";
const char* const kDamagedFile = "The data file is damaged. It cannot be open.";

// The alerts a load may show, besides kDamagedFile.
inline const char* not_a_data_file(PageKind kind)
{
	return kind == PageKind::kTag ? "This is not a valid tag data file or it is corrupted."
								  : "This is not a valid language data file or it is corrupted.";
}

// The warning of a load that had to leave part of the file out; the page is then changed.
inline bool is_left_out_warning(const std::string& text)
{
	return text.find(" left out") != std::string::npos;
}

inline std::vector<std::string> alert_texts(const std::vector<AlertRecord>& records)
{
	std::vector<std::string> texts;
	for (const AlertRecord& record : records)
		texts.push_back(record.text);
	return texts;
}

class PagesTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		window = new BWindow(BRect(50, 25, 770, 550), "pages", B_TITLED_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
		guard = std::make_unique<WindowGuard<>>(window);
		YTabView* tabs = new YTabView(window->Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL,
			B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
		window->AddChild(tabs);
		tagPage = new TagEditorView(tabs);
		languagePage = new LanguageEditorView(tabs);
		tabs->SelectTab(0);
		window->Show();
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	void TearDown() override { guard.reset(); }

	// A document with something in every part: tags with attributes and values, or words in
	// several sets. `padding` makes it as large as a test needs.
	void Fill(PageKind kind, const std::string& name, size_t padding = 0)
	{
		if (kind == PageKind::kTag) {
			BMessage tags;
			for (const char* tagName : { "table", "br", "p" }) {
				TagTemplate tag(tagName);
				tag.SetPairTag(tagName[0] != 'b');
				TagAttribute* attribute = new TagAttribute("align", &tag);
				attribute->SetType(ATTRIBUTE_ENUMERATED);
				attribute->AddValue(new TagAttributeValue("left", attribute));
				attribute->AddValue(new TagAttributeValue("right", attribute));
				tag.AddAttribute(attribute);
				BMessage record;
				tag.Archive(&record);
				tags.AddMessage(tagName, &record);
			}
			tagPage->Clear();
			tagPage->OpenTagArchive(&tags);
		} else {
			languagePage->Clear();
			LanguageEditorViewTestAccess::WordSet(languagePage, WORDSET_KEYWORDS)
				->SetText("if else ");
		}
		Change(kind, name, padding);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// An edit that leaves the page changed, made without running the loop: a forked child
	// must not paint, since the painter's worker threads are not in it.
	void Change(PageKind kind, const std::string& name, size_t padding = 0)
	{
		if (kind == PageKind::kTag) {
			// The name field differs from what was last saved: the page counts as changed.
			tagNameField()->SetText((name + std::string(padding, 'x')).c_str());
		} else {
			LanguageEditorViewTestAccess::Name(languagePage)->SetText(name.c_str());
			LanguageEditorViewTestAccess::WordSet(languagePage, static_cast<language_wordset>(4))
				->SetText(("<b> </b> " + std::string(padding, 'y')).c_str());
		}
	}

	status_t Save(PageKind kind, BFile* file)
	{
		return kind == PageKind::kTag ? tagPage->Save(file) : languagePage->Save(file);
	}

	status_t SaveTo(PageKind kind, const std::string& path)
	{
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
		return Save(kind, &file);
	}

	void Load(PageKind kind, const BFile* file)
	{
		if (kind == PageKind::kTag)
			tagPage->Load(file);
		else
			languagePage->Load(file);
	}

	bool Changed(PageKind kind)
	{
		return kind == PageKind::kTag ? tagPage->IsChanged() : languagePage->IsChanged();
	}

	BWindow* window = nullptr;
	std::unique_ptr<WindowGuard<>> guard;
	TagEditorView* tagPage = nullptr;
	LanguageEditorView* languagePage = nullptr;

private:
	BTextControl* tagNameField() { return TagEditorViewTestAccess::Name(tagPage); }
};

} // namespace quorin_test

#endif
