// An open file system node: a descriptor on a file, directory or other node. A symbolic link
// is followed when the node is opened.
#ifndef _STORAGE_NODE_H
#define _STORAGE_NODE_H

#include <storage/Statable.h>

struct entry_ref;
class BDirectory;
class BEntry;

class BNode : public BStatable {
public:
	BNode();
	explicit BNode(const entry_ref* ref);
	explicit BNode(const BEntry* entry);
	explicit BNode(const char* path);
	BNode(const BDirectory* directory, const char* path);
	~BNode() override;

	BNode(const BNode&) = delete;
	BNode& operator=(const BNode&) = delete;

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* directory, const char* path);
	// Closes the descriptor; InitCheck becomes B_NO_INIT.
	virtual void Unset();

	status_t InitCheck() const;
	// Flushes the node's data to the device (fsync).
	status_t Sync();
	// fstat of the open node.
	status_t GetStat(struct stat* st) const override;

protected:
	int Descriptor() const { return fFd; }
	// Takes ownership of fd (or records the failure when fd is negative).
	void SetDescriptor(int fd, status_t status);

private:
	int fFd;
	status_t fCStatus;
};

#endif
