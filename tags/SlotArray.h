// The fixed pointer arrays that hold a tag's attributes and an attribute's values: entries
// packed from slot 0, the first null slot ends the list, the last slot always stays null.
#ifndef QUORIN_SLOT_ARRAY_H
#define QUORIN_SLOT_ARRAY_H

#include "text/TextUtils.h"

namespace slot_array {

template<typename T>
long Count(T* const* slots, long capacity)
{
	long count = 0;
	while (count < capacity && slots[count] != nullptr)
		count++;
	return count;
}

template<typename T>
long IndexOf(T* const* slots, long capacity, const T* element)
{
	for (long i = 0; i < capacity && slots[i] != nullptr; i++) {
		if (slots[i] == element)
			return i;
	}
	return -1;
}

// `text` gives an element's name; names compare exactly, as everywhere in the model.
template<typename T, typename Text>
long Find(T* const* slots, long capacity, const char* name, Text text)
{
	for (long i = 0; i < capacity && slots[i] != nullptr; i++) {
		if (strcmpexact(text(slots[i]), name))
			return i;
	}
	return -1;
}

template<typename T, typename Text>
bool Append(T** slots, long capacity, T* element, Text text)
{
	if (element == nullptr)
		return false;
	long count = Count(slots, capacity);
	if (count >= capacity || Find(slots, capacity, text(element), text) >= 0)
		return false;
	slots[count] = element;
	return true;
}

// Puts `element` at `index` (0 to the count), the rest moved up; no test of its name.
template<typename T>
bool Insert(T** slots, long capacity, T* element, long index)
{
	long count = Count(slots, capacity);
	if (element == nullptr || count >= capacity || index < 0 || index > count)
		return false;
	for (long i = count; i > index; i--)
		slots[i] = slots[i - 1];
	slots[index] = element;
	return true;
}

template<typename T>
T* Remove(T** slots, long capacity, T* element)
{
	long index = IndexOf(slots, capacity, element);
	if (index < 0)
		return nullptr;
	for (long i = index; i < capacity; i++)
		slots[i] = i + 1 < capacity ? slots[i + 1] : nullptr;
	return element;
}

// `index` counts positions before the move, so the count itself means after the last one.
template<typename T>
bool Move(T** slots, long capacity, const T* element, long index)
{
	long found = IndexOf(slots, capacity, element);
	if (found < 0 || index < 0 || index > Count(slots, capacity))
		return false;
	T* moved = slots[found];
	if (found < index) {
		for (long i = found; i < index - 1; i++)
			slots[i] = slots[i + 1];
		slots[index - 1] = moved;
	} else if (found > index) {
		for (long i = found; i > index; i--)
			slots[i] = slots[i - 1];
		slots[index] = moved;
	}
	return true;
}

template<typename T>
void DeleteAll(T** slots, long capacity)
{
	for (long i = 0; i < capacity && slots[i] != nullptr; i++) {
		delete slots[i];
		slots[i] = nullptr;
	}
}

} // namespace slot_array

#endif
