// An ordered list of untyped pointers. The list never owns what its items point to.
#ifndef _SUPPORT_LIST_H
#define _SUPPORT_LIST_H

#include <support/SupportDefs.h>

class BList {
public:
	explicit BList(int32 blockSize = 20);
	BList(const BList& other);
	BList(BList&& other) noexcept;
	virtual ~BList();

	BList& operator=(const BList& other);
	BList& operator=(BList&& other) noexcept;
	bool operator==(const BList& other) const;
	bool operator!=(const BList& other) const { return !(*this == other); }

	// Adding and removing. Indexes out of range fail (false or null) and change nothing.
	bool AddItem(void* item);
	bool AddItem(void* item, int32 index);
	bool AddList(const BList* list);
	bool AddList(const BList* list, int32 index);
	bool RemoveItem(void* item);
	void* RemoveItem(int32 index);
	bool RemoveItems(int32 index, int32 count);
	bool ReplaceItem(int32 index, void* item);
	void MakeEmpty();

	// Reordering. MoveItem takes the item out of `from` and puts it at `to` of the shortened
	// list, so the item ends at index `to`.
	bool SwapItems(int32 indexA, int32 indexB);
	bool MoveItem(int32 from, int32 to);

	// Retrieving.
	void* ItemAt(int32 index) const;
	void* ItemAtFast(int32 index) const { return fItems[index]; }
	void* FirstItem() const;
	void* LastItem() const;
	void* Items() const { return fItems; }

	// Querying.
	bool HasItem(void* item) const { return IndexOf(item) >= 0; }
	int32 IndexOf(void* item) const;
	int32 CountItems() const { return fCount; }
	bool IsEmpty() const { return fCount == 0; }

	// Iteration stops at the first call that returns true.
	void DoForEach(bool (*func)(void* item));
	void DoForEach(bool (*func)(void* item, void* argument), void* argument);

private:
	bool _Reserve(int32 count);

	void** fItems;
	int32 fCount;
	int32 fCapacity;
	int32 fBlockSize;
};

#endif
