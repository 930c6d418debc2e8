// The archiving convention: an object writes itself into a message record and is rebuilt from
// one. Each class that archives adds its class name to the string field "class", so that an
// archive lists the whole chain from the most derived class down.
#ifndef _SUPPORT_ARCHIVABLE_H
#define _SUPPORT_ARCHIVABLE_H

#include <support/SupportDefs.h>

class BMessage;

class BArchivable {
public:
	BArchivable();
	explicit BArchivable(BMessage* from);
	virtual ~BArchivable();

	// B_BAD_VALUE for a null record; otherwise B_OK. The base class adds nothing.
	virtual status_t Archive(BMessage* into, bool deep = true) const;
	// The base class cannot be rebuilt: always null.
	static BArchivable* Instantiate(BMessage* from);
};

typedef BArchivable* (*instantiation_func)(BMessage* from);

// True when any value of the string field "class" of `from` equals `className`.
bool validate_instantiation(BMessage* from, const char* className);

#endif
