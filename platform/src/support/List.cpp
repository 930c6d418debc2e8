/*
 * Implements a growable array of untyped pointers. The list owns its buffer but not the items:
 * removing or emptying never frees what the pointers refer to. Methods that add items go through
 * _Reserve() before they shift the tail, so a failed allocation leaves the list as it was.
 * Positions outside the list are refused with false or nullptr.
 */
#include <support/List.h>

#include <cstdlib>
#include <cstring>
#include <utility>

// A block size of zero or less becomes 1, because _Reserve() divides by it.
BList::BList(int32 blockSize)
	: fItems(nullptr), fCount(0), fCapacity(0), fBlockSize(blockSize > 0 ? blockSize : 1)
{
}

BList::BList(const BList& other)
	: fItems(nullptr), fCount(0), fCapacity(0), fBlockSize(other.fBlockSize)
{
	AddList(&other);
}

BList::BList(BList&& other) noexcept
	: fItems(other.fItems), fCount(other.fCount), fCapacity(other.fCapacity),
	fBlockSize(other.fBlockSize)
{
	// Both lists would otherwise free the same buffer.
	other.fItems = nullptr;
	other.fCount = 0;
	other.fCapacity = 0;
}

BList::~BList()
{
	free(fItems);
}

BList& BList::operator=(const BList& other)
{
	// Without this check, assigning a list to itself would empty the source before it is copied.
	if (this != &other) {
		MakeEmpty();
		AddList(&other);
	}
	return *this;
}

BList& BList::operator=(BList&& other) noexcept
{
	if (this != &other) {
		free(fItems);
		fItems = std::exchange(other.fItems, nullptr);
		fCount = std::exchange(other.fCount, 0);
		fCapacity = std::exchange(other.fCapacity, 0);
		fBlockSize = other.fBlockSize;
	}
	return *this;
}

bool BList::operator==(const BList& other) const
{
	// Compares the pointers, not what they point to. The count test keeps memcmp away from a null
	// buffer.
	return fCount == other.fCount
		&& (fCount == 0 || memcmp(fItems, other.fItems, sizeof(void*) * fCount) == 0);
}

bool BList::_Reserve(int32 count)
{
	if (count <= fCapacity)
		return true;
	// Grow geometrically so that appending stays amortised constant time.
	int64 capacity = fCapacity * int64(2);
	if (capacity < count)
		capacity = count;
	// Rounds up to whole blocks. With a block size of 20, a first item asks for 1 and gets 20; the
	// 21st doubles 20 to 40.
	capacity = (capacity + fBlockSize - 1) / fBlockSize * fBlockSize;
	if (capacity > INT32_MAX)
		return false;
	void** items = static_cast<void**>(realloc(fItems, sizeof(void*) * size_t(capacity)));
	// A failed realloc leaves the old block valid, so fItems and fCapacity still match.
	if (items == nullptr)
		return false;
	fItems = items;
	fCapacity = int32(capacity);
	return true;
}

bool BList::AddItem(void* item)
{
	return AddItem(item, fCount);
}

bool BList::AddItem(void* item, int32 index)
{
	if (index < 0 || index > fCount || fCount == INT32_MAX || !_Reserve(fCount + 1))
		return false;
	// An index equal to fCount moves zero bytes, which makes this an append.
	memmove(fItems + index + 1, fItems + index, sizeof(void*) * (fCount - index));
	fItems[index] = item;
	fCount++;
	return true;
}

bool BList::AddList(const BList* list)
{
	return AddList(list, fCount);
}

bool BList::AddList(const BList* list, int32 index)
{
	if (list == nullptr || index < 0 || index > fCount)
		return false;
	int32 added = list->fCount;
	if (added == 0)
		return true;
	// The sum is taken in 64 bits, since two large counts could overflow an int32.
	if (int64(fCount) + added > INT32_MAX || !_Reserve(fCount + added))
		return false;
	// Adding a list to itself: the source is our own buffer, so copy it before shifting.
	if (list == this) {
		// The nested call sees a different list, so it recurses just once.
		BList copy(*this);
		return AddList(&copy, index);
	}
	memmove(fItems + index + added, fItems + index, sizeof(void*) * (fCount - index));
	memcpy(fItems + index, list->fItems, sizeof(void*) * added);
	fCount += added;
	return true;
}

bool BList::RemoveItem(void* item)
{
	int32 index = IndexOf(item);
	if (index < 0)
		return false;
	RemoveItem(index);
	return true;
}

void* BList::RemoveItem(int32 index)
{
	if (index < 0 || index >= fCount)
		return nullptr;
	void* item = fItems[index];
	RemoveItems(index, 1);
	return item;
}

bool BList::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || index >= fCount || count < 0)
		return false;
	// Cuts the range at the end: with 5 items, index 3 and count 10 remove 2.
	if (count > fCount - index)
		count = fCount - index;
	memmove(fItems + index, fItems + index + count, sizeof(void*) * (fCount - index - count));
	fCount -= count;
	return true;
}

bool BList::ReplaceItem(int32 index, void* item)
{
	if (index < 0 || index >= fCount)
		return false;
	fItems[index] = item;
	return true;
}

void BList::MakeEmpty()
{
	// The buffer and its capacity stay for reuse.
	fCount = 0;
}

bool BList::SwapItems(int32 indexA, int32 indexB)
{
	if (indexA < 0 || indexA >= fCount || indexB < 0 || indexB >= fCount)
		return false;
	std::swap(fItems[indexA], fItems[indexB]);
	return true;
}

bool BList::MoveItem(int32 from, int32 to)
{
	if (from < 0 || from >= fCount || to < 0 || to >= fCount)
		return false;
	// The target is the index the item ends up at: moving 0 to 2 in A B C D gives B C A D.
	void* item = fItems[from];
	if (from < to)
		memmove(fItems + from, fItems + from + 1, sizeof(void*) * (to - from));
	else if (from > to)
		memmove(fItems + to + 1, fItems + to, sizeof(void*) * (from - to));
	fItems[to] = item;
	return true;
}

void* BList::ItemAt(int32 index) const
{
	if (index < 0 || index >= fCount)
		return nullptr;
	return fItems[index];
}

void* BList::FirstItem() const
{
	return fCount > 0 ? fItems[0] : nullptr;
}

void* BList::LastItem() const
{
	return fCount > 0 ? fItems[fCount - 1] : nullptr;
}

int32 BList::IndexOf(void* item) const
{
	for (int32 i = 0; i < fCount; i++) {
		if (fItems[i] == item)
			return i;
	}
	return -1;
}

void BList::DoForEach(bool (*func)(void* item))
{
	if (func == nullptr)
		return;
	// A callback that returns true stops the walk. fCount is read again on each round.
	for (int32 i = 0; i < fCount; i++) {
		if (func(fItems[i]))
			break;
	}
}

void BList::DoForEach(bool (*func)(void* item, void* argument), void* argument)
{
	if (func == nullptr)
		return;
	for (int32 i = 0; i < fCount; i++) {
		if (func(fItems[i], argument))
			break;
	}
}
