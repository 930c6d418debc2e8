/*
 * Gives archivable classes plain defaults: Archive() just checks its target, Instantiate() builds
 * nothing, and validate_instantiation() tells whether an archive names a class.
 */
#include <support/Archivable.h>

#include <app/Message.h>

#include <cstring>

BArchivable::BArchivable() = default;

BArchivable::BArchivable(BMessage*)
{
}

BArchivable::~BArchivable() = default;

status_t BArchivable::Archive(BMessage* into, bool) const
{
	return into != nullptr ? B_OK : B_BAD_VALUE;
}

BArchivable* BArchivable::Instantiate(BMessage*)
{
	return nullptr;
}

bool validate_instantiation(BMessage* from, const char* className)
{
	if (from == nullptr || className == nullptr)
		return false;
	const char* name = nullptr;
	// An archive may carry several class names; one match is enough.
	for (int32 i = 0; from->FindString("class", i, &name) == B_OK; i++) {
		if (strcmp(name, className) == 0)
			return true;
	}
	return false;
}
