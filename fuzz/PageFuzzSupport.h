// What the page fuzzers share: one offscreen application for the whole run, a window that
// holds the page as the main window does, alerts answered without showing them and checked
// against the texts the page may show, and the input written to a real file.
#ifndef QUORIN_PAGE_FUZZ_SUPPORT_H
#define QUORIN_PAGE_FUZZ_SUPPORT_H

#include "storage/ResourceFormat.h"
#include "storage/ResourcesAccess.h"
#include "tests/harness/LoopTestSupport.h"

#include "YTabView/YTabView.h"

#include <app/Application.h>
#include <interface/Alert.h>
#include <interface/View.h>
#include <interface/Window.h>
#include <storage/File.h>
#include <storage/Resources.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace page_fuzz {

[[noreturn]] inline void Fail(const char* what, const char* detail = "")
{
	fprintf(stderr, "page fuzzer: %s %s\n", what, detail);
	abort();
}

inline BApplication* Application()
{
	static BApplication* application = nullptr;
	if (application == nullptr) {
		setenv("QT_QPA_PLATFORM", "offscreen", 0);
		application = new BApplication("application/x-vnd.Quorin-PageFuzzer");
	}
	return application;
}

// A plain buffer: the exit handler that removes the directory runs after static objects are
// gone.
inline char gScratch[4096];

inline const char* ScratchFile()
{
	if (gScratch[0] == '\0') {
		const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : getenv("TMPDIR");
		snprintf(gScratch, sizeof(gScratch) - 16, "%s/fuzz-page-XXXXXX",
			base != nullptr ? base : "/tmp");
		if (mkdtemp(gScratch) == nullptr)
			Fail("mkdtemp");
		atexit([]() {
			std::string file = std::string(gScratch) + "/input";
			unlink(file.c_str());
			rmdir(gScratch);
		});
	}
	static std::string path = std::string(gScratch) + "/input";
	return path.c_str();
}

inline void WriteScratch(const uint8_t* data, size_t size)
{
	int fd = open(ScratchFile(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0 || (size > 0 && write(fd, data, size) != ssize_t(size)) || close(fd) != 0)
		Fail("cannot write the scratch file");
}

// The main window's arrangement: a tab view with a placeholder page and then the page under
// test, selected and shown.
template <typename Page>
class PageWindow {
public:
	PageWindow(bool pageFirst)
	{
		Application();
		fWindow = new BWindow(BRect(50, 25, 770, 550), "page fuzzer", B_TITLED_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
		YTabView* tabView = new YTabView(fWindow->Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL,
			B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
		fWindow->AddChild(tabView);
		if (!pageFirst)
			tabView->AddTab(new BView(BRect(0, 0, 720, 500), "first", B_FOLLOW_ALL, 0), "First",
				-1);
		page = new Page(tabView);
		tabView->SelectTab(pageFirst ? 0 : 1);
		fWindow->Show();
		if (!quorin_test::RunLoopersUntilIdle())
			Fail("the window does not settle");
	}

	Page* page;

private:
	BWindow* fWindow;
};

// Answers every alert with its default button; an alert with another text than `allowed`
// stops the run. An alert that holds one of `warnings` (a load that left something out, whose
// text names a count) is allowed too, and noted.
class AlertCheck {
public:
	explicit AlertCheck(std::initializer_list<const char*> allowed,
		std::initializer_list<const char*> warnings = {})
		: fAllowed(allowed), fWarnings(warnings)
	{
		BAlert::SetTestResponder([this](const AlertRecord& record) {
			bool known = false;
			for (const char* text : fAllowed)
				known = known || record.text == text;
			for (const char* part : fWarnings) {
				if (record.text.find(part) != std::string::npos)
					known = fWarned = true;
			}
			if (!known)
				Fail("unexpected alert:", record.text.c_str());
			return static_cast<int32>(record.buttons.size()) - 1;
		});
	}

	// Whether a warning came since the last call.
	bool TakeWarned() { return std::exchange(fWarned, false); }

private:
	std::vector<const char*> fAllowed;
	std::vector<const char*> fWarnings;
	bool fWarned = false;
};

// Loads `data` into the page through a real file and lets the window handle what the load
// queued. The page is unchanged afterwards exactly when no warning came.
template <typename Page>
void LoadBytes(Page* page, const uint8_t* data, size_t size, AlertCheck* alerts)
{
	alerts->TakeWarned();
	WriteScratch(data, size);
	{
		BFile file(ScratchFile(), B_READ_WRITE);
		if (file.InitCheck() != B_OK)
			Fail("cannot open the scratch file");
		page->Load(&file);
	}
	if (!quorin_test::RunLoopersUntilIdle())
		Fail("the window does not settle after a load");
	bool warned = alerts->TakeWarned();
	if (page->IsChanged() && !warned)
		Fail("a page is changed right after a load");
	if (!page->IsChanged() && warned)
		Fail("a page that left something out is not changed");
}

// Runs `check` on the bytes, and once more on them with their checksums made right when they
// are sound but for those, so that the records behind the checksums get fuzzed too.
// Saves the page into a fresh scratch file and loads that file again.
template <typename Page>
void SaveAndLoadAgain(Page* page)
{
	WriteScratch(nullptr, 0);
	{
		BFile file(ScratchFile(), B_READ_WRITE);
		if (page->Save(&file) != B_OK)
			Fail("what was loaded does not save");
	}
	BFile file(ScratchFile(), B_READ_WRITE);
	page->Load(&file);
}

template <typename Check>
void ForEachImage(const uint8_t* data, size_t size, Check check)
{
	check(data, size);
	BResources strict;
	BPrivate::ResourceList loose;
	if (BPrivate::ResourcesAccess::SetToImage(&strict, data, size) == B_OK
		|| BPrivate::parse_resource_image(data, size, &loose, false) != B_OK)
		return;
	std::vector<uint8> image;
	if (BPrivate::build_resource_image(loose, &image) != B_OK)
		Fail("a structurally sound set cannot be written");
	check(image.data(), image.size());
}

// The version is shown as the first four characters of the stored float with six decimals,
// and a float rarely holds the shown decimal exactly: read back, the text may be one unit of
// its last digit lower, never anything else.
inline bool SameVersion(const std::string& loaded, const std::string& reread)
{
	if (loaded == reread)
		return true;
	size_t point = loaded.find('.');
	if (point == std::string::npos)
		return false;
	double unit = 1;
	for (size_t i = point + 1; i < loaded.size(); i++)
		unit /= 10;
	double before = strtod(loaded.c_str(), nullptr);
	double after = strtod(reread.c_str(), nullptr);
	return after < before && before - after <= unit * 1.001;
}

} // namespace page_fuzz

#endif
