// A window with a word box (a text view in a scroll view) and a labelled text field, as the
// language page has them, for the end-to-end test of real typing. It writes to standard output
// where both are on the screen once it is shown, every call of the box's text hooks, and the
// field's text each time the field invokes.
#include <app/Application.h>
#include <app/Message.h>
#include <interface/ScrollView.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <interface/Window.h>

#include <cstdio>
#include <string>

namespace {

enum : uint32 {
	kCommitCode = 'cmit',
	kReportCode = 'rprt',
};

void print_frame(const char* what, BView* view)
{
	BRect frame = view->ConvertToScreen(view->Bounds());
	printf("%s %.0f %.0f %.0f %.0f\n", what, frame.left, frame.top, frame.right, frame.bottom);
}

class WordBox : public BTextView {
public:
	WordBox(BRect frame)
		: BTextView(frame, "words", BRect(5, 5, frame.Width() - 5, frame.Height() - 5),
			B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS)
	{
	}

protected:
	void InsertText(const char* text, int32 length, int32 offset,
		const text_run_array* runs) override
	{
		BTextView::InsertText(text, length, offset, runs);
		printf("insert %d %s\n", static_cast<int>(offset),
			std::string(text, static_cast<size_t>(length)).c_str());
		fflush(stdout);
	}

	void DeleteText(int32 start, int32 finish) override
	{
		BTextView::DeleteText(start, finish);
		printf("delete %d %d\n", static_cast<int>(start), static_cast<int>(finish));
		fflush(stdout);
	}
};

class DemoWindow : public BWindow {
public:
	DemoWindow()
		: BWindow(BRect(60, 60, 379, 219), "Text demo", B_TITLED_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* background = new BView(Bounds(), nullptr, B_FOLLOW_ALL, 0);
		background->SetViewColor(216, 216, 216);
		AddChild(background);
		fBox = new WordBox(BRect(10, 10, 289, 99));
		background->AddChild(new BScrollView(nullptr, fBox, B_FOLLOW_LEFT_TOP, 0, false, true));
		fField = new BTextControl(BRect(10, 120, 300, 140), nullptr, "Name (label):", "PHP 4.0",
			new BMessage(kCommitCode));
		fField->SetDivider(be_plain_font->StringWidth("Name (label): "));
		background->AddChild(fField);
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case kCommitCode:
				printf("invoked %s\n", fField->Text());
				fflush(stdout);
				break;
			case kReportCode:
				print_frame("box", fBox);
				print_frame("field", fField->TextView());
				printf("ready\n");
				fflush(stdout);
				break;
			default:
				BWindow::MessageReceived(message);
		}
	}

private:
	WordBox* fBox;
	BTextControl* fField;
};

} // namespace

int main()
{
	BApplication application("application/x-vnd.Quorin-TextDemo");
	DemoWindow* window = new DemoWindow;
	window->Show();
	window->PostMessage(kReportCode);
	application.Run();
	return 0;
}
