#include <app/Application.h>

#include "app/LooperAccess.h"
#include "interface/view/Convert.h"
#include "interface/view/FontMetrics.h"
#include "interface/view/PlatformStyle.h"
#include "interface/view/ViewAccessible.h"
#include "interface/window/WindowPrivate.h"

#include <interface/Font.h>
#include <interface/InterfaceDefs.h>

#include <QApplication>
#include <QPalette>

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <thread>
#include <string>

BApplication* be_app = nullptr;
BMessenger be_app_messenger;

namespace {

// Loopers post from any thread; the drain always runs on the GUI thread's loop.
void schedule_drain(int32 looperToken)
{
	QCoreApplication* application = QCoreApplication::instance();
	if (application == nullptr)
		return;
	QMetaObject::invokeMethod(application, [looperToken] { platform::drain_looper(looperToken); },
		Qt::QueuedConnection);
}

QPalette build_palette()
{
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	rgb_color disabledText = tint_color(panel, B_DISABLED_LABEL_TINT);
	QPalette palette;
	auto set = [&palette](QPalette::ColorRole role, rgb_color color) {
		palette.setColor(QPalette::All, role, to_qt(color));
	};
	set(QPalette::Window, panel);
	set(QPalette::WindowText, ui_color(B_PANEL_TEXT_COLOR));
	set(QPalette::Base, ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	set(QPalette::AlternateBase, tint_color(panel, B_LIGHTEN_1_TINT));
	set(QPalette::Text, ui_color(B_DOCUMENT_TEXT_COLOR));
	set(QPalette::PlaceholderText, disabledText);
	set(QPalette::Button, panel);
	set(QPalette::ButtonText, ui_color(B_CONTROL_TEXT_COLOR));
	set(QPalette::BrightText, ui_color(B_SHINE_COLOR));
	set(QPalette::Highlight, ui_color(B_LIST_SELECTED_BACKGROUND_COLOR));
	set(QPalette::HighlightedText, ui_color(B_LIST_SELECTED_ITEM_TEXT_COLOR));
	set(QPalette::ToolTipBase, ui_color(B_TOOL_TIP_BACKGROUND_COLOR));
	set(QPalette::ToolTipText, ui_color(B_TOOL_TIP_TEXT_COLOR));
	set(QPalette::Link, ui_color(B_NAVIGATION_BASE_COLOR));
	set(QPalette::Light, tint_color(panel, B_LIGHTEN_MAX_TINT));
	set(QPalette::Midlight, tint_color(panel, B_LIGHTEN_1_TINT));
	set(QPalette::Mid, tint_color(panel, B_DARKEN_2_TINT));
	set(QPalette::Dark, tint_color(panel, B_DARKEN_3_TINT));
	set(QPalette::Shadow, tint_color(panel, B_DARKEN_4_TINT));
	for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
		palette.setColor(QPalette::Disabled, role, to_qt(disabledText));
	return palette;
}

} // namespace

struct BApplication::Private {
	int argc = 1;
	char name[32] = "quorin-tag-editor";
	char* argv[2] = {name, nullptr};
	std::string signature;
	QApplication* application = nullptr;
	bool running = false;
	bool quitPending = false;
	// After Quit the application dispatches nothing more until Run is called again.
	bool quitHeld = false;
	int32 launchSlot = -1;
	// The lock that holds the slot; the system lets it go with the process.
	int launchSlotFile = -1;
};

namespace {

// Slot n is a lock on a file of its own in the user's runtime directory; a program that
// ends, however it ends, frees its slot.
int32 take_launch_slot(const std::string& signature, int* lockFile)
{
	const char* runtime = std::getenv("XDG_RUNTIME_DIR");
	std::string base = runtime != nullptr && runtime[0] != '\0' ? runtime : "/tmp";
	base += "/" + std::to_string(getuid()) + "-";
	for (char c : signature)
		base += c == '/' ? '_' : c;
	const int32 kSlots = 64;
	for (int32 slot = 0; slot < kSlots; slot++) {
		std::string path = base + ".slot" + std::to_string(slot);
		int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
		if (file < 0)
			return 0;
		if (flock(file, LOCK_EX | LOCK_NB) == 0) {
			*lockFile = file;
			return slot;
		}
		close(file);
	}
	return 0;
}

// Without one, FcInit adds the default cache directories and warns; leave that case to it.
bool has_cache_directory(FcConfig* config)
{
	FcStrList* directories = FcConfigGetCacheDirs(config);
	bool found = directories != nullptr && FcStrListNext(directories) != nullptr;
	if (directories != nullptr)
		FcStrListDone(directories);
	return found;
}

// FcInit also parses every template in the configuration's directory of available files,
// only so that they can be listed with their descriptions. A program needs just the files
// that apply, the same that FcInit loads; anything unusual goes through FcInit itself.
void load_font_configuration()
{
	// Its debugging output is set up by FcInit alone.
	if (std::getenv("FC_DEBUG") != nullptr) {
		FcInit();
		return;
	}
	FcConfig* config = FcConfigCreate();
	bool loaded = config != nullptr && FcConfigParseAndLoad(config, nullptr, FcTrue)
		&& has_cache_directory(config) && FcConfigBuildFonts(config)
		&& FcConfigSetCurrent(config);
	if (config != nullptr)
		FcConfigDestroy(config);
	if (!loaded)
		FcInit();
}

QtMessageHandler sQtHandler = nullptr;

// Qt's diagnostics are for whoever works on Qt, not for the editor's user: the program writes
// nothing to standard error (Qt warns there, for one, about every installed font that cannot
// shape a script, each time text of that script is shown). A fatal message still goes out
// before Qt ends the program.
void keep_qt_quiet(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
	if (type == QtFatalMsg && sQtHandler != nullptr)
		sQtHandler(type, context, message);
}

// Whoever asks Qt for its logging gets it as Qt prints it.
void install_message_handler()
{
	if (std::getenv("QT_LOGGING_RULES") == nullptr)
		sQtHandler = qInstallMessageHandler(keep_qt_quiet);
}

// Reading the font configuration and its caches is the largest single piece of start-up. It
// needs nothing of Qt, so it runs while Qt connects to the display; Qt then finds it done.
// The caller joins it before the first font is used: the application never leaves a thread
// of its own behind, so a later fork (a test's child, say) cannot inherit a held lock.
std::thread warm_font_configuration()
{
	return std::thread(load_font_configuration);
}

} // namespace

BApplication::BApplication(const char* signature)
	: BLooper("application"), fPrivate(new Private)
{
	fPrivate->signature = signature != nullptr ? signature : "";
	std::thread fontWarmer;
	if (QApplication::instance() == nullptr) {
		install_message_handler();
		fontWarmer = warm_font_configuration();
		fPrivate->application = new QApplication(fPrivate->argc, fPrivate->argv);
	}
	// Qt takes the user's locale for the C library too; the editor's strtod and "%f" must
	// keep reading and writing numbers with a point, whatever the user's language.
	setlocale(LC_NUMERIC, "C");
	QApplication::setStyle(new PlatformStyle);
	QApplication::setPalette(build_palette());
	if (fontWarmer.joinable())
		fontWarmer.join();
	QApplication::setFont(be_plain_font->_Metrics().font);
	// Windows quit through their loopers; the last one asks the application itself.
	QApplication::setQuitOnLastWindowClosed(false);
	install_view_accessibility();

	be_app = this;
	be_app_messenger = BMessenger(this);
	platform::set_drain_scheduler(&schedule_drain);
}

BApplication::~BApplication()
{
	WindowAccess::DestroyAll();
	if (be_app == this) {
		platform::set_drain_scheduler(nullptr);
		be_app = nullptr;
		be_app_messenger = BMessenger();
	}
	delete fPrivate->application;
	if (fPrivate->launchSlotFile >= 0)
		close(fPrivate->launchSlotFile);
	delete fPrivate;
}

void BApplication::Run()
{
	if (fPrivate->quitHeld) {
		fPrivate->quitHeld = false;
		LooperAccess::Release(this);
	}
	if (fPrivate->quitPending) {
		fPrivate->quitPending = false;
	} else {
		fPrivate->running = true;
		QApplication::exec();
		fPrivate->running = false;
	}
	WindowAccess::DestroyAll();
}

void BApplication::Quit()
{
	if (!fPrivate->quitHeld) {
		fPrivate->quitHeld = true;
		LooperAccess::Hold(this);
	}
	if (fPrivate->running)
		QCoreApplication::exit(0);
	else
		fPrivate->quitPending = true;
}

bool BApplication::QuitRequested()
{
	return true;
}

void BApplication::ArgvReceived(int32, char**)
{
}

bool BApplication::IsRunning() const
{
	return fPrivate->running;
}

const char* BApplication::Signature() const
{
	return fPrivate->signature.c_str();
}

int32 BApplication::LaunchSlot()
{
	if (fPrivate->launchSlot < 0)
		fPrivate->launchSlot = take_launch_slot(fPrivate->signature, &fPrivate->launchSlotFile);
	return fPrivate->launchSlot;
}
