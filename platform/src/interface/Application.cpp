/*
 * Ties the application object to Qt: it creates a QApplication only if none exists, deletes only
 * that one, and is reachable through be_app while it lives.
 */
#include <app/Application.h>

#include <QApplication>

#include <string>

BApplication* be_app = nullptr;

struct BApplication::Private {
	// QApplication keeps references to these, so they must outlive it.
	int argc = 1;
	char name[32] = "quorin-tag-editor";
	char* argv[2] = {name, nullptr};
	std::string signature;
	QApplication* application = nullptr;
};

BApplication::BApplication(const char* signature)
	: fPrivate(new Private)
{
	fPrivate->signature = signature != nullptr ? signature : "";
	if (QApplication::instance() == nullptr)
		fPrivate->application = new QApplication(fPrivate->argc, fPrivate->argv);
	be_app = this;
}

BApplication::~BApplication()
{
	delete fPrivate->application;
	delete fPrivate;
	if (be_app == this)
		be_app = nullptr;
}

void BApplication::Run()
{
	QApplication::exec();
}

void BApplication::Quit()
{
	QApplication::quit();
}

bool BApplication::QuitRequested()
{
	return true;
}

const char* BApplication::Signature() const
{
	return fPrivate->signature.c_str();
}
